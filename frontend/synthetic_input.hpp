#pragma once
// A person's input put on SDL's event queue, so it reaches the game by the very path the mouse
// and keyboard take (the window's event pump, the device input, the interface's hit test): what
// scripts use to play the window as a player does. Positions are window pixels from the top-left.

#include <cstdint>
#include <string_view>

#include "engine/input/key_code.hpp"

namespace frontend {

class SyntheticInput {
 public:
  explicit SyntheticInput(std::uint32_t windowId) : windowId_(windowId) {}

  void mouseMove(float x, float y);
  /// The left button pressed (down) or released at (x, y).
  void mouseButton(bool down, float x, float y);
  /// Text as typed (text input events, a few bytes each, never cutting a character).
  void text(std::string_view utf8);
  /// A key pressed or released, with the modifier keys held so far; false when the window has no
  /// key for it.
  bool key(engine::KeyCode key, bool down);
  /// What the window manager tells the window.
  enum class WindowChange { Minimised, Restored, FocusLost, FocusGained };
  void window(WindowChange change);

 private:
  std::uint32_t windowId_;
  float x_ = 0;
  float y_ = 0;
  std::uint16_t modifiers_ = 0;
};

}  // namespace frontend
