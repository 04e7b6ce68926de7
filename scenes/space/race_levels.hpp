#pragma once
// The ten hover-race levels: scene names as the hangar opens them, level numbers, track shapes,
// race formats and the AI ships' pace.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"
#include "scenes/space/centre_line.hpp"

namespace scenes::space {

struct RaceLevel {
  /// Scene name: the planet for the first level, the planet + "1" for the second.
  std::string scene;
  /// `CurrentLevel`, 1 to 10 in scene order.
  int level = 1;
  /// Index of the planet, 0 ("Marcury") to 4 ("Jupiter").
  int planet = 0;
  TrackShape shape;
  /// Seconds on the clock of a time-limit race, counted from the scene's opening (the intro
  /// included); 0 for the other races.
  float timeLeft = 0;
  /// Mean speed of the fastest AI ship, units per second along the centre line; the others run
  /// a few per cent slower (`aiPace`). It rises level by level: the first planet is the easiest.
  float aiPace = 70;
  /// Things along the lap.
  int crystals = 12;
  int diamonds = 3;
  int shieldCharges = 2;
  int nitroCharges = 2;
  int aliens = 3;
  int boostPads = 2;
  int slowPads = 1;
  int turningObstacles = 1;
  int blocks = 2;
  bool fallingRock = true;
  /// Look of the planet: track surface, walls and sky.
  engine::Color trackColor;
  engine::Color wallColor;
  engine::Color skyColor;
};

/// Laps of every hover race.
inline constexpr int kRaceLaps = 3;

/// The diamond rewards the hangar stores for each planet's two levels: 1st to 3rd place of the
/// first level, then of the second ("Reward0" to "Reward5").
inline constexpr int kPlanetRewards[5][6] = {{25, 15, 5, 30, 20, 10},
                                             {50, 30, 20, 60, 40, 30},
                                             {75, 65, 35, 90, 75, 40},
                                             {100, 80, 50, 120, 90, 60},
                                             {120, 100, 75, 130, 110, 90}};

/// Share of the pace that each AI ship gives away to the next faster one.
inline constexpr float kAiPaceLadder = 0.03f;

/// The mean pace of AI ship `index` (0 to 3, the last the fastest) on `level`.
float aiPace(const RaceLevel& level, int index);

/// The ten levels in level order.
const std::vector<RaceLevel>& raceLevels();
/// The level of a scene name, or null.
const RaceLevel* findRaceLevel(std::string_view scene);

}  // namespace scenes::space
