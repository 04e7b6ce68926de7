#pragma once
// The demo autopilot of the missions car: while the app-wide autopilot switch is on it drives
// the car's VehicleController; while the switch is off the player drives.
//
// In a level it follows the track's lane toward the live objective (the open parking zone, the
// next checkpoint, the gate that opens the final point), approaches a zone slowly and stops with
// all four wheels inside, holds still through the parking countdown and the passenger's walk,
// stands while a dialog or an end screen is up, and reverses out when it is stuck. Without a
// track it drives through its own waypoints (or straight ahead) and stops at the last.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace kits::vehicle {
class VehicleController;
struct DriverInput;
}  // namespace kits::vehicle

namespace missions {
class CheckPoint_Sequence;
class LVL_Complete_CHK;
class LVL_POINT_Manager;
class OpenFinalPoint;
class Move_Hammer;
}  // namespace missions

namespace scenes::missions {

class MissionsRoute;

class MissionsAutopilot : public engine::Component {
 public:
  engine::Ref<kits::vehicle::VehicleController> car;
  /// World positions to drive through, in order (used where no track is shown).
  std::vector<engine::Vec3> waypoints;
  /// Km/h it keeps to on the open lane.
  float cruiseSpeed = 40;
  /// Km/h it slows to while closing on a parking zone.
  float approachSpeed = 20;
  /// A waypoint counts as reached within this many metres.
  float reachDistance = 4;
  /// Seconds without moving, while it wants to, before it backs out; and how long it backs.
  float stuckSeconds = 1.5f;
  float reverseSeconds = 1.5f;

  void onFrame() override;

  /// The next waypoint index (waypoints.size() once the last is reached).
  std::size_t nextWaypoint() const { return next_; }
  /// What the autopilot asks of the car where it stands.
  kits::vehicle::DriverInput decide();
  /// Times it has backed out of being stuck.
  int reversals() const { return reversals_; }

 private:
  struct Target {
    engine::Vec3 position{0, 0, 0};
    bool stop = false;  // a parking zone to stop in, else a gate to drive through
    bool hold = false;  // stand still where it is
    const ::missions::LVL_Complete_CHK* zone = nullptr;
  };
  kits::vehicle::DriverInput followWaypoints();
  kits::vehicle::DriverInput drive(const MissionsRoute& route);
  bool findTrack();
  Target liveObjective();
  float steerToward(const engine::Vec3& point) const;

  std::size_t next_ = 0;
  // The shown track's parts, found once it is shown.
  engine::Ref<MissionsRoute> route_;
  // (along_, progressMark_ are reset with the track.)
  engine::Ref<::missions::LVL_POINT_Manager> points_;
  engine::Ref<::missions::CheckPoint_Sequence> checkpoints_;
  std::vector<engine::Ref<::missions::LVL_Complete_CHK>> zones_;
  std::vector<engine::Ref<::missions::OpenFinalPoint>> gates_;
  // Swinging hammers over the lane: the pivot and its head.
  struct Hammer {
    engine::Ref<::missions::Move_Hammer> pivot;
    engine::Ref<engine::GameObject> head;
  };
  std::vector<Hammer> hammers_;
  /// Metres ahead (negative: just behind) of a hammer on the lane whose head is in the way now.
  std::optional<float> hammerInTheWay(const MissionsRoute& route) const;
  float along_ = 0;  // metres down the lane the car has come
  float stuckFor_ = 0;
  float upsideFor_ = 0;
  int stuckHere_ = 0;       // times backed out since it last made headway
  float progressMark_ = 0;  // metres down the lane when it last made headway
  double reverseUntil_ = -1;
  int reversals_ = 0;
};

}  // namespace scenes::missions
