/*
 * Plays one career race from start to end without a window and sums it up in a CareerRaceRun. The
 * scene name becomes a level index, which picks the save record to write and the time limit to
 * apply. The record and preferences go into a fresh world before the scene loads, then the
 * autopilot drives while frames are stepped until the player is done and the opponents are in, or
 * a time bound is hit. The results are then read from the live race objects in that world, so they
 * must be collected before it goes out of scope.
 */
#include "scenes/career/career_race_run.hpp"

#include <algorithm>

#include "car_race/opponents/opponent_control.hpp"
#include "car_race/race_control/game_manager_play_area.hpp"
#include "car_race/race_control/race_keys.hpp"
#include "car_race/ui/race_ui.hpp"
#include "career/save/career_defaults.hpp"
#include "career/save/career_save.hpp"
#include "career/save/coin_cipher.hpp"
#include "core/scene_names.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/race_types.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/racing_keys.hpp"
#include "kits/racing/rank_manager.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/common/run_digest.hpp"
#include "scenes/scenes.hpp"

namespace scenes::career {

namespace {

// Game time given to a race beyond its level's time limit (the start, the opponents' run to the
// line after the player's result), and to the opponents after the player's race is over.
constexpr double kBeyondLimitSeconds = 90;
constexpr double kStragglerSeconds = 300;

// False when the record could not be written (the run then has nothing to race on).
bool writeFirstRunRecord(engine::World& world, int level) {
  ::career::prepareCoinKey(world.settings());
  ::career::GameData data =
      ::career::defaultGameData(::career::Color{1, 1, 1, 1}, ::career::coinKey(world.settings()));
  data.levels.SelectedMap = level;
  // The level is a zero-based index here, so "Level3" arrives as 2 and both selects and unlocks
  // entry 2. Callers must rule out -1 first, since the cast would turn it into a huge index.
  data.levels.levels[static_cast<std::size_t>(level)] = true;
  if (!::career::CareerSave(world.files(), ::career::SaveHolder::CarGameManager).SaveJsonData(data))
    return false;
  world.prefs().setString(kits::racing::keys::AutoAcceleration, kits::racing::keys::True);
  // A returning player: the first-race tip (which freezes the race until closed) was seen.
  world.prefs().setInt(car_race::keys::FirstTimePopUp, car_race::keys::kFirstTimePopUpSeen);
  return true;
}

// Without a race interface in the world this is false, so a run in which none appears counts as
// unfinished.
bool raceRecorded(const engine::World& world) {
  const auto* ui = world.instance<car_race::RaceUI>();
  return ui && ui->raceIsComplete;
}

// The player's race is over: the result recorded, knocked out, or the time ran out.
bool playerDone(const engine::World& world) {
  // Either manager may be absent; a missing one simply contributes no reason to stop.
  const auto* game = world.instance<car_race::GameManagerPlayArea>();
  const auto* race = world.instance<kits::racing::RaceManager>();
  return raceRecorded(world) || (game && game->losePlayer) ||
         (race && race->raceState == kits::racing::RaceState::KnockedOut);
}

// True when each opponent has finished or been knocked out. With no rank manager there is nobody
// to wait for, so the answer is also true and the run can end as soon as the player is done.
bool opponentsIn(const engine::World& world) {
  const auto* ranks = world.instance<kits::racing::RankManager>();
  if (!ranks) return true;
  for (const auto& racer : ranks->racers)
    if (racer && !racer->isPlayer() && !racer->finishedRace && !racer->knockedOut) return false;
  return true;
}

// Matches the whole name against the generated level names and returns a zero-based index,
// "Level1" giving 0. The -1 for other names is what the callers test before they index any level
// array.
int levelIndex(std::string_view scene) {
  for (int n = 1; n <= core::scene_names::CareerLevelCount; ++n)
    if (scene == core::scene_names::careerLevel(n)) return n - 1;
  return -1;
}

}  // namespace

bool isCareerRunScene(std::string_view scene) { return levelIndex(scene) >= 0; }

bool prepareCareerRace(engine::World& world, std::string_view scene) {
  // The test on the left guards the write on the right: a scene that is no career level leaves the
  // save and the preferences untouched.
  const int level = levelIndex(scene);
  return level >= 0 && writeFirstRunRecord(world, level);
}

std::optional<int> careerDifficulty(std::string_view name) {
  for (const auto d : {kits::racing::AiDifficulty::Easy, kits::racing::AiDifficulty::Meduim,
                       kits::racing::AiDifficulty::Hard})
    if (kits::racing::difficultyName(d) == name) return static_cast<int>(d);
  return std::nullopt;
}

CareerRaceRun runCareerRace(const std::string& scene, std::uint64_t seed, const std::string& difficulty) {
  CareerRaceRun run;
  const int level = levelIndex(scene);
  const std::optional<int> code = difficulty.empty() ? std::nullopt : careerDifficulty(difficulty);
  // An empty difficulty is valid and leaves the preference unset, while a name that isn't known
  // ends the run here. This and the other early returns hand back a default result, with finished
  // false and a digest of 0.
  if (level < 0 || (!difficulty.empty() && !code)) return run;
  engine::World world({.dataDir = {}, .seed = seed});
  world.setSeed(seed);
  registerAll(world);
  if (!prepareCareerRace(world, scene)) return run;
  // Set before the scene loads, so the choice is already in the preferences when the race objects
  // are made.
  if (code) world.prefs().setInt(kits::racing::keys::AiDifficulty, *code);
  if (!world.loadSceneNow(scene)) return run;
  setAutopilot(world, true);
  // With a level limit of 120 s this gives 210 s for the player, and the loop below can't run
  // beyond about 510 s of game time.
  const double limit =
      ::career::defaultLevels().timeInSec[static_cast<std::size_t>(level)] + kBeyondLimitSeconds;
  // Negative means the player is still racing; afterwards it holds the game time at which the race
  // was first seen to be over, and it is not moved again.
  double doneAt = -1;
  while (world.time().timePrecise() < limit + kStragglerSeconds) {
    world.runFrame();
    // Checked before the opponents, so a frame that brings in the last car can end the run at
    // once. If the player is done at 100 s, the opponents get until 400 s; if the player is never
    // done, the run stops just after the limit.
    if (doneAt < 0 && playerDone(world)) doneAt = world.time().timePrecise();
    if (doneAt >= 0 && (opponentsIn(world) || world.time().timePrecise() - doneAt > kStragglerSeconds)) break;
    if (doneAt < 0 && world.time().timePrecise() > limit) break;
  }
  run.finished = raceRecorded(world);
  const auto* game = world.instance<car_race::GameManagerPlayArea>();
  run.timedOut = !run.finished && game && game->losePlayer;
  const auto* race = world.instance<kits::racing::RaceManager>();
  run.knockedOut = race && race->raceState == kits::racing::RaceState::KnockedOut;
  // Taken from the race manager and not from the argument, so it also tells which difficulty a
  // level chose by itself.
  if (race) run.difficulty = std::string(kits::racing::difficultyName(race->aiDifficulty));
  run.gameSeconds = world.time().timePrecise();
  if (const auto* ranks = world.instance<kits::racing::RankManager>())
    for (const auto& racer : ranks->racers) {
      if (!racer || racer->isPlayer()) continue;
      // Knocked out is tested first, so such a car is not counted as unfinished too.
      if (racer->knockedOut)
        ++run.knockedOutOpponents;
      else if (!racer->finishedRace)
        ++run.unfinished;
      if (const auto* ai = racer->gameObject().getComponent<car_race::OpponentControl>()) {
        run.longestStuck = std::max(run.longestStuck, ai->longestStuck);
        run.reverses += ai->reverses;
        run.respawns += ai->respawns;
        run.playerContacts += ai->playerContacts;
      }
    }

  RunDigest digest;
  if (const auto* ranks = world.instance<kits::racing::RankManager>()) {
    for (const auto& racer : ranks->racers) {
      if (!racer) continue;
      // A car that has not finished still gets an entry, with 0, so the list keeps one slot per
      // opponent in the rank manager's order.
      const float time = racer->finishedRace ? racer->totalSeconds : 0.0f;
      if (racer->isPlayer()) {
        run.place = racer->rank;
        run.playerTime = run.finished ? time : 0.0f;
      } else {
        run.opponentTimes.push_back(time);
      }
      digest.add(racer->transform().position());
      // The raw time goes in, not the zeroed one above, so two runs that differ only in how long
      // an unfinished car drove still feed different values to the digest.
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
