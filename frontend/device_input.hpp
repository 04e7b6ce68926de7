#pragma once
// The window's input devices as one input source: the keyboard (keys, which the bindings turn
// into axes and buttons; Backspace also works as the back key), the mouse (pointer and buttons,
// the left button also a touch for touch panels), game controllers through SDL (sticks to the
// "Horizontal" and "Vertical" axes, buttons to named buttons, plugged in and out at any time)
// and tilt (the right stick, or the mouse while the tilt key is held).

#include <map>
#include <optional>
#include <set>

#include "engine/input/input_state.hpp"

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for it

namespace frontend {

class DeviceInput : public engine::InputSource {
 public:
  DeviceInput() = default;
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  /// Takes one window event. `windowHeight` turns mouse positions bottom-up.
  void handleEvent(const SDL_Event& event, int windowWidth, int windowHeight);
  /// While text is typed into a field, keys do not reach the game.
  void setTyping(bool typing);
  void setTiltKey(engine::KeyCode key) { tiltKey_ = key; }
  /// Opens the controllers already plugged in.
  void openControllers();
  /// Closes them (before SDL shuts down; the source itself lives as long as the world).
  void closeControllers();
  int controllerCount() const { return static_cast<int>(controllers_.size()); }

  void poll(engine::InputState& state) override;

  /// The engine's key for an SDL key code; None for keys the engine does not name.
  static engine::KeyCode keyFromSdl(int sdlKey);
  /// The SDL key code of an engine key (the main Return for Return); SDLK_UNKNOWN for none.
  static int sdlKeyOf(engine::KeyCode key);

 private:
  std::set<engine::KeyCode> keys_;
  std::set<int> mouseButtons_;
  std::optional<engine::Vec2> pointer_;
  engine::Vec2 windowSize_{1280, 720};
  bool typing_ = false;
  engine::KeyCode tiltKey_ = engine::KeyCode::T;
  std::map<int, _SDL_GameController*> controllers_;
};

}  // namespace frontend
