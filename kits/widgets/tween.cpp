/*
 * Eases an object's scale once per restart; restart() rewinds the clock, and onFrame advances it
 * until the end and then stops.
 */
#include "kits/widgets/tween.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace kits::widgets {

void Tween::restart() {
  playing_ = true;
  elapsed_ = 0;
  ++restarts_;
  // Shows the starting scale at once instead of waiting for the next frame.
  apply(0);
}

void Tween::onStart() {
  // A tween already restarted before its start is not rewound.
  if (playOnStart && !playing_) restart();
}

void Tween::onFrame() {
  if (!playing_) return;
  elapsed_ += world().time().deltaTime();
  const float t = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
  apply(t);
  if (t >= 1.0f) playing_ = false;
}

void Tween::apply(float t) {
  // Ease out: quick start, gentle arrival.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  // Halfway through, t = 0.5 gives an eased share of 0.75.
  transform().setLocalScale(from + (to - from) * eased);
}

int restartTween(engine::GameObject& object, std::string_view id) {
  int count = 0;
  for (Tween* tween : object.getComponentsInChildren<Tween>(true)) {
    if (tween->id != id) continue;
    tween->restart();
    ++count;
  }
  return count;
}

}  // namespace kits::widgets
