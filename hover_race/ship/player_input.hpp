#pragma once
// Turns the named input axes into the throttle, steering and brake the hover physics reads, and
// reports the player's waypoint progress to the race order once a second.

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace hover_race {

class ShipUI;

class PlayerInput : public engine::Component {
 public:
  std::string verticalAxisName = "Vertical";
  std::string horizontalAxisName = "Horizontal";
  std::string brakingKey = "Brake";
  /// Throttle and steering in [-1, 1], read by VehicleMovement.
  float thruster = 0;
  float rudder = 0;
  bool isBraking = false;
  /// The player's speed and lap labels, handed to the race controller (scene).
  engine::Ref<ShipUI> shipUI;
  /// Waypoint index reached in each lap (numberOfLaps + 1 entries, made at the start signal).
  std::vector<int> rank;

  /// The player's progress report to the race order.
  void GetRank();

  void onStart() override;
  void onFrame() override;

 private:
  engine::Sequence reportProgress();
};

}  // namespace hover_race
