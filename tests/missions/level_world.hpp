#pragma once
// The missions level scene in a test world: the real "PlayArea_Final" builder (with the menu and
// loading screen registered beside it), the ads network answering within the frame and the wall
// clock frozen. Nobody drives the car unless a test turns the autopilot on.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/scene_names.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "kits/ads/ad_network.hpp"
#include "menu_world.hpp"
#include "missions/level/level_state.hpp"
#include "missions/level/play_area.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/missions/missions_scenes.hpp"

namespace missions_test {

class LevelWorld {
 public:
  explicit LevelWorld(int level = 1, int car = 1) {
    scenes::missions::registerMissionsScenes(world);
    auto& network = kits::ads::AdNetwork::of(world);
    network.config().latencySeconds = 0;
    network.config().displaySeconds = 0.5f;
    freezeClock(world);
    prefs().setInt("LVL_NO", level);
    prefs().setInt("SELECTED_CAR_INDEX", car);
  }

  /// Opens the level scene and runs its first frame (every start done).
  void open() {
    ASSERT_TRUE(world.loadSceneNow(core::scene_names::MissionsPlay));
    world.runFrame();
  }

  engine::PrefStore& prefs() { return world.prefs(); }
  missions::PlayArea& level() { return *world.findObjectOfType<missions::PlayArea>(); }
  missions::LevelState& state() { return missions::levelState(world); }
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = world.findPath("#" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  engine::Button& button(const std::string& name) { return *object(name).getComponent<engine::Button>(); }
  bool click(const std::string& name) { return button(name).click(); }
  std::string text(const std::string& name) { return object(name).getComponent<engine::Text>()->text; }
  int heard(const std::string& source) { return world.audio().countPlays("#" + source); }
  int gold() { return prefs().getInt("CURRENT_GOLD"); }
  void autopilot(bool on) { scenes::setAutopilot(world, on); }
  /// Runs frames until `done` holds or `seconds` of game time pass; true when it held.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    const double until = world.time().timePrecise() + seconds;
    while (!done() && world.time().timePrecise() < until) world.runFrame();
    return done();
  }
  /// Wins the level as an objective would, then waits for the end screen and its pay.
  void complete() {
    state().CHK_LEVEL_Complete = 1;
    ASSERT_TRUE(runUntil([this] { return active("LVL_Complete_Can"); }, 5));
  }

  engine::World world;
};

}  // namespace missions_test
