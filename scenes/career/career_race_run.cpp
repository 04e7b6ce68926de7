#include "scenes/career/career_race_run.hpp"

#include "car_race/race_control/race_keys.hpp"
#include "car_race/ui/race_ui.hpp"
#include "career/save/career_defaults.hpp"
#include "career/save/career_save.hpp"
#include "career/save/coin_cipher.hpp"
#include "core/scene_names.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/racing_keys.hpp"
#include "kits/racing/rank_manager.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/common/run_digest.hpp"
#include "scenes/scenes.hpp"

namespace scenes::career {

namespace {

// A race not recorded after this much game time has stalled.
constexpr double kStallSeconds = 200;

void writeFirstRunRecord(engine::World& world) {
  ::career::prepareCoinKey(world.settings());
  ::career::GameData data =
      ::career::defaultGameData(::career::Color{1, 1, 1, 1}, ::career::coinKey(world.settings()));
  ::career::CareerSave(world.files(), ::career::SaveHolder::CarGameManager).SaveJsonData(data);
  world.prefs().setString(kits::racing::keys::AutoAcceleration, kits::racing::keys::True);
  // A returning player: the first-race tip (which freezes the race until closed) was seen.
  world.prefs().setInt(car_race::keys::FirstTimePopUp, car_race::keys::kFirstTimePopUpSeen);
}

bool raceRecorded(const engine::World& world) {
  const auto* ui = world.instance<car_race::RaceUI>();
  return ui && ui->raceIsComplete;
}

}  // namespace

bool isCareerRunScene(std::string_view scene) { return scene == core::scene_names::careerLevel(1); }

CareerRaceRun runCareerRace(const std::string& scene, std::uint64_t seed) {
  CareerRaceRun run;
  if (!isCareerRunScene(scene)) return run;
  engine::World world({.dataDir = {}, .seed = seed});
  world.setSeed(seed);
  registerAll(world);
  writeFirstRunRecord(world);
  if (!world.loadSceneNow(scene)) return run;
  setAutopilot(world, true);
  while (!raceRecorded(world) && world.time().timePrecise() < kStallSeconds) world.runFrame();
  run.finished = raceRecorded(world);
  run.gameSeconds = world.time().timePrecise();

  RunDigest digest;
  if (const auto* ranks = world.instance<kits::racing::RankManager>()) {
    for (const auto& racer : ranks->racers) {
      if (!racer) continue;
      const float time = racer->finishedRace ? racer->totalSeconds : 0.0f;
      if (racer->isPlayer()) {
        run.place = racer->rank;
        run.playerTime = run.finished ? time : 0.0f;
      } else {
        run.opponentTimes.push_back(time);
      }
      digest.add(racer->transform().position());
      digest.add(racer->totalSeconds);
      digest.add(static_cast<std::uint64_t>(racer->rank));
      digest.add(static_cast<std::uint64_t>(racer->finishPosition));
      digest.add(static_cast<std::uint64_t>(racer->nodesPassed));
    }
  }
  digest.add(static_cast<std::uint64_t>(run.finished));
  digest.add(static_cast<std::uint64_t>(world.time().frameCount()));
  run.digest = digest.h;
  return run;
}

}  // namespace scenes::career
