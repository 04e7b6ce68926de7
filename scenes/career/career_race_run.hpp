#pragma once
// One whole career race, headless and seeded: the career's first-run record, the player's car
// on the career autopilot against the opponents, from the scene load until the race interface
// has recorded the result. The balance sweep and the golden determinism test run it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scenes::career {

struct CareerRaceRun {
  /// The race interface recorded a result before the time ran out.
  bool finished = false;
  /// The player's rank when the race was done (1 first).
  int place = 0;
  /// The player's race time (seconds of game time), 0 when not finished.
  float playerTime = 0;
  /// Each opponent's race time in spawning order; 0 for one still racing.
  std::vector<float> opponentTimes;
  /// Seconds of game time from the scene's opening until the race was done.
  double gameSeconds = 0;
  /// A digest of the end state (every racer's pose, times, ranks, the frame count).
  std::uint64_t digest = 0;
};

/// The career race scenes a run can open from the first-run record ("Level1").
bool isCareerRunScene(std::string_view scene);

/// Runs one race in a fresh world of its own; safe to call on several threads at once.
CareerRaceRun runCareerRace(const std::string& scene, std::uint64_t seed);

}  // namespace scenes::career
