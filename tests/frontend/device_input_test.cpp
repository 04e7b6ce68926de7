/*
 * Feeds hand-made SDL events into a DeviceInput and checks the InputState that poll fills from
 * them. Each event is passed with a window size, here 1280 x 720, and SDL's top-down pixels come
 * out as bottom-up engine positions. Held keys, buttons and the pointer live in the device between
 * polls, so the order of events and polls within a test matters.
 */
#include "frontend/device_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::KeyCode;

// A key event with just its type and key code set; the scan code, modifiers and repeat count stay
// zero.
SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

// The absolute position and the relative step are given apart, so a test can report a position
// without any movement.
SDL_Event motion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Starts from a fresh InputState, so nothing from an earlier poll can leak into the result.
engine::InputState poll(frontend::DeviceInput& d) {
  engine::InputState s;
  d.poll(s);
  return s;
}

TEST(DeviceInput, KeysAreHeldFromDownToUpAndBackspaceIsTheBackKey) {
  frontend::DeviceInput d;
  d.handleEvent(key(SDL_KEYDOWN, SDLK_UP), 1280, 720);
  d.handleEvent(key(SDL_KEYDOWN, SDLK_a), 1280, 720);
  d.handleEvent(key(SDL_KEYDOWN, SDLK_BACKSPACE), 1280, 720);
  auto s = poll(d);
  EXPECT_TRUE(s.keys.contains(KeyCode::UpArrow));
  EXPECT_TRUE(s.keys.contains(KeyCode::A));
  EXPECT_TRUE(s.keys.contains(KeyCode::Escape));
  d.handleEvent(key(SDL_KEYUP, SDLK_UP), 1280, 720);
  d.handleEvent(key(SDL_KEYUP, SDLK_BACKSPACE), 1280, 720);
  s = poll(d);
  EXPECT_FALSE(s.keys.contains(KeyCode::UpArrow));
  EXPECT_FALSE(s.keys.contains(KeyCode::Escape));
  // Typing into a field keeps keys from the game.
  d.setTyping(true);
  // The A key from above was not released either, so the empty set shows that typing hides held
  // keys as well as new ones.
  d.handleEvent(key(SDL_KEYDOWN, SDLK_w), 1280, 720);
  EXPECT_TRUE(poll(d).keys.empty());
  EXPECT_EQ(frontend::DeviceInput::keyFromSdl(SDLK_F12), KeyCode::F12);
  EXPECT_EQ(frontend::DeviceInput::keyFromSdl(SDLK_7), KeyCode::Alpha7);
}

TEST(DeviceInput, TheMouseTakesThePointerOnceMovedAndItsButtonIsATouch) {
  frontend::DeviceInput d;
  engine::InputState s;
  s.pointer = {5, 6};                                // where a script put it
  d.handleEvent(motion(100, 100, 0, 0), 1280, 720);  // the window opening under the pointer
  d.poll(s);
  EXPECT_EQ(s.pointer, (engine::Vec2{5, 6}));
  d.handleEvent(motion(100, 100, 3, 0), 1280, 720);
  d.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 200, 20), 1280, 720);
  s = poll(d);
  // The button event's own position counts: y 20 from the top is 720 - 20 = 700 from the bottom.
  EXPECT_EQ(s.pointer, (engine::Vec2{200, 700}));  // bottom-up
  EXPECT_TRUE(s.mouseButtons.contains(0));
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_EQ(s.touches[0].position, (engine::Vec2{200, 700}));
  d.handleEvent(mouse(SDL_MOUSEBUTTONUP, 200, 20), 1280, 720);
  s = poll(d);
  EXPECT_TRUE(s.mouseButtons.empty());
  EXPECT_TRUE(s.touches.empty());
}

TEST(DeviceInput, TheMouseTiltsTheDeviceWhileTheTiltKeyIsHeld) {
  frontend::DeviceInput d;
  d.handleEvent(motion(1280, 360, 5, 0), 1280, 720);
  // Without the tilt key the device reports lying flat, with gravity along -z, although the mouse
  // is at the edge.
  EXPECT_EQ(poll(d).acceleration, (glm::vec3{0, 0, -1}));
  d.handleEvent(key(SDL_KEYDOWN, SDLK_t), 1280, 720);
  const glm::vec3 tilt = poll(d).acceleration;
  EXPECT_NEAR(tilt.x, 1, 1e-3f);  // the right edge: tilted fully right
  EXPECT_NEAR(tilt.y, 0, 1e-3f);
}

}  // namespace
