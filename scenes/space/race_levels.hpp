#pragma once
// The ten hover-race levels: scene names as the hangar opens them, level numbers, track shapes,
// race formats and the AI ships' speeds.

#include <array>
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
  /// Cruising speeds of the four AI ships, units per second.
  std::array<float, 4> aiSpeeds{};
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

/// The ten levels in level order.
const std::vector<RaceLevel>& raceLevels();
/// The level of a scene name, or null.
const RaceLevel* findRaceLevel(std::string_view scene);

}  // namespace scenes::space
