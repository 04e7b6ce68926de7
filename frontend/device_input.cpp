/*
 * Turns SDL events into held keys, mouse buttons and a pointer, then merges them into the engine's
 * input state on each poll. Events only update the held sets, so a key stays down across polls
 * until its release, a loss of focus or the start of typing clears it. Controllers work
 * differently: events open and close them, while poll reads their sticks and buttons directly.
 */
#include "frontend/device_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace frontend {

namespace {

// Stick travel below this reads as centred, so a resting stick leaves the keys in charge.
constexpr float kDeadZone = 0.2f;

float axisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  // SDL's axis range is -32768 to 32767, so full negative travel comes out just past -1 and needs
  // the clamp.
  const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

void DeviceInput::closeControllers() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
  // Drops the closed handles, so poll can't read them and a second call has nothing to close.
  controllers_.clear();
}

namespace {

// Named keys beyond the letters, digits and function keys (which run in order on both sides).
constexpr std::pair<int, engine::KeyCode> kNamedKeys[] = {
    {SDLK_SPACE, engine::KeyCode::Space},         {SDLK_RETURN, engine::KeyCode::Return},
    {SDLK_KP_ENTER, engine::KeyCode::Return},     {SDLK_ESCAPE, engine::KeyCode::Escape},
    {SDLK_BACKSPACE, engine::KeyCode::Backspace}, {SDLK_TAB, engine::KeyCode::Tab},
    {SDLK_DELETE, engine::KeyCode::Delete},       {SDLK_UP, engine::KeyCode::UpArrow},
    {SDLK_DOWN, engine::KeyCode::DownArrow},      {SDLK_LEFT, engine::KeyCode::LeftArrow},
    {SDLK_RIGHT, engine::KeyCode::RightArrow},    {SDLK_LSHIFT, engine::KeyCode::LeftShift},
    {SDLK_RSHIFT, engine::KeyCode::RightShift},   {SDLK_LCTRL, engine::KeyCode::LeftControl},
    {SDLK_RCTRL, engine::KeyCode::RightControl},  {SDLK_LALT, engine::KeyCode::LeftAlt},
    {SDLK_RALT, engine::KeyCode::RightAlt},
};

struct KeyRange {
  int firstSdl;
  engine::KeyCode first;
  int count;
};
constexpr KeyRange kKeyRanges[] = {{SDLK_a, engine::KeyCode::A, 26},
                                   {SDLK_0, engine::KeyCode::Alpha0, 10},
                                   {SDLK_F1, engine::KeyCode::F1, 12}};

}  // namespace

// Ranges map by offset: SDLK_c is 2 past SDLK_a and gives the key 2 past A. Keys in neither table
// give None, which handleEvent ignores.
engine::KeyCode DeviceInput::keyFromSdl(int key) {
  for (const KeyRange& r : kKeyRanges)
    if (key >= r.firstSdl && key < r.firstSdl + r.count)
      return static_cast<engine::KeyCode>(static_cast<int>(r.first) + (key - r.firstSdl));
  for (const auto& [sdl, engineKey] : kNamedKeys)
    if (sdl == key) return engineKey;
  return engine::KeyCode::None;
}

// The reverse of keyFromSdl, except that Return has two SDL keys; the first table entry wins, so
// it gives SDLK_RETURN and the order of those entries matters.
int DeviceInput::sdlKeyOf(engine::KeyCode key) {
  const int k = static_cast<int>(key);
  for (const KeyRange& r : kKeyRanges)
    if (k >= static_cast<int>(r.first) && k < static_cast<int>(r.first) + r.count)
      return r.firstSdl + (k - static_cast<int>(r.first));
  for (const auto& [sdl, engineKey] : kNamedKeys)
    if (engineKey == key) return sdl;
  return SDLK_UNKNOWN;
}

void DeviceInput::openControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Stored by instance id, not by the device index i, because the removal event names the
    // instance.
    if (SDL_GameController* pad = SDL_GameControllerOpen(i))
      controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
  }
}

void DeviceInput::setTyping(bool typing) {
  // Key releases are ignored while typing, so a key held at the start would otherwise stay down
  // afterwards. Only the change to typing clears the set.
  if (typing && !typing_) keys_.clear();
  typing_ = typing;
}

