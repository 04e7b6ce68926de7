/*
 * Stores an on/off state and shows it on the check mark before listeners hear of it; player
 * actions pass an input check first.
 */
#include "engine/ui/toggle.hpp"

namespace engine {

// Brings the check mark in line with the starting state without notifying.
void Toggle::onCreate() { showState(); }

void Toggle::showState() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  showState();
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showState();
}

bool Toggle::click() {
  if (!acceptsInput()) return false;
  setIsOn(!isOn_);
  return true;
}

bool Toggle::userSet(bool on) {
  if (!acceptsInput()) return false;
  setIsOn(on);
  return true;
}

}  // namespace engine
