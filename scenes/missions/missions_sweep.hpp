#pragma once
// The missions sweep: many seeded runs of the level scene's ten levels, driven headless by the
// demo autopilot, summed up one row per level (`tridrive sweep --scene PlayArea_Final --level N`
// or `--all`).

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

namespace engine {
class PrefStore;
}

namespace scenes::missions {

struct MissionsSweepOptions {
  std::vector<int> levels;  // levels to sweep; empty with `all` for every level
  bool all = false;
  int runs = 50;
  std::uint64_t firstSeed = 1;
  int jobs = 1;                              // runs at once, one world per thread
  std::optional<std::filesystem::path> csv;  // one row per run, in level and seed order
};

enum class MissionOutcome { Completed, Failed, Stalled };

/// One seeded run of a level.
struct MissionRun {
  int level = 0;
  std::uint64_t seed = 0;
  MissionOutcome outcome = MissionOutcome::Stalled;
  /// Seconds left on the level's timer when the level was completed (0 once it ran out).
  float timeLeft = 0;
  /// Hits taken, and coins picked up or drifted in the level.
  int hits = 0;
  int coins = 0;
  /// The completion reward paid.
  int reward = 0;
  /// Game seconds from the scene's opening to the end screen.
  double gameSeconds = 0;
  /// A digest of the run's end state: equal for equal runs.
  std::uint64_t digest = 0;
};

/// The set-up a run of level `level` starts from: that level, the first car, the steering wheel.
void prepareMissionRun(engine::PrefStore& prefs, int level);

/// Runs level `level` with `seed` in a fresh world of its own. The autopilot takes the wheel
/// after a seeded wait of up to ten seconds, so the obstacles' swings meet the car at other
/// moments from seed to seed.
MissionRun runMission(int level, std::uint64_t seed);

/// Runs the sweep and prints its table; returns the exit code (0 done, 2 bad options, 1 a run
/// stalled or a seed did not replay identically). The runs of a seed come out the same whatever
/// the number of jobs.
int runMissionsSweep(const MissionsSweepOptions& options, std::ostream& out, std::ostream& err);

}  // namespace scenes::missions
