#pragma once
// A trackside character on clip animations: seated ("sitting"), standing ("idle") or walking
// ("walk") to and fro along its own forward axis, turning back every 10 s of game time. Walking
// back shows as the z scale mirrored, so the figure faces the way it goes.

#include <string_view>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace car_race {

class Character_Animation : public engine::Component {
 public:
  bool Setting = false;
  bool Idle = false;
  bool Walk = false;
  /// Where the character stood at its start (world position).
  engine::Vec3 characterPos{0, 0, 0};
  bool isForward = true;
  /// The z scale it started with; walking back shows it negated.
  float Get_Scale = 1;

  static constexpr std::string_view kSittingClip = "sitting";
  static constexpr std::string_view kIdleClip = "idle";
  static constexpr std::string_view kWalkClip = "walk";
  /// Walking speed (units per second of game time) and the time between turns (seconds).
  static constexpr float kWalkSpeed = 1.5f;
  static constexpr float kTurnSeconds = 10;

  void onStart() override;
  void onFrame() override;
};

}  // namespace car_race
