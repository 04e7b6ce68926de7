/*
 * Keeps the picture of a simulated device in state_ and copies it into the shared InputState at
 * each poll(). A press changes state_ at once and is also noted as unlatched; a release that comes
 * before the next poll is put off until after it, so a press and release within one frame are
 * still seen. Buttons, keys, mouse buttons and touches share this scheme, and poll() clears the
 * notes when it is done.
 */
#include "engine/input/scripted_input.hpp"

#include <algorithm>
#include <limits>

#include "engine/math.hpp"

namespace engine {

void ScriptedInput::setAxis(std::string_view name, float value) {
  auto it = state_.axes.find(name);
  if (it == state_.axes.end())
    state_.axes.emplace(std::string(name), value);
  else
    it->second = value;
}

// A bound axis does not drop to 0 after this: Input moves it from the last value set here toward
// its keys' target.
void ScriptedInput::clearAxis(std::string_view name) {
  auto it = state_.axes.find(name);
  if (it != state_.axes.end()) state_.axes.erase(it);
}

void ScriptedInput::pressButton(std::string_view name) {
  // Pressing a button that is already held is no new press, unless its release is pending.
  if (!state_.buttons.contains(name) || releaseAfterLatch_.buttons.contains(name))
    pressed_.buttons.emplace(name);
  state_.buttons.emplace(name);
  unlatched_.buttons.emplace(name);
  // Drops the pending release, so press, release, press before one latch leaves the button held.
  if (auto it = releaseAfterLatch_.buttons.find(name); it != releaseAfterLatch_.buttons.end())
    releaseAfterLatch_.buttons.erase(it);
}

void ScriptedInput::releaseButton(std::string_view name) {
  // Erasing now would hide a press that no poll has seen yet, so the release waits.
  if (unlatched_.buttons.contains(name)) {
    releaseAfterLatch_.buttons.emplace(name);
  } else if (auto it = state_.buttons.find(name); it != state_.buttons.end()) {
    state_.buttons.erase(it);
  }
}

void ScriptedInput::pressKey(KeyCode key) {
  if (!state_.keys.contains(key) || releaseAfterLatch_.keys.contains(key)) pressed_.keys.insert(key);
  state_.keys.insert(key);
  unlatched_.keys.insert(key);
  releaseAfterLatch_.keys.erase(key);
}

void ScriptedInput::releaseKey(KeyCode key) {
  if (unlatched_.keys.contains(key))
    releaseAfterLatch_.keys.insert(key);
  else
    state_.keys.erase(key);
}

void ScriptedInput::pressBack() {
  // The release finds Escape unlatched and is put off: the next poll reports the key as held and
  // then removes it.
  pressKey(KeyCode::Escape);
  releaseKey(KeyCode::Escape);
}

void ScriptedInput::pressMouse(int button) {
  if (!state_.mouseButtons.contains(button) || releaseAfterLatch_.mouse.contains(button))
    pressed_.mouse.insert(button);
  state_.mouseButtons.insert(button);
  unlatched_.mouse.insert(button);
  releaseAfterLatch_.mouse.erase(button);
}

void ScriptedInput::releaseMouse(int button) {
  if (unlatched_.mouse.contains(button))
    releaseAfterLatch_.mouse.insert(button);
  else
    state_.mouseButtons.erase(button);
}

void ScriptedInput::setPointer(Vec2 position) { state_.pointer = position; }

void ScriptedInput::setTilt(glm::vec3 acceleration) { state_.acceleration = acceleration; }

int ScriptedInput::beginTouch(Vec2 position) {
  // With fingers 0 and 2 down the new one gets 1. A finger whose release is pending still occupies
  // its id.
  int id = 0;
  while (hasTouch(id)) ++id;
  state_.touches.push_back(TouchPoint{id, position, false});
  unlatched_.touches.insert(id);
  state_.pointer = position;
  return id;
}

void ScriptedInput::moveTouch(int fingerId, Vec2 position) {
  for (TouchPoint& t : state_.touches) {
    if (t.fingerId == fingerId) {
      t.position = position;
      state_.pointer = position;
    }
  }
}

void ScriptedInput::endTouch(int fingerId) {
  // A finger that is no longer in the list is ignored, so ending a touch twice does no harm.
  if (!hasTouch(fingerId)) return;
  if (unlatched_.touches.contains(fingerId)) {
    releaseAfterLatch_.touches.insert(fingerId);
  } else {
    std::erase_if(state_.touches, [fingerId](const TouchPoint& t) { return t.fingerId == fingerId; });
  }
}

// The touch is flagged rather than erased, because Input reports a finger that simply vanishes as
// Ended.
void ScriptedInput::cancelTouch(int fingerId) {
  for (TouchPoint& t : state_.touches)
    if (t.fingerId == fingerId) t.canceled = true;
  // Reported Canceled at the next latch, then gone.
  releaseAfterLatch_.touches.insert(fingerId);
}

bool ScriptedInput::hasTouch(int fingerId) const {
  return std::any_of(state_.touches.begin(), state_.touches.end(),
                     [fingerId](const TouchPoint& t) { return t.fingerId == fingerId; });
}

int ScriptedInput::nearestTouch(Vec2 position) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const TouchPoint& t : state_.touches) {
    const float d = glm::length(t.position - position);
    // The comparison is strict, so at equal distances the touch that began first wins. With no
    // touches best stays -1.
    if (d < bestDistance) {
      bestDistance = d;
      best = t.fingerId;
    }
  }
  return best;
}

void ScriptedInput::poll(InputState& out) {
  for (const auto& [name, value] : state_.axes) out.axes[name] = value;
  out.buttons.insert(state_.buttons.begin(), state_.buttons.end());
  out.keys.insert(state_.keys.begin(), state_.keys.end());
  out.mouseButtons.insert(state_.mouseButtons.begin(), state_.mouseButtons.end());
  out.touches.insert(out.touches.end(), state_.touches.begin(), state_.touches.end());
  // The sets above merge with what is already in out, but pointer and acceleration replace it,
  // even if nothing has set them here.
  out.pointer = state_.pointer;
  out.acceleration = state_.acceleration;
  out.pressedButtons.insert(pressed_.buttons.begin(), pressed_.buttons.end());
  out.pressedKeys.insert(pressed_.keys.begin(), pressed_.keys.end());
  out.pressedMouseButtons.insert(pressed_.mouse.begin(), pressed_.mouse.end());
  // Cleared once copied, so a press reads as new at one latch only.
  pressed_ = {};

  // Everything is latched now; releases that waited for it apply from the next frame.
  unlatched_ = {};
  for (const std::string& b : releaseAfterLatch_.buttons)
    if (auto it = state_.buttons.find(b); it != state_.buttons.end()) state_.buttons.erase(it);
  // After a quick tap, out already shows the key as held; removing it from state_ now makes it
  // read as up at the next latch.
  for (KeyCode k : releaseAfterLatch_.keys) state_.keys.erase(k);
  for (int m : releaseAfterLatch_.mouse) state_.mouseButtons.erase(m);
  for (int id : releaseAfterLatch_.touches)
    std::erase_if(state_.touches, [id](const TouchPoint& t) { return t.fingerId == id; });
  releaseAfterLatch_ = {};
}

}  // namespace engine
