#pragma once
// The balance sweep: many seeded races of the space game's race scenes, flown headless by the
// demo autopilot, and of the career's "Level1" on the career autopilot, summed up in a table
// (`tridrive sweep ...`).

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace scenes::space {

struct SweepOptions {
  std::vector<std::string> scenes;           // race scenes to sweep (--scene, repeatable)
  bool all = false;                          // every race scene (--all)
  int races = 200;                           // seeded races per scene (--races)
  int jobs = 1;                              // races run at once (--jobs)
  std::optional<std::string> ship;           // "Ship-1" .. "Ship-4" (--ship); else the default
  std::optional<std::filesystem::path> csv;  // one row per race (--csv)
  int shardIndex = 1;                        // run the K-th of N slices of the seeds (--shard K/N)
  int shardCount = 1;
  std::uint64_t firstSeed = 1;  // seeds are firstSeed .. firstSeed + races - 1
};

/// How the player's race of one sweep race ended.
enum class SweepOutcome { Finished, TimedOut, Crashed, Eliminated, Stalled };

/// One seeded race of the sweep, flown by the demo autopilot.
struct SweepRace {
  std::string scene;
  std::uint64_t seed = 0;
  std::string ship;
  SweepOutcome outcome = SweepOutcome::Stalled;
  /// The player's place on the scoreboard (1 to 5) when finished, else 0.
  int place = 0;
  /// The player's race time when finished, else 0 (seconds of game time).
  float playerTime = 0;
  /// Finish times of the four AI ships in ship order; 0 for one that did not finish.
  std::vector<float> aiTimes;
  /// Racers knocked out in an elimination race.
  int eliminations = 0;
  /// Seconds of game time from the scene's opening until the race was done.
  double gameSeconds = 0;
  /// A digest of the race's end state (times, places, ship poses): equal for equal races.
  std::uint64_t digest = 0;

  // --- career levels only ----------------------------------------------------------------------
  bool career = false;
  /// The opponents' difficulty.
  std::string difficulty;
  /// The longest stretch any opponent was stuck (seconds), its stuck recoveries (reverses),
  /// respawns, contacts with the player's car, and opponents that neither finished nor were out.
  float longestStuck = 0;
  int reverses = 0;
  int respawns = 0;
  int contacts = 0;
  int unfinished = 0;
};

/// Runs one race of `scene` with `seed` in a fresh world of its own (safe to call on several
/// threads at once). The scene must be a race scene and the ship one the hangar sells (a
/// career level ignores the ship).
SweepRace runSweepRace(const std::string& scene, std::uint64_t seed, const std::string& ship);

/// Runs the sweep and prints its table to `out`; returns the process exit code (0 done, 2 bad
/// options, 1 a race failed to run).
int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err);

}  // namespace scenes::space
