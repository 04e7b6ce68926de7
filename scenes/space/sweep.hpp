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

/// One hangar upgrade given to the player's ship for the sweep: a stat as the hangar spells it
/// ("speed", "handling", "acceleration", "armor", "firemachinegun") and its level, 0 to 3.
struct SweepUpgrade {
  std::string stat;
  int level = 0;
};

struct SweepOptions {
  std::vector<std::string> scenes;           // race scenes to sweep (--scene, repeatable)
  bool all = false;                          // every race scene (--all)
  int races = 200;                           // seeded races per scene (--races)
  int jobs = 1;                              // races run at once (--jobs)
  std::optional<std::string> ship;           // "Ship-1" .. "Ship-4" (--ship); else the default
  std::optional<std::filesystem::path> csv;  // one row per race (--csv)
  int shardIndex = 1;                        // run the K-th of N slices of the seeds (--shard K/N)
  int shardCount = 1;
  std::uint64_t firstSeed = 1;        // seeds are firstSeed .. firstSeed + races - 1
  std::vector<std::string> upgrades;  // "STAT=N" each, the player's ship's upgrades (--upgrade)
  std::vector<int> levels;            // with the missions level scene: its levels (--level, repeatable)
  /// Career levels: the opponents' difficulty, "Easy", "Meduim" or "Hard" (--difficulty), handed
  /// to the racing kit as the career menu hands it; else each level's own from the record.
  std::optional<std::string> difficulty;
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
  /// The player's fastest lap when finished, else 0 (seconds of game time).
  float bestLap = 0;
  /// Laps the player completed, missiles it launched, hits it took and the hull they took off.
  int playerLaps = 0;
  int shotsFired = 0;
  int hitsTaken = 0;
  int damageTaken = 0;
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
/// `upgrades` are stored for the ship before the race, as the hangar stores them.
/// `difficulty` (a career level's opponents' difficulty) names one of "Easy", "Meduim", "Hard",
/// or is empty for the level's own.
SweepRace runSweepRace(const std::string& scene, std::uint64_t seed, const std::string& ship,
                       const std::vector<SweepUpgrade>& upgrades = {}, const std::string& difficulty = {});

/// Reads "STAT=N" (N 0 to 3, STAT one the hangar upgrades); nullopt when it is not one.
std::optional<SweepUpgrade> parseSweepUpgrade(const std::string& text);

/// Runs the sweep and prints its table to `out` (the missions level scene goes to its own
/// sweep, one row per level); returns the process exit code (0 done, 2 bad
/// options, 1 a race failed to run).
int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err);

}  // namespace scenes::space
