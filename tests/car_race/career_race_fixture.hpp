#pragma once
// A career race in a fresh app: the first-run record (changed as the test likes) written to
// "data.json", then the level's scene loaded, optionally driven by the career autopilot.

#include <functional>
#include <string>

#include "car_race/race_control/game_manager_play_area.hpp"
#include "car_race/race_control/race_keys.hpp"
#include "car_race/ui/race_ui.hpp"
#include "career/save/career_defaults.hpp"
#include "career/save/career_save.hpp"
#include "career/save/coin_cipher.hpp"
#include "core/scene_names.hpp"
#include "engine/files.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/scenes.hpp"

namespace car_race_test {

namespace kit = kits::racing;

struct CareerRace {
  engine::World world;

  CareerRace() {
    career::prepareCoinKey(world.settings());
    scenes::registerAll(world);
    // The first-race tip freezes the race until closed; its own tests clear this.
    world.prefs().setInt(car_race::keys::FirstTimePopUp, car_race::keys::kFirstTimePopUpSeen);
  }

  /// The first-run record with `level` selected and unlocked, after `change`.
  career::GameData record(int level, const std::function<void(career::GameData&)>& change = {}) {
    career::GameData data =
        career::defaultGameData(career::Color{1, 1, 1, 1}, career::coinKey(world.settings()));
    data.levels.SelectedMap = level;
    data.levels.levels[static_cast<std::size_t>(level)] = true;
    if (change) change(data);
    return data;
  }
  void save(career::GameData data) {
    ASSERT_TRUE(career::CareerSave(world.files(), career::SaveHolder::CarGameManager).SaveJsonData(data));
  }
  career::GameData saved() {
    career::GameData data;
    career::CareerSave(world.files(), career::SaveHolder::CareerSoundManager).ReadJsonData(data);
    return data;
  }
  std::string fileText() { return world.files().readText(career::CareerSave::kFileName).value_or(""); }

  /// Loads the scene of level index `level` ("Level" + level + 1).
  void open(int level) { world.loadSceneNow(core::scene_names::careerLevel(level + 1)); }

  kit::RaceManager& race() { return *world.instance<kit::RaceManager>(); }
  car_race::RaceUI& ui() { return *world.instance<car_race::RaceUI>(); }
  car_race::GameManagerPlayArea& game() { return *world.instance<car_race::GameManagerPlayArea>(); }

  bool runUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      world.runFrame();
    }
    return done();
  }
  /// The autopilot drives until the race is complete.
  bool winRace(float seconds = 240) {
    scenes::setAutopilot(world, true);
    const bool done = runUntil([this] { return race().raceState == kit::RaceState::Complete; }, seconds);
    scenes::setAutopilot(world, false);
    world.runFrames(2);
    return done;
  }
};

}  // namespace car_race_test
