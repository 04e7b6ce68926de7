#pragma once
// The missions menu scene in a test world: the real "Splash" and "Loading" builders, a marker in
// place of the level scene (so a load of it is seen without building ten tracks), the ads
// network answering within the frame and the wall clock frozen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/scene_names.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/wall_clock.hpp"
#include "engine/world.hpp"
#include "kits/ads/ad_network.hpp"
#include "missions/garage/car_upgrade.hpp"
#include "missions/menu/splash.hpp"
#include "scenes/missions/missions_scenes.hpp"

namespace missions_test {

inline engine::WorldOptions optionsIn(const std::filesystem::path& dir) {
  engine::WorldOptions options;
  options.dataDir = dir;
  return options;
}

/// A frozen wall clock at a fixed date, so time away is exact.
inline void freezeClock(engine::World& world) {
  world.global<engine::WallClock>().freeze(engine::WallClock::TimePoint(std::chrono::seconds(1'800'000'000)));
}

class MenuWorld {
 public:
  explicit MenuWorld(engine::WorldOptions options = {}) : world(std::move(options)) {
    scenes::missions::registerMissionsScenes(world);
    // A marker stands in for the level scene, so that loads of it can be seen cheaply.
    world.sceneRegistry().add(std::string(core::scene_names::MissionsPlay),
                              [](engine::World& w) { w.createObject("LevelMarker"); });
    auto& network = kits::ads::AdNetwork::of(world);
    network.config().latencySeconds = 0;
    network.config().displaySeconds = 0.5f;
    freezeClock(world);
  }

  /// Loads the menu and runs its first frame (every start done).
  void openMenu() {
    ASSERT_TRUE(world.loadSceneNow(core::scene_names::MissionsMenu));
    world.runFrame();
  }

  engine::PrefStore& prefs() { return world.prefs(); }
  missions::Splash& menu() { return *missions::Splash::find(world); }
  missions::CAR_UPGRADE& garage() { return *world.findObjectOfType<missions::CAR_UPGRADE>(true); }
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = world.findPath("#" + name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  bool activeSelf(const std::string& name) { return object(name).activeSelf(); }
  /// A player's click on the button of that name.
  bool click(const std::string& name) { return object(name).getComponent<engine::Button>()->click(); }
  /// Plays heard from the "SOUND" object's source of that name.
  int heard(const std::string& source) { return world.audio().countPlays("#" + source); }
  int gold() { return prefs().getInt("CURRENT_GOLD"); }

  engine::World world;
};

}  // namespace missions_test
