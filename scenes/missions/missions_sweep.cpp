/*
 * Plays the missions levels headless over a range of seeds and reports how they end. Each run gets
 * a world of its own, is stepped frame by frame until the level is decided or its time is up, and
 * is boiled down to a record with a digest. The sweep checks its options, spreads a level's seeds
 * over threads, then prints one row per level from the finished records. It plays each level's
 * first seed once more and compares digests, which catches any loss of determinism.
 */
#include "scenes/missions/missions_sweep.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <numeric>
#include <ostream>
#include <thread>

#include "core/scene_names.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "missions/level/level_state.hpp"
#include "missions/level/over_collision.hpp"
#include "missions/level/play_area.hpp"
#include "missions/missions_keys.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/common/run_digest.hpp"
#include "scenes/scenes.hpp"

namespace scenes::missions {

namespace {

namespace keys = ::missions::keys;

// A run neither won nor lost after this much game time beyond the level's limit has stalled.
constexpr double kStallMargin = 200;
// The completion sequence shows its screen 3.1 s after the level is won; the run ends then.
constexpr double kEndScreenWait = 4;
// The autopilot takes the wheel after a seeded wait of up to this long (game seconds): longer
// than the obstacles' cycles, so the car meets them at every phase across the seeds.
constexpr double kLongestWait = 10;

// With no default case, compilers can warn when an outcome is added without a name here. The words
// go into the CSV as well as the printed list.
const char* outcomeName(MissionOutcome o) {
  switch (o) {
    case MissionOutcome::Completed:
      return "completed";
    case MissionOutcome::Failed:
      return "failed";
    case MissionOutcome::Stalled:
      return "stalled";
  }
  return "?";
}

// An empty list gives 0 instead of dividing by zero, which happens when no run of a level was
// completed.
double mean(const std::vector<double>& v) {
  return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

int hitsTaken(engine::World& world) {
  int hits = 0;
  for (auto* obstacle : world.findObjectsOfType<::missions::Over_Collision>(true)) hits += obstacle->hits();
  return hits;
}

}  // namespace

void prepareMissionRun(engine::PrefStore& prefs, int level) {
  prefs.setInt(keys::LVL_NO, level);
  prefs.setInt(keys::SELECTED_CAR_INDEX, 1);
  prefs.setInt(keys::CONTROL_NO, 3);
}

MissionRun runMission(int level, std::uint64_t seed) {
  MissionRun run;
  run.level = level;
  run.seed = seed;
  engine::World world({.dataDir = {}, .seed = seed});
  world.setSeed(seed);
  registerAll(world);
  engine::PrefStore& prefs = world.prefs();
  // Written before the scene is loaded, so that the scene is built for this level and car.
  prepareMissionRun(prefs, level);
  // A scene that fails to load returns the record as it stands: outcome Stalled, digest 0. The
  // sweep then counts it as a stall and exits with 1.
  if (!world.loadSceneNow(core::scene_names::MissionsPlay)) return run;
  // Drawn from the world's seeded generator, so one seed always gives the same wait. Another draw
  // placed before this one would change the wait for every seed.
  const double takeOver = kLongestWait * world.random().value();
  // A level with a 100 s limit, for example, is given up at 300 s of game time.
  const double stallAt = ::missions::PlayArea::timeLimit(level) + kStallMargin;

  const int goldBefore = prefs.getInt(keys::CURRENT_GOLD);
  double endedAt = -1;
  while (world.time().timePrecise() < stallAt) {
    if (!autopilotOn(world) && world.time().timePrecise() >= takeOver) setAutopilot(world, true);
    world.runFrame();
    const ::missions::LevelState& state = ::missions::levelState(world);
    // The test on endedAt latches the first frame on which the level is decided; later frames
    // cannot move the end time or the hit count.
    if (endedAt < 0 && (state.CHK_LEVEL_Complete == 1 || state.CHK_GameOver == 1)) {
      endedAt = world.time().timePrecise();
      run.hits = hitsTaken(world);  // the hits that decided it, not the end screen's bumps
    }
    // Keeps stepping for 4 s after the end, past the 3.1 s at which the completion screen appears.
    // Coins, reward, gold and digest are read only after this wait.
    if (endedAt >= 0 && world.time().timePrecise() - endedAt > kEndScreenWait) break;
  }
  run.gameSeconds = world.time().timePrecise();
  const ::missions::LevelState& state = ::missions::levelState(world);
  // Completion is tested first, so it wins if both flags are set. With neither set, the record
  // keeps its initial Stalled.
  if (state.CHK_LEVEL_Complete == 1)
    run.outcome = MissionOutcome::Completed;
  else if (state.CHK_GameOver == 1)
    run.outcome = MissionOutcome::Failed;
  run.timeLeft = std::max(state.timeLeft, 0.0f);
  // A stalled run never reached the latch above, so its hits are counted here.
  if (endedAt < 0) run.hits = hitsTaken(world);
  run.coins = prefs.getInt(keys::GamePlayDrift_Coin);
  run.reward = run.outcome == MissionOutcome::Completed ? state.Total_LVL_Coin : 0;

  // Mixes in the frame count and the car's final position besides the results, so two runs that
  // end with equal scores but drove differently still differ. Gold enters as the change over the
  // run, not as a total.
  RunDigest digest;
  digest.add(static_cast<std::uint64_t>(run.outcome));
  digest.add(run.timeLeft);
  digest.add(static_cast<std::uint64_t>(run.hits));
  digest.add(static_cast<std::uint64_t>(run.coins));
  digest.add(static_cast<std::uint64_t>(prefs.getInt(keys::CURRENT_GOLD) - goldBefore));
  digest.add(static_cast<std::uint64_t>(world.time().frameCount()));
  if (engine::GameObject* car = world.findWithTag(kits::vehicle::kPlayerTag))
    digest.add(car->transform().position());
  run.digest = digest.h;
  return run;
}

int runMissionsSweep(const MissionsSweepOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<int> levels = options.levels;
  // Sweeping all levels replaces any levels named in the options.
  if (options.all) {
    levels.clear();
    for (int n = 1; n <= ::missions::kLevelCount; ++n) levels.push_back(n);
  }
  if (levels.empty()) {
    err << "tridrive sweep: name a missions level (--level N) or sweep them all (--all)\n";
    return 2;
  }
  // Every level is checked before the first run, so a bad one in the list stops the sweep before
  // any output.
  for (int n : levels) {
    if (n < 1 || n > ::missions::kLevelCount) {
      err << fmt::format("tridrive sweep: level {} is not a missions level (1 to {})\n", n,
                         ::missions::kLevelCount);
      return 2;
    }
  }
  if (options.runs < 1 || options.jobs < 1) {
    err << "tridrive sweep: --races and --jobs take a whole number of at least 1\n";
    return 2;
  }
  std::ofstream csv;
  if (options.csv) {
    // Opened before any run, so a path that cannot be written fails at once instead of after the
    // work. An existing file is overwritten.
    csv.open(*options.csv);
    if (!csv) {
      err << "tridrive sweep: cannot write " << options.csv->string() << "\n";
      return 2;
    }
    csv << "level,seed,outcome,time_left,hits,coins,reward,game_seconds,digest\n";
  }

  const std::uint64_t from = options.firstSeed;
  // The range includes both ends: 50 runs from seed 1 end at seed 50.
  const std::uint64_t to = from + static_cast<std::uint64_t>(options.runs) - 1;
  const auto count = static_cast<std::size_t>(options.runs);
  const int jobs = std::min(options.jobs, options.runs);
  out << fmt::format(
      "Missions sweep: {} runs a level (seeds {} to {}), car 1, the demo autopilot, {} at once\n",
      options.runs, from, to, jobs);
  out << fmt::format("{:<6} {:>5} {:>6} {:>6} {:>5} {:>9} {:>8} {:>6} {:>7} {:>8} {:>7}\n", "level", "runs",
                     "done", "failed", "stall", "time left", "min left", "hits", "coins", "reward", "wall s");
  int status = 0;
  for (int level : levels) {
    const auto start = std::chrono::steady_clock::now();
    // One world per thread at a time: the worlds share no mutable state (shared instances are
    // per world), so each seed's run comes out the same whatever the job count.
    std::vector<MissionRun> runs(count);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      // The atomic counter gives each index to exactly one thread, and each thread writes only the
      // slots it took, so the vector needs no lock as long as it is not resized. Slot i holds seed
      // from + i, which keeps the output in seed order whichever run finishes first.
      for (std::size_t i = next++; i < count; i = next++) runs[i] = runMission(level, from + i);
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 4 jobs mean 3 extra threads.
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    // All threads must be joined before the results are read below.
    for (std::thread& t : threads) t.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int done = 0, failed = 0, stalled = 0;
    std::vector<double> left, hits, coins, rewards;
    double minLeft = 1e9;
    for (const MissionRun& r : runs) {
      if (csv)
        csv << fmt::format("{},{},{},{:.3f},{},{},{},{:.3f},{:016x}\n", r.level, r.seed,
                           outcomeName(r.outcome), r.timeLeft, r.hits, r.coins, r.reward, r.gameSeconds,
                           r.digest);
      done += r.outcome == MissionOutcome::Completed;
      failed += r.outcome == MissionOutcome::Failed;
      stalled += r.outcome == MissionOutcome::Stalled;
      hits.push_back(r.hits);
      coins.push_back(r.coins);
      // Time left and reward are gathered from completed runs only; hits and coins above come from
      // every run.
      if (r.outcome == MissionOutcome::Completed) {
        left.push_back(r.timeLeft);
        rewards.push_back(r.reward);
        minLeft = std::min(minLeft, static_cast<double>(r.timeLeft));
      }
    }
    const auto pct = [&](int n) {
      return fmt::format("{:.0f}%", 100.0 * n / static_cast<double>(runs.size()));
    };
    out << fmt::format(
        "{:<6} {:>5} {:>6} {:>6} {:>5} {:>9.1f} {:>8.1f} {:>6.2f} {:>7.2f} {:>8.0f} {:>7.2f}\n", level,
        runs.size(), pct(done), pct(failed), stalled, mean(left), done ? minLeft : 0.0, mean(hits),
        mean(coins), mean(rewards), wall);
    for (const MissionRun& r : runs)
      if (r.outcome != MissionOutcome::Completed)
        out << fmt::format("  level {} seed {}: {} after {:.1f} s, {} hits\n", level, r.seed,
                           outcomeName(r.outcome), r.gameSeconds, r.hits);
    // Only stalls count against the exit code. A failed run is an ordinary result and leaves it at
    // 0.
    if (stalled > 0) status = 1;
    // Replayed alone on the calling thread, after the wall time was taken, so it does not add to
    // the printed figure.
    const MissionRun again = runMission(level, from);
    if (again.digest != runs.front().digest) {
      err << fmt::format(
          "tridrive sweep: level {} seed {} did not replay identically ({:016x} then {:016x})\n", level, from,
          runs.front().digest, again.digest);
      status = 1;
    }
  }
  out << "done = completed (time left and reward over completed runs, mean), hits and coins per run (mean)\n";
  return status;
}

}  // namespace scenes::missions
