#pragma once
// Keyboard keys and mouse buttons by the names the games and scripts use ("Escape", "A",
// "UpArrow", "Space", "Alpha1", "Mouse0").

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Mouse0,
  Mouse1,
  Mouse2,
  Count
};

/// "Escape" for KeyCode::Escape.
std::string_view keyCodeName(KeyCode key);
/// The key of that name, ignoring case ("escape", "UpArrow"); also single letters and digits
/// ("a", "1").
std::optional<KeyCode> keyCodeFromName(std::string_view name);

}  // namespace engine
