/*
 * Plays many seeded races headless and reports, scene by scene, how the autopilot and its
 * opponents fared. runSweep checks the options, picks its slice of the seeds and lets worker
 * threads call runSweepRace, which plays one race in a world of its own or hands a career scene to
 * the career runner. Results land in a slot per seed, and the tallies, table row and CSV lines are
 * made on the calling thread once the workers have joined. Each scene's first seed is then played
 * again and the digests compared; a mismatch or a stalled race turns the exit code to 1.
 */
#include "scenes/space/sweep.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <ostream>
#include <thread>

#include "core/scene_names.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "hover_race/ai/ai_controller.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_control/race_keys.hpp"
#include "hover_race/race_order/finish_line.hpp"
#include "hover_race/race_order/lap_time_ui.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/career/career_race_run.hpp"
#include "scenes/common/run_digest.hpp"
#include "scenes/missions/missions_sweep.hpp"
#include "scenes/scenes.hpp"
#include "scenes/space/race_levels.hpp"
#include "scenes/space/race_ships.hpp"

namespace scenes::space {

namespace {

using Clock = std::chrono::steady_clock;

// A race not decided after this much game time from the scene's opening has stalled.
constexpr double kStallSeconds = 400;
// Once the player is through, the others get this long to finish.
constexpr double kStragglerSeconds = 90;

// These words go into the CSV's outcome column, so changing one changes the file format.
const char* outcomeName(SweepOutcome o) {
  switch (o) {
    case SweepOutcome::Finished:
      return "finished";
    case SweepOutcome::TimedOut:
      return "time-out";
    case SweepOutcome::Crashed:
      return "crash";
    case SweepOutcome::Eliminated:
      return "eliminated";
    case SweepOutcome::Stalled:
      return "stalled";
  }
  return "?";
}

using Digest = RunDigest;

// The AI ships of the running race, inactive (knocked out) ones included.
std::vector<engine::GameObject*> aiShips(const engine::World& world) {
  // Keeps the order of enemyList, which the indices of aiTimes and Row::byShip rely on. Without a
  // race manager the list is empty.
  std::vector<engine::GameObject*> ships;
  if (const auto* order = world.instance<hover_race::RaceManager1>())
    for (const auto& enemy : order->enemyList)
      if (enemy) ships.push_back(enemy.get());
  return ships;
}

// An inactive ship or one without an AiController counts as done, so the race loop does not wait
// for a finish time from it.
bool aiDone(engine::GameObject& ship) {
  if (!ship.activeInHierarchy()) return true;
  const auto* pilot = ship.getComponent<hover_race::AiController>();
  return !pilot || pilot->finalTimeFloat > 1;
}

struct Row {
  std::string scene;
  int races = 0;
  int places[6] = {0, 0, 0, 0, 0, 0};  // [0] none, [1..5] places
  // Finish times of the scene's races pooled together; the 0 entries of ships that did not finish
  // are left out.
  std::vector<float> aiTimes;
  std::vector<float> byShip[4];  // each AI ship's finish times across seeds
  int timeOuts = 0, crashes = 0, eliminated = 0, stalls = 0, knockOuts = 0;
  double wallSeconds = 0;
};

// Starting from 0.0 sums the floats in double precision; an empty list gives 0 instead of a
// division by zero.
double mean(const std::vector<float>& v) {
  return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Sample standard deviation, dividing by n - 1: times 60, 62 and 64 have mean 62 and squares 4 + 0
// + 4, so sqrt(8 / 2) = 2. Fewer than two values give 0.
double spread(const std::vector<float>& v) {
  if (v.size() < 2) return 0;
  const double m = mean(v);
  double sum = 0;
  for (float x : v) sum += (x - m) * (x - m);
  return std::sqrt(sum / static_cast<double>(v.size() - 1));
}

// How much one AI ship's finish time varies from seed to seed: the mean over the four ships of
// the spread of each one's times.
double seedSpread(const Row& row) {
  // A ship with fewer than two finishes has no spread to offer and is left out of the divisor too:
  // spreads of 2 and 4 from two ships, with the others skipped, give 3 and not 1.5.
  double sum = 0;
  int ships = 0;
  for (const auto& times : row.byShip) {
    if (times.size() < 2) continue;
    sum += spread(times);
    ++ships;
  }
  return ships ? sum / ships : 0.0;
}

// The player's tallies across the races of a row.
struct PlayerTally {
  std::vector<float> bestLaps;  // finished races only
  long shots = 0, laps = 0, hits = 0, damage = 0;
  // A best lap of 0 marks a race the player did not finish, and would drag the mean down. The
  // other tallies take in unfinished races as well.
  void add(const SweepRace& r) {
    if (r.bestLap > 0) bestLaps.push_back(r.bestLap);
    shots += r.shotsFired;
    laps += r.playerLaps;
    hits += r.hitsTaken;
    damage += r.damageTaken;
  }
  // Divides the totals rather than averaging per-race ratios, so a race with many hits weighs
  // more: 90 damage over 3 hits is 30. No hits gives 0.
  double damagePerHit() const { return hits ? static_cast<double>(damage) / static_cast<double>(hits) : 0.0; }
  double shotsPerLap() const { return laps ? static_cast<double>(shots) / static_cast<double>(laps) : 0.0; }
};

// The name must match a ship model exactly, including case.
bool parseShip(const std::string& ship) {
  for (const ShipModel& m : shipModels())
    if (m.name == ship) return true;
  return false;
}

// A career level's race, driven by the career autopilot; the ship does not apply.
SweepRace careerSweepRace(const std::string& scene, std::uint64_t seed, const std::string& difficulty) {
  const career::CareerRaceRun run = career::runCareerRace(scene, seed, difficulty);
  SweepRace race;
  race.scene = scene;
  race.seed = seed;
  race.ship = "career car";
  // The first true flag wins, in the order finished, knocked out, timed out; a run with none of
  // them is stalled. Crashed does not arise here.
  race.outcome = run.finished     ? SweepOutcome::Finished
                 : run.knockedOut ? SweepOutcome::Eliminated
                 : run.timedOut   ? SweepOutcome::TimedOut
                                  : SweepOutcome::Stalled;
  race.career = true;
  race.difficulty = run.difficulty;
  race.longestStuck = run.longestStuck;
  race.reverses = run.reverses;
  race.respawns = run.respawns;
  race.contacts = run.playerContacts;
  race.unfinished = run.unfinished;
  race.eliminations = run.knockedOutOpponents;
  // The place is forced to 0 unless the run finished, as SweepRace promises. Best lap, laps,
  // shots, hits and damage are not filled in, so those columns read 0 for career scenes.
  race.place = run.finished ? run.place : 0;
  race.playerTime = run.playerTime;
  race.aiTimes = run.opponentTimes;
  race.gameSeconds = run.gameSeconds;
  race.digest = run.digest;
  return race;
}

// The career levels' own figures: per scene a line under its row, and the autopilot's places by
// the opponents' difficulty over every career level swept.
struct CareerTotals {
  std::map<std::string, std::array<int, 7>> places;  // difficulty -> [0] none, [1..6] places

  // Empty when no career race was tallied. "Beaten" is the share of races the autopilot did not
  // win, unfinished ones included: 5 wins in 20 races give 75%.
  std::string summary() const {
    std::string out;
    for (const auto& [difficulty, counts] : places) {
      int total = 0;
      for (int c : counts) total += c;
      out += fmt::format(
          "career {:<7} {:>5} races, places 1st..6th: {} {} {} {} {} {}, none {}; beaten {:.0f}%\n",
          difficulty, total, counts[1], counts[2], counts[3], counts[4], counts[5], counts[6], counts[0],
          100.0 * (total - counts[1]) / std::max(total, 1));
    }
    return out;
  }
};

// Needs at least one result, since it reads the front one for the scene and difficulty. It also
// adds the races to `totals`, so call it once per scene or they count twice.
std::string careerLine(const std::vector<SweepRace>& results, CareerTotals& totals) {
  float stuckMax = 0;
  int reverses = 0, respawns = 0, contacts = 0, unfinished = 0;
  std::vector<float> times;
  for (const SweepRace& r : results) {
    stuckMax = std::max(stuckMax, r.longestStuck);
    reverses += r.reverses;
    respawns += r.respawns;
    contacts += r.contacts;
    unfinished += r.unfinished;
    // A new difficulty starts with zeroed counters, because the map value-initialises the array.
    // Races without a finish go to slot 0.
    ++totals.places[r.difficulty][r.outcome == SweepOutcome::Finished ? std::clamp(r.place, 0, 6) : 0];
  }
  // A double, so that the int sums divide to fractions: 3 reverses over 4 races print as 0.75.
  const double n = std::max<double>(1, static_cast<double>(results.size()));
  return fmt::format(
      "  {} opponents ({}): longest stuck {:.1f} s, per race {:.2f} reverses, {:.2f} respawns, {:.2f} "
      "contacts with the player; {} opponents unfinished\n",
      results.front().scene, results.front().difficulty, stuckMax, reverses / n, respawns / n, contacts / n,
      unfinished);
}

bool sweepable(const std::string& scene) { return findRaceLevel(scene) || career::isCareerRunScene(scene); }

}  // namespace

// "speed=2" splits at the first '=' into "speed" and "2" and gives {speed, 2}. Names are
// case-sensitive and the level must be a single digit from 0 to 3, so "speed=", "speed=4" and
// "speed=02" give nullopt.
std::optional<SweepUpgrade> parseSweepUpgrade(const std::string& text) {
  static constexpr std::string_view kStats[] = {"speed", "handling", "acceleration", "armor",
                                                "firemachinegun"};
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos) return std::nullopt;
  const std::string stat = text.substr(0, eq);
  if (std::find(std::begin(kStats), std::end(kStats), stat) == std::end(kStats)) return std::nullopt;
  const std::string level = text.substr(eq + 1);
  if (level.size() != 1 || level[0] < '0' || level[0] > '3') return std::nullopt;
  return SweepUpgrade{stat, level[0] - '0'};
}

SweepRace runSweepRace(const std::string& scene, std::uint64_t seed, const std::string& ship,
                       const std::vector<SweepUpgrade>& upgrades, const std::string& difficulty) {
  // Career scenes leave before a world is made here; `ship` and `upgrades` are not passed on.
  if (career::isCareerRunScene(scene)) return careerSweepRace(scene, seed, difficulty);
  SweepRace race;
  race.scene = scene;
  race.seed = seed;
  race.ship = ship;
  const RaceLevel* level = findRaceLevel(scene);
  // An unknown scene comes back with the defaults: Stalled, with digest 0.
  if (!level) return race;

  engine::World world({.dataDir = {}, .seed = seed});
  world.setSeed(seed);
  registerAll(world);
  engine::PrefStore& prefs = world.prefs();
  // The preferences must be stored before the scene loads, because the sound hub of a race opened
  // on its own copies the "Reward" keys when it is created.
  prefs.setString("SelectedShip", ship);
  prefs.setString("UserName", "Sweep Pilot");
  prefs.setInt("Control", 0);
  for (int i = 0; i < 6; ++i) prefs.setInt("Reward" + std::to_string(i), kPlanetRewards[level->planet][i]);
  // Upgrades are stored in the order given, so if a stat is repeated its last level holds.
  for (const SweepUpgrade& u : upgrades) prefs.setInt(hover_race::keys::upgradeCount(ship, u.stat), u.level);
  if (!world.loadSceneNow(scene)) return race;
  setAutopilot(world, true);

  // Negative while the player is still racing, then the game time at which the game was first seen
  // over.
  double playerDoneAt = -1;
  // The limit is in game time, not wall time, so a slow machine or a busy job count does not
  // change which races stall.
  while (world.time().timePrecise() < kStallSeconds) {
    world.runFrame();
    const auto* gm = world.instance<hover_race::GameManager>();
    if (!gm) break;
    // A crash or a time-out stops the game.
    if (world.time().timeScale() == 0) break;
    if (gm->isGameOver && playerDoneAt < 0) playerDoneAt = world.time().timePrecise();
    if (playerDoneAt >= 0) {
      const auto ships = aiShips(world);
      const bool allIn =
          std::all_of(ships.begin(), ships.end(), [](engine::GameObject* s) { return aiDone(*s); });
      // With the game over at 150 s, the loop ends when the AI ships are done or on the first
      // frame past 240 s. The overall stall limit still applies: a player through at 350 s leaves
      // the others only until 400 s.
      if (allIn || world.time().timePrecise() - playerDoneAt > kStragglerSeconds) break;
    }
  }
  race.gameSeconds = world.time().timePrecise();

  const auto* gm = world.instance<hover_race::GameManager>();
  const auto* order = world.instance<hover_race::RaceManager1>();
  const bool timeLimit = hover_race::RaceManager1::isTimeLimitScene(scene);
  // The order of these tests decides the outcome. A knock-out comes first, so a game over that
  // goes with it is not taken for a finish, and a finish also needs the full lap count. A time-out
  // is tested before a crash, as both stop the clock; the crash is told by the player's
  // vehicleMovement being gone. What is left, such as a race cut off at the stall limit, is
  // stalled.
  if (gm && gm->playerEliminated)
    race.outcome = SweepOutcome::Eliminated;
  else if (gm && gm->isGameOver && gm->currentLap >= gm->numberOfLaps)
    race.outcome = SweepOutcome::Finished;
  else if (timeLimit && order && order->timeLeft < 0)
    race.outcome = SweepOutcome::TimedOut;
  else if (gm && !gm->vehicleMovement && world.time().timeScale() == 0)
    race.outcome = SweepOutcome::Crashed;
  else
    race.outcome = SweepOutcome::Stalled;

  Digest digest;
  for (engine::GameObject* ai : aiShips(world)) {
    const auto* pilot = ai->getComponent<hover_race::AiController>();
    const bool finished = ai->activeInHierarchy() && pilot && pilot->finalTimeFloat > 1;
    // Ships that did not finish get a 0 entry rather than none, which keeps later ships at their
    // own index. A knocked-out ship gets 0 here whatever its timer holds, while the digest takes
    // the timer itself.
    race.aiTimes.push_back(finished ? pilot->finalTimeFloat : 0.0f);
    digest.add(ai->transform().position());
    digest.add(pilot ? pilot->finalTimeFloat : 0.0f);
  }
  // A crashed race has no vehicleMovement left to read, so its shots, hits and damage stay 0.
  if (gm && gm->vehicleMovement) {
    race.shotsFired = gm->vehicleMovement->shotsFired;
    race.hitsTaken = gm->vehicleMovement->hitsTaken;
    race.damageTaken = gm->vehicleMovement->damageTaken;
  }
  // Capped because the lap counter may stand above the number of laps in the race.
  if (gm) race.playerLaps = std::min(gm->currentLap, gm->numberOfLaps);
  if (race.outcome == SweepOutcome::Finished && gm) {
    // The race time is the sum of the lap times, and the place below is worked out from it.
    race.playerTime = std::accumulate(gm->lapTimes.begin(), gm->lapTimes.end(), 0.0f);
    if (!gm->lapTimes.empty()) race.bestLap = *std::min_element(gm->lapTimes.begin(), gm->lapTimes.end());
    // One plus the AI ships with a strictly smaller finish time. With the player at 182.5 and AI
    // times 180.1, 0, 182.5 and 190.0 only the first counts, giving place 2: a 0 is no finish and
    // a tie goes to the player.
    race.place = 1 + static_cast<int>(std::count_if(race.aiTimes.begin(), race.aiTimes.end(),
                                                    [&](float t) { return t > 0 && t < race.playerTime; }));
  }
  if (auto* line = world.findObjectOfType<hover_race::FinishLine>()) race.eliminations = line->DestroyedShip;
  // The rest of the end state goes into the digest. The frame count tells apart races that end
  // alike but ran for different lengths. Adding or dropping a value here changes the digests, so
  // they no longer compare with those in earlier CSVs.
  if (gm && gm->vehicleMovement) digest.add(gm->vehicleMovement->transform().position());
  digest.add(static_cast<std::uint64_t>(race.outcome));
  digest.add(static_cast<std::uint64_t>(race.place));
  digest.add(race.playerTime);
  digest.add(static_cast<std::uint64_t>(race.eliminations));
  digest.add(static_cast<std::uint64_t>(world.time().frameCount()));
  digest.add(static_cast<std::uint64_t>(prefs.getInt("PlayAreaCrystal")));
  digest.add(static_cast<std::uint64_t>(prefs.getInt("PlayAreaDiamond")));
  race.digest = digest.h;
  return race;
}

int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err) {
  // The missions scene has its own sweep and exit code. It takes only the options passed below;
  // ship, upgrades, shard and difficulty are neither checked nor used for it.
  if (std::find(options.scenes.begin(), options.scenes.end(), core::scene_names::MissionsPlay) !=
      options.scenes.end()) {
    if (options.scenes.size() != 1) {
      err << "tridrive sweep: the missions level scene is swept on its own\n";
      return 2;
    }
    return missions::runMissionsSweep({.levels = options.levels,
                                       .all = options.all,
                                       .runs = options.races,
                                       .firstSeed = options.firstSeed,
                                       .jobs = options.jobs,
                                       .csv = options.csv},
                                      out, err);
  }
  // --- options ---------------------------------------------------------------------------------
  std::vector<std::string> scenes = options.scenes;
  // Sweeping everything replaces scenes named by hand instead of adding to them.
  if (options.all) {
    scenes.clear();
    for (const RaceLevel& l : raceLevels()) scenes.push_back(l.scene);
    for (int n = 1; n <= core::scene_names::CareerLevelCount; ++n)
      scenes.push_back(core::scene_names::careerLevel(n));
  }
  if (scenes.empty()) {
    err << "tridrive sweep: name a race scene (--scene NAME) or sweep them all (--all)\n";
    return 2;
  }
  // The whole list is checked before the first race, so a misspelt last scene does not surface
  // after a long run.
  for (const std::string& s : scenes) {
    if (!sweepable(s)) {
      err << "tridrive sweep: \"" << s << "\" is not a race scene\n";
      return 2;
    }
  }
  const std::string ship = options.ship.value_or(shipModels().front().name);
  if (!parseShip(ship)) {
    err << "tridrive sweep: no ship named \"" << ship << "\" (Ship-1 to Ship-4)\n";
    return 2;
  }
  std::vector<SweepUpgrade> upgrades;
  std::string upgradeNote;
  for (const std::string& text : options.upgrades) {
    const auto upgrade = parseSweepUpgrade(text);
    if (!upgrade) {
      err << "tridrive sweep: \"" << text
          << "\" is no upgrade (STAT=N, N 0 to 3; STAT speed, handling, acceleration, armor or "
             "firemachinegun)\n";
      return 2;
    }
    upgrades.push_back(*upgrade);
    upgradeNote += fmt::format(", {} {}", upgrade->stat, upgrade->level);
  }
  if (options.races < 1 || options.jobs < 1) {
    err << "tridrive sweep: --races and --jobs take a whole number of at least 1\n";
    return 2;
  }
  // K counts from 1. The check also keeps the shard count from being zero, which would break the
  // division below.
  if (options.shardCount < 1 || options.shardIndex < 1 || options.shardIndex > options.shardCount) {
    err << "tridrive sweep: --shard K/N needs 1 <= K <= N\n";
    return 2;
  }
  // An empty string stands for each career level's own difficulty, so only a given name is looked
  // up.
  const std::string difficulty = options.difficulty.value_or("");
  if (!difficulty.empty() && !career::careerDifficulty(difficulty)) {
    err << "tridrive sweep: \"" << difficulty << "\" is no opponents' difficulty (Easy, Meduim or Hard)\n";
    return 2;
  }
  if (!difficulty.empty()) upgradeNote += ", career opponents " + difficulty;
  std::ofstream csv;
  if (options.csv) {
    // Opening truncates the file, so it comes after the other option checks: a mistyped option
    // leaves an earlier CSV as it was.
    csv.open(*options.csv);
    if (!csv) {
      err << "tridrive sweep: cannot write " << options.csv->string() << "\n";
      return 2;
    }
  }

  // This shard's seeds: the K-th of N contiguous slices, so the shards' CSVs concatenate in seed
  // order.
  const auto total = static_cast<std::uint64_t>(options.races);
  const auto shards = static_cast<std::uint64_t>(options.shardCount);
  const auto k = static_cast<std::uint64_t>(options.shardIndex - 1);
  // `to` is exclusive. With 10 races from seed 1 in 3 shards, the slices are 1 to 3, 4 to 6 and 7
  // to 10. Multiplying before dividing spreads the remainder, and one shard's `to` is the next
  // one's `from`, so no seed is lost or run twice.
  const std::uint64_t from = options.firstSeed + total * k / shards;
  const std::uint64_t to = options.firstSeed + total * (k + 1) / shards;
  const std::size_t count = static_cast<std::size_t>(to - from);
  // No more threads than races, yet at least one. More shards than races can leave a shard with a
  // count of 0; it still prints its rows.
  const int jobs = std::max(1, std::min(options.jobs, static_cast<int>(std::max<std::size_t>(count, 1))));

  out << fmt::format("Race sweep: {} races a scene (seeds {} to {}), {}{}, {} at once\n", count, from,
                     to == from ? from : to - 1, ship, upgradeNote, jobs);
  out << fmt::format(
      "{:<9} {:>5} {:>4} {:>4} {:>4} {:>4} {:>4} {:>4} {:>8} {:>7} {:>7} {:>5} {:>5} {:>5} {:>5} "
      "{:>7} {:>7} {:>8} {:>7} {:>9}\n",
      "scene", "races", "1st", "2nd", "3rd", "4th", "5th", "none", "AI mean", "AI sd", "seed sd", "t-out",
      "crash", "elim", "stall", "wall s", "races/s", "best lap", "dmg/hit", "shots/lap");
  if (csv)
    csv << "scene,seed,ship,outcome,place,player_time,ai_times,eliminations,game_seconds,digest,best_lap,"
           "laps,shots,hits,damage,difficulty,longest_stuck,reverses,respawns,contacts,unfinished\n";
  CareerTotals careerAll;

  int status = 0;
  double wallAll = 0;
  int racesAll = 0;
  for (const std::string& scene : scenes) {
    // Sized up front so that the threads write to separate elements and need no lock, and the
    // results stay in seed order whichever race ends first.
    std::vector<SweepRace> results(count);
    std::atomic<std::size_t> next{0};
    // One world per thread at a time: the worlds share no mutable state (shared instances are
    // per world), so the races of one seed come out the same whatever the job count.
    auto work = [&] {
      // The atomic counter hands out each index once, so a thread that drew a long race does not
      // hold back the rest.
      for (std::size_t i = next++; i < count; i = next++)
        results[i] = runSweepRace(scene, from + i, ship, upgrades, difficulty);
    };
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works as well: 4 jobs mean 3 extra threads.
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    // The threads use this iteration's locals by reference, and the tallies below read `results`,
    // so they must end first.
    for (std::thread& t : threads) t.join();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    Row row;
    PlayerTally player;
    row.scene = scene;
    row.races = static_cast<int>(count);
    row.wallSeconds = wall;
    for (const SweepRace& r : results) {
      // The row has five places, so a career race's sixth place is counted under the fifth here;
      // the career summary keeps it apart.
      ++row.places[r.outcome == SweepOutcome::Finished ? std::clamp(r.place, 0, 5) : 0];
      for (std::size_t i = 0; i < r.aiTimes.size(); ++i) {
        if (r.aiTimes[i] <= 0) continue;
        row.aiTimes.push_back(r.aiTimes[i]);
        // There are four per-ship lists; times of further opponents count only in the pooled mean
        // and spread.
        if (i < 4) row.byShip[i].push_back(r.aiTimes[i]);
      }
      row.timeOuts += r.outcome == SweepOutcome::TimedOut;
      row.crashes += r.outcome == SweepOutcome::Crashed;
      row.eliminated += r.outcome == SweepOutcome::Eliminated;
      row.stalls += r.outcome == SweepOutcome::Stalled;
      // Knocked-out racers over the scene's races, printed after the slash in the elim column; the
      // player's own knock-outs stand before it.
      row.knockOuts += r.eliminations;
      player.add(r);
      if (csv) {
        std::string times;
        // Semicolons keep the times in one CSV column. Zeros are written too, so a position in the
        // list names the same ship in each row.
        for (std::size_t i = 0; i < r.aiTimes.size(); ++i)
          times += fmt::format("{}{:.3f}", i ? ";" : "", r.aiTimes[i]);
        csv << fmt::format(
            "{},{},{},{},{},{:.3f},{},{},{:.2f},{:016x},{:.3f},{},{},{},{},{},{:.2f},{},{},{},{}\n", r.scene,
            r.seed, r.ship, outcomeName(r.outcome), r.place, r.playerTime, times, r.eliminations,
            r.gameSeconds, r.digest, r.bestLap, r.playerLaps, r.shotsFired, r.hitsTaken, r.damageTaken,
            r.difficulty, r.longestStuck, r.reverses, r.respawns, r.contacts, r.unfinished);
      }
    }
    const auto pct = [&](int n) { return fmt::format("{:.0f}%", 100.0 * n / std::max(row.races, 1)); };
    out << fmt::format(
        "{:<9} {:>5} {:>4} {:>4} {:>4} {:>4} {:>4} {:>4} {:>8.2f} {:>7.2f} {:>7.2f} {:>5} {:>5} {:>5} "
        "{:>5} {:>7.2f} {:>7.2f} {:>8.3f} {:>7.2f} {:>9.2f}\n",
        row.scene, row.races, pct(row.places[1]), pct(row.places[2]), pct(row.places[3]), pct(row.places[4]),
        pct(row.places[5]), pct(row.places[0]), mean(row.aiTimes), spread(row.aiTimes), seedSpread(row),
        row.timeOuts, row.crashes, fmt::format("{}/{}", row.eliminated, row.knockOuts), row.stalls, wall,
        static_cast<double>(row.races) / std::max(wall, 1e-9), mean(player.bestLaps), player.damagePerHit(),
        player.shotsPerLap());
    // The races of a row share one scene, so the first result tells whether they are career races.
    if (!results.empty() && results.front().career) out << careerLine(results, careerAll);
    wallAll += wall;
    racesAll += row.races;
    // A stall marks the exit code but does not stop the sweep, so the remaining scenes still get
    // their rows.
    if (row.stalls > 0) status = 1;

    // Every race of a seed replays identically: run the first seed again and compare.
    if (count > 0) {
      // This extra run happens alone on the calling thread, after the wall time was taken, and
      // enters neither the table nor the CSV. With several jobs it also compares a race run beside
      // others with one run by itself.
      const SweepRace again = runSweepRace(scene, from, ship, upgrades, difficulty);
      if (again.digest != results.front().digest) {
        err << fmt::format("tridrive sweep: {} seed {} did not replay identically ({:016x} then {:016x})\n",
                           scene, from, results.front().digest, again.digest);
        status = 1;
      }
    }
  }
  out << fmt::format(
      "{} races in {:.2f} s: {:.2f} races a second; places are the player's on the demo "
      "autopilot, AI times in seconds (sd over all AI finishes; seed sd: one AI ship's "
      "finish time across seeds), elim = player knocked out / racers knocked out; best lap = "
      "the player's fastest lap (mean over finished races), dmg/hit = hull per hit taken, "
      "shots/lap = the player's launches per lap driven\n",
      racesAll, wallAll, racesAll / std::max(wallAll, 1e-9));
  // Prints nothing unless career levels were swept.
  out << careerAll.summary();
  return status;
}

}  // namespace scenes::space
