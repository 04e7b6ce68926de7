/*
 * Checks the path from settings text to working input. The binding settings are defined first,
 * then overridden, and applyKeyBindings carries them into the world's input. Scripted key presses
 * followed by a frame show which axes and buttons respond.
 */
#include "frontend/key_bindings.hpp"

#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace {

using engine::KeyCode;

TEST(KeyBindings, KeyListsParseByNameAndRefuseUnknownNames) {
  // Names match whatever their case, and spaces after a comma are ignored: "w" gives KeyCode::W.
  EXPECT_EQ(frontend::parseKeyList("UpArrow, w"), (std::vector<KeyCode>{KeyCode::UpArrow, KeyCode::W}));
  EXPECT_EQ(frontend::parseKeyList("Mouse0"), (std::vector<KeyCode>{KeyCode::Mouse0}));
  // One unknown name refuses the whole list, even though UpArrow is valid; an empty list is
  // refused too.
  EXPECT_FALSE(frontend::parseKeyList("UpArrow,Banana"));
  EXPECT_FALSE(frontend::parseKeyList(""));
}

TEST(KeyBindings, TheSettingsRebindAxesAndButtons) {
  engine::World world;
  frontend::defineKeyBindings(world.settings());
  // The new text has no say in the input until applyKeyBindings runs, so both overrides are set
  // before it.
  world.settings().set("input.Vertical.positive", "I");
  world.settings().set("input.Brake", "B,LeftShift");
  frontend::applyKeyBindings(world);
  auto& keys = world.input().scripted();

  keys.pressKey(KeyCode::I);
  // Second in the list "B,LeftShift": any one listed key is enough to hold the button.
  keys.pressKey(KeyCode::LeftShift);
  world.runFrame();
  EXPECT_FLOAT_EQ(world.input().getAxisRaw("Vertical"), 1);
  EXPECT_TRUE(world.input().getButton("Brake"));
  keys.releaseKey(KeyCode::I);
  keys.releaseKey(KeyCode::LeftShift);
  // The old key no longer drives the axis; Backspace is a back key as well as Escape.
  keys.pressKey(KeyCode::UpArrow);
  keys.pressKey(KeyCode::Backspace);
  world.runFrame();
  EXPECT_FLOAT_EQ(world.input().getAxisRaw("Vertical"), 0);
  EXPECT_TRUE(world.input().getButton("Cancel"));
}

TEST(KeyBindings, AnUnknownKeyIsLoggedAndTheDefaultKept) {
  engine::World world;
  frontend::defineKeyBindings(world.settings());
  world.settings().set("input.Horizontal.positive", "Nope");
  world.settings().set("input.tilt", "Nope");
  frontend::applyKeyBindings(world);
  world.input().scripted().pressKey(KeyCode::D);
  world.runFrame();
  // The refused text leaves the axis on its default, so D still drives it to 1.
  EXPECT_FLOAT_EQ(world.input().getAxisRaw("Horizontal"), 1);
  EXPECT_EQ(frontend::tiltKey(world.settings()), KeyCode::T);
  EXPECT_TRUE(world.log().contains("Key binding input.Horizontal.positive", true));
}

}  // namespace
