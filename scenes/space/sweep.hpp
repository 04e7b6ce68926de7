#pragma once
// The balance sweep: many seeded races of the space game's race scenes, flown headless by the
// demo autopilot, summed up in a table (`tridrive sweep ...`).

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
  std::uint64_t firstSeed = 1;               // seeds are firstSeed .. firstSeed + races - 1
};

/// Runs the sweep and prints its table to `out`; returns the process exit code (0 done, 2 bad
/// options, 1 a race failed to run).
int runSweep(const SweepOptions& options, std::ostream& out, std::ostream& err);

}  // namespace scenes::space
