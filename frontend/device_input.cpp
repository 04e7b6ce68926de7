/*
 * Turns SDL events and controller readings into the engine's per-frame input state. Keyboard and
 * mouse are driven by events: handleEvent keeps what is currently held, and the last pointer
 * position, between calls, and poll merges that into the state it is given. Controllers are only
 * opened and closed by events; poll samples their sticks, triggers and buttons directly. Since
 * poll never clears the state, input already placed there stays unless a device overwrites it.
 */
#include "frontend/device_input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

// Stick travel below this reads as centred, so a resting stick leaves the keys in charge.
constexpr float kDeadZone = 0.2f;

// SDL axes run from -32768 to 32767, so full negative travel divides to slightly below -1 and the
// clamp trims it. Triggers rest at 0 and give 0 to 1.
float axisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

// Emptying the map after closing keeps poll from reading a closed handle.
void DeviceInput::closeControllers() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
  controllers_.clear();
}

// The three ranges are mapped by offset, so KeyCode must keep its letters, digits and function
// keys consecutive and in SDL's order: SDLK_c is 2 past SDLK_a and gives A + 2. Unmapped keys give
// None, which handleEvent drops.
engine::KeyCode DeviceInput::keyFromSdl(int key) {
  using engine::KeyCode;
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

void DeviceInput::openControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // The index i is only a position in the current device list, so controllers are stored by
    // instance id, which is what the removal event carries.
    if (SDL_GameController* pad = SDL_GameControllerOpen(i))
      controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
  }
}

void DeviceInput::setTyping(bool typing) {
  // Key events are ignored while typing, so a key held at this moment would never see its release
  // and would stay down.
  if (typing && !typing_) keys_.clear();
  typing_ = typing;
}

void DeviceInput::handleEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
  windowSize_ = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Skipping repeats also means a key still held after keys_ was cleared counts again only
      // once it is pressed anew.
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
      // SDL measures y down from the top, the engine up from the bottom: in a window 600 high, y
      // 100 becomes 500.
      pointer_ =
          engine::Vec2{static_cast<float>(event.motion.x), static_cast<float>(windowHeight - event.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Any button other than left or right counts as 2.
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
        // Releases made while another window has the focus do not arrive here, so everything held
        // is let go now.
        keys_.clear();
        mouseButtons_.clear();
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the removal event below it is an instance id.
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

void DeviceInput::poll(engine::InputState& state) {
  state.keys.insert(keys_.begin(), keys_.end());
  // Backspace is the back key too (the back key reads as Escape).
  if (keys_.contains(engine::KeyCode::Backspace)) state.keys.insert(engine::KeyCode::Escape);
  state.mouseButtons.insert(mouseButtons_.begin(), mouseButtons_.end());
  // The pointer is ours once the mouse has moved in the window; until then scripts place it.
  if (pointer_) {
    state.pointer = *pointer_;
    // The left button doubles as a touch, unless the state already holds one.
    if (mouseButtons_.contains(0) && state.touches.empty())
      state.touches.push_back(engine::TouchPoint{0, *pointer_, false});
  }
  if (pointer_ && keys_.contains(tiltKey_)) {
    // Maps the window's width to -1..1: x 600 of 800 gives 0.5. The max avoids dividing by zero
    // before a real size is known.
    const float x = std::clamp(pointer_->x / std::max(1.0f, windowSize_.x) * 2 - 1, -1.0f, 1.0f);
    const float y = std::clamp(pointer_->y / std::max(1.0f, windowSize_.y) * 2 - 1, -1.0f, 1.0f);
    // z completes a unit vector: x 0.5, y 0 gives about -0.87. In the corners x² + y² exceeds 1,
    // and the max holds z at zero.
    state.acceleration = {x, y, -std::sqrt(std::max(0.0f, 1 - x * x - y * y))};
  }

  for (auto& [id, pad] : controllers_) {
    const float lx = axisValue(pad, SDL_CONTROLLER_AXIS_LEFTX);
    // SDL's stick y grows downwards; negating it makes up positive.
    const float ly = -axisValue(pad, SDL_CONTROLLER_AXIS_LEFTY);
    // Both triggers pulled equally cancel out, which lets the stick drive "Vertical" below.
    const float throttle =
        axisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - axisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    // Inside the dead zone the axis is left unwritten, not set to 0, so a value from elsewhere
    // survives. With several controllers, the last one past the zone wins.
    if (std::abs(lx) > kDeadZone) state.axes["Horizontal"] = lx;
    if (std::abs(throttle) > kDeadZone) {
      state.axes["Vertical"] = throttle;
    } else if (std::abs(ly) > kDeadZone) {
      state.axes["Vertical"] = ly;
    }
    const float rx = axisValue(pad, SDL_CONTROLLER_AXIS_RIGHTX);
    const float ry = -axisValue(pad, SDL_CONTROLLER_AXIS_RIGHTY);
    // Overrides the pointer's tilt when either axis leaves the dead zone.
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
