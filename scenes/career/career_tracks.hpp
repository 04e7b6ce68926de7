#pragma once
// The fifteen career tracks ("Level1" to "Level15"): a closed centre line each (the space game's
// polar track shapes), sized so that one lap at a good racing pace takes about three quarters of
// the level's first-run time limit, with bends no tighter than a car can take at speed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"
#include "scenes/space/centre_line.hpp"

namespace scenes::career {

struct CareerTrack {
  std::string scene;  // "Level" + number
  int number = 1;     // 1 to 15
  space::TrackShape shape;
  /// Length of one lap, metres (the centre line's, after sizing).
  float length = 0;
  engine::Color trackColor;
  engine::Color wallColor;
  engine::Color skyColor;
};

/// Metres of centre line per second of the level's first-run time limit.
inline constexpr float kMetresPerLimitSecond = 22;
/// The tightest bend on any track: its turning radius in metres.
inline constexpr float kTightestBend = 60;

const std::vector<CareerTrack>& careerTracks();
const CareerTrack* findCareerTrack(std::string_view scene);

}  // namespace scenes::career
