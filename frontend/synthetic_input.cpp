/*
 * Turns scripted mouse, text, key and window actions into SDL events and pushes them on SDL's
 * queue, each stamped with the target window's id. The last mouse position and the held modifiers
 * persist between calls, because motion events need a delta and key events a modifier mask.
 * Nothing is handled here: the effects come when the queue is pumped.
 */
#include "frontend/synthetic_input.hpp"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "frontend/device_input.hpp"

namespace frontend {

namespace {
int pixel(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

void SyntheticInput::mouseMove(float x, float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId_;
  e.motion.x = pixel(x);
  e.motion.y = pixel(y);
  // Subtracts the rounded positions rather than rounding the difference, so successive deltas add
  // up to the whole-pixel distance: 10.4 to 10.6 goes from pixel 10 to 11 and reports 1.
  e.motion.xrel = pixel(x) - pixel(x_);
  e.motion.yrel = pixel(y) - pixel(y_);
  // A move that goes nowhere still says the mouse is in the window.
  if (e.motion.xrel == 0 && e.motion.yrel == 0) e.motion.xrel = 1;
  x_ = x;
  y_ = y;
  SDL_PushEvent(&e);
}

void SyntheticInput::mouseButton(bool down, float x, float y) {
  // The move is queued first, so the pointer is already at the spot when the button event is read.
  mouseMove(x, y);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId_;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = pixel(x);
  e.button.y = pixel(y);
  SDL_PushEvent(&e);
}

void SyntheticInput::text(std::string_view utf8) {
  // A text event holds at most 31 bytes; each carries whole characters.
  constexpr std::size_t kMost = sizeof(SDL_TextInputEvent::text) - 1;
  while (!utf8.empty()) {
    // Backs off while the first byte left out is a UTF-8 continuation byte. With 30 ASCII bytes
    // and then a three-byte character, n drops from 31 to 30 and the character starts the next
    // event.
    std::size_t n = std::min(kMost, utf8.size());
    while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId_;
    std::memcpy(e.text.text, utf8.data(), n);
    e.text.text[n] = '\0';
    SDL_PushEvent(&e);
    utf8.remove_prefix(n);
  }
}

bool SyntheticInput::key(engine::KeyCode key, bool down) {
  const int sym = DeviceInput::sdlKeyOf(key);
  // A key without an SDL equivalent queues nothing and leaves the held modifiers as they were.
  if (sym == SDLK_UNKNOWN) return false;
  std::uint16_t mod = 0;
  switch (key) {
    case engine::KeyCode::LeftAlt:
      mod = KMOD_LALT;
      break;
    case engine::KeyCode::RightAlt:
      mod = KMOD_RALT;
      break;
    case engine::KeyCode::LeftShift:
      mod = KMOD_LSHIFT;
      break;
    case engine::KeyCode::RightShift:
      mod = KMOD_RSHIFT;
      break;
    case engine::KeyCode::LeftControl:
      mod = KMOD_LCTRL;
      break;
    case engine::KeyCode::RightControl:
      mod = KMOD_RCTRL;
      break;
    default:
      break;
  }
  // Updated before the event is filled in, so pressing a shift carries its own bit and releasing
  // it does not. Left and right have separate bits, so letting go of one keeps the other held.
  modifiers_ = down ? (modifiers_ | mod) : (modifiers_ & ~mod);
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = windowId_;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = modifiers_;
  SDL_PushEvent(&e);
  return true;
}

}  // namespace frontend

namespace frontend {

// Queues only the notification; SDL is not asked to minimise, restore or focus the real window.
void SyntheticInput::window(WindowChange change) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId_;
  switch (change) {
    case WindowChange::Minimised:
      e.window.event = SDL_WINDOWEVENT_MINIMIZED;
      break;
    case WindowChange::Restored:
      e.window.event = SDL_WINDOWEVENT_RESTORED;
      break;
    case WindowChange::FocusLost:
      e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      break;
    case WindowChange::FocusGained:
      e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
  }
  SDL_PushEvent(&e);
}

}  // namespace frontend
