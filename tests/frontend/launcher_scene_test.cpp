/*
 * Checks which games the launcher offers and what happens on the way into one. The entries follow
 * from the scenes registered in a world, so the tests vary the registry and compare scene names.
 * The last test loads the launcher, clicks an entry and follows it into the race, looking at the
 * state and prefs that the launcher resets, keeps or fills in.
 */
#include "scenes/launcher/launcher_scene.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "scenes/scenes.hpp"

namespace {

// Keeps the entries' order, so the comparisons below check the order as well as the names.
std::vector<std::string> scenesOf(const std::vector<scenes::LauncherEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.scene);
  return out;
}

TEST(Launcher, ShowsAnEntryOnlyForGamesWhoseSceneIsRegistered) {
  engine::World world;
  scenes::registerAll(world);
  // Today's app: the space game without its hangar opens its first race.
  if (!world.sceneRegistry().has("Hangar") && !world.sceneRegistry().has("CareerMenu") &&
      !world.sceneRegistry().has("Splash")) {
    // The race scene stands in for the hangar, and the other two games have no such fallback.
    EXPECT_EQ(scenesOf(scenes::launcherEntries(world)), (std::vector<std::string>{"Marcury"}));
  }

  engine::World full;
  scenes::registerAll(full);
  // Empty loaders are enough, since the entries are worked out without opening any scene. With
  // Hangar present, the fallback to Marcury is gone.
  for (const char* name : {"Hangar", "CareerMenu", "Splash"})
    full.sceneRegistry().add(name, [](engine::World&) {});
  EXPECT_EQ(scenesOf(scenes::launcherEntries(full)),
            (std::vector<std::string>{"Hangar", "CareerMenu", "Splash"}));

  // Without registerAll there is no race scene to fall back on either, so the space game has no
  // entry.
  engine::World none;
  none.sceneRegistry().add("CareerMenu", [](engine::World&) {});
  EXPECT_EQ(scenesOf(scenes::launcherEntries(none)), (std::vector<std::string>{"CareerMenu"}));
}

TEST(Launcher, TheSpaceEntryOpensTheRaceWithTheHangarsChoicesKeptOrFilledIn) {
  engine::World world;
  scenes::registerAll(world);
  if (world.sceneRegistry().has("Hangar")) GTEST_SKIP() << "the hangar makes these choices";
  world.prefs().setString("UserName", "Zed");
  world.time().setTimeScale(0);  // left paused by a game
  world.audio().setListenerVolume(0);
  ASSERT_TRUE(world.loadSceneNow("Launcher"));
  world.runFrame();
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(world.audio().listenerVolume(), 1);
  engine::GameObject* entry = world.findPath("#SpaceButton");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(world.ui().click(*entry));
  // The click is followed by a frame before the active scene is checked.
  world.runFrame();
  EXPECT_EQ(world.activeScene().name(), "Marcury");
  // SelectedShip and Reward0 were unset and get starting values, while the UserName set above must
  // survive.
  EXPECT_EQ(world.prefs().getString("SelectedShip"), "Ship-1");
  EXPECT_EQ(world.prefs().getString("UserName"), "Zed");
  EXPECT_EQ(world.prefs().getInt("Reward0"), 25);
  EXPECT_TRUE(world.findPath("#Ship-1")->activeInHierarchy());
}

}  // namespace