void DeviceInput::handleEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
  windowSize_ = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Skipping repeats also means a key pressed while typing and still held afterwards doesn't
      // count until it is pressed afresh.
      if (typing_ || event.key.repeat) break;
      const engine::KeyCode key = keyFromSdl(event.key.keysym.sym);
      if (key == engine::KeyCode::None) break;
      if (event.type == SDL_KEYDOWN) {
        keys_.insert(key);
      } else {
        keys_.erase(key);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // The window's first motion report only says where the pointer was when it opened.
      if (!pointer_ && event.motion.xrel == 0 && event.motion.yrel == 0) break;
      // SDL measures y from the top and the engine from the bottom: in a window 600 high, y 100
      // becomes 500.
      pointer_ =
          engine::Vec2{static_cast<float>(event.motion.x), static_cast<float>(windowHeight - event.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Left is 0, right is 1, and the middle and extra buttons all count as 2.
      const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                         : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : 2;
      pointer_ =
          engine::Vec2{static_cast<float>(event.button.x), static_cast<float>(windowHeight - event.button.y)};
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseButtons_.insert(button);
      } else {
        mouseButtons_.erase(button);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases made while another window has the focus don't arrive here, so everything held
        // is let go now.
        keys_.clear();
        mouseButtons_.clear();
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id that
      // keys the map.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      break;
    default:
      break;
  }
}

// Adds to what the state already holds and removes nothing, so input placed there by others
// survives unless an axis, the pointer or the acceleration is overwritten below.
void DeviceInput::poll(engine::InputState& state) {
  state.keys.insert(keys_.begin(), keys_.end());
  // Backspace is the back key too (the back key reads as Escape).
  if (keys_.contains(engine::KeyCode::Backspace)) state.keys.insert(engine::KeyCode::Escape);
  state.mouseButtons.insert(mouseButtons_.begin(), mouseButtons_.end());
  // The pointer is ours once the mouse has moved in the window; until then scripts place it.
  if (pointer_) {
    state.pointer = *pointer_;
    // The held left button doubles as touch 0, unless touches are already present.
    if (mouseButtons_.contains(0) && state.touches.empty())
      state.touches.push_back(engine::TouchPoint{0, *pointer_, false});
  }
  if (pointer_ && keys_.contains(tiltKey_)) {
    // Maps the window to -1..1 with 0 at its centre. At x 800 of 1000 and mid height this gives x
    // 0.6, y 0 and z -0.8, a vector of length 1. In the corners x and y alone exceed that length,
    // so the max keeps the root at 0. The lower bound of 1 on the size avoids dividing by zero.
    const float x = std::clamp(pointer_->x / std::max(1.0f, windowSize_.x) * 2 - 1, -1.0f, 1.0f);
    const float y = std::clamp(pointer_->y / std::max(1.0f, windowSize_.y) * 2 - 1, -1.0f, 1.0f);
    state.acceleration = {x, y, -std::sqrt(std::max(0.0f, 1 - x * x - y * y))};
  }

  // With several pads, buttons add up, while an axis takes its value from the last pad that moves
  // it past the dead zone.
  for (auto& [id, pad] : controllers_) {
    const float lx = axisValue(pad, SDL_CONTROLLER_AXIS_LEFTX);
    // SDL's stick y is positive downwards; negated, pushing up is positive.
    const float ly = -axisValue(pad, SDL_CONTROLLER_AXIS_LEFTY);
    const float throttle =
        axisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - axisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    if (std::abs(lx) > kDeadZone) state.axes["Horizontal"] = lx;
    // The triggers take precedence over the stick. Right 1 and left 0.25 give 0.75; both fully
    // pressed cancel to 0, which leaves the stick in charge.
    if (std::abs(throttle) > kDeadZone) {
      state.axes["Vertical"] = throttle;
    } else if (std::abs(ly) > kDeadZone) {
      state.axes["Vertical"] = ly;
    }
    const float rx = axisValue(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    const float ry = -axisValue(pad, SDL_CONTROLLER_AXIS_RIGHTY);
    // Either axis past the dead zone sends both, replacing any tilt from the pointer. With both at
    // 1 the squared sum of 2 is capped at 1, so z is 0.
    if (std::abs(rx) > kDeadZone || std::abs(ry) > kDeadZone)
      state.acceleration = {rx, ry, -std::sqrt(std::max(0.0f, 1 - std::min(1.0f, rx * rx + ry * ry)))};
    const std::pair<SDL_GameControllerButton, const char*> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "Fire1"},      {SDL_CONTROLLER_BUTTON_B, "Cancel"},
        {SDL_CONTROLLER_BUTTON_X, "Brake"},      {SDL_CONTROLLER_BUTTON_Y, "Fire2"},
        {SDL_CONTROLLER_BUTTON_START, "Submit"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Jump"}};
    for (const auto& [button, name] : buttons)
      if (SDL_GameControllerGetButton(pad, button)) state.buttons.insert(name);
    // B and Back work as the back key.
    if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_B) ||
        SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_BACK))
      state.keys.insert(engine::KeyCode::Escape);
  }
}

}  // namespace frontend
