/*
 * Runs the launcher scene in a real world, from the list of games it offers to the ways of leaving
 * it. The entries depend on which scenes are registered, so the tests register scenes before
 * asking for the list or loading the launcher. Clicks and scripted key presses go in through the
 * world's own systems, and a frame is run before their effect is checked.
 */
#include "scenes/launcher/launcher_scene.hpp"

#include <gtest/gtest.h>

#include "engine/app/app_services.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "scenes/scenes.hpp"

namespace {

// Keeps the order of the entries, so the comparisons below also fix the order on screen.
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
    // With no hangar registered, the space game's entry falls back to its race scene.
    EXPECT_EQ(scenesOf(scenes::launcherEntries(world)), (std::vector<std::string>{"Marcury"}));
  }

  engine::World full;
  scenes::registerAll(full);
  // Empty loaders are enough, because the list asks only whether a name is registered. With Hangar
  // present, Marcury must no longer be listed.
  for (const char* name : {"Hangar", "CareerMenu", "Splash"})
    full.sceneRegistry().add(name, [](engine::World&) {});
  EXPECT_EQ(scenesOf(scenes::launcherEntries(full)),
            (std::vector<std::string>{"Hangar", "CareerMenu", "Splash"}));

  // Without registerAll even the race is unknown, so the space game gets no entry at all.
  engine::World none;
  none.sceneRegistry().add("CareerMenu", [](engine::World&) {});
  EXPECT_EQ(scenesOf(scenes::launcherEntries(none)), (std::vector<std::string>{"CareerMenu"}));
}

TEST(Launcher, TheSpaceEntryOpensTheRaceWithTheHangarsChoicesKeptOrFilledIn) {
  engine::World world;
  scenes::registerAll(world);
  if (world.sceneRegistry().has("Hangar")) GTEST_SKIP() << "the hangar makes these choices";
  world.prefs().setString("UserName", "Zed");
  // Time scale and volume are spoiled before the load, to show that the launcher puts both back to
  // 1.
  world.time().setTimeScale(0);  // left paused by a game
  world.audio().setListenerVolume(0);
  ASSERT_TRUE(world.loadSceneNow("Launcher"));
  world.runFrame();
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(world.audio().listenerVolume(), 1);
  engine::GameObject* entry = world.findPath("#SpaceButton");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(world.ui().click(*entry));
  // The click alone does not change the scene; the load happens during this frame.
  world.runFrame();
  EXPECT_EQ(world.activeScene().name(), "Marcury");
  // No ship was chosen beforehand, so the launcher fills one in, while the name set above must
  // survive.
  EXPECT_EQ(world.prefs().getString("SelectedShip"), "Ship-1");
  EXPECT_EQ(world.prefs().getString("UserName"), "Zed");
  EXPECT_EQ(world.prefs().getInt("Reward0"), 25);
  EXPECT_TRUE(world.findPath("#Ship-1")->activeInHierarchy());
}

}  // namespace

namespace {

TEST(Launcher, TheBackKeyAsksBeforeQuittingAndTakesTheQuestionBack) {
  engine::World world;
  scenes::registerAll(world);
  ASSERT_TRUE(world.loadSceneNow("Launcher"));
  world.runFrame();
  auto* launcher = world.findObjectOfType<scenes::Launcher>();
  ASSERT_NE(launcher, nullptr);
  // The panel is taken from the component because it starts hidden.
  engine::GameObject* panel = launcher->quitPanel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "QuitPanel");
  EXPECT_FALSE(panel->activeSelf());
  auto back = [&] {
    world.input().scripted().pressBack();
    world.runFrames(2);  // down, then up again
  };
  back();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(world.quitRequested());
  back();
  EXPECT_FALSE(panel->activeSelf());
  // The second press closed the question, so a third opens it again before its confirm button is
  // clicked.
  back();
  ASSERT_TRUE(world.ui().click(*world.find("QuitConfirm")));
  world.runFrame();
  EXPECT_TRUE(world.quitRequested());
}

TEST(Launcher, ItsQuitButtonClosesTheAppEvenWhenGamesQuitBackToIt) {
  engine::World world;
  scenes::registerAll(world);
  // This makes the launcher the scene that games return to when they quit. The launcher's own
  // button must not follow it, or the app could never be closed from here.
  world.app().quitScene = "Launcher";
  ASSERT_TRUE(world.loadSceneNow("Launcher"));
  world.runFrame();
  ASSERT_TRUE(world.ui().click(*world.find("QuitButton")));
  world.runFrame();
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
