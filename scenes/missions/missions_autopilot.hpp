#pragma once
// The demo autopilot of the missions car: while the app-wide autopilot switch is on it drives
// the car's VehicleController along its waypoints (or straight ahead when it has none), easing
// off above its cruising speed and stopping at the last waypoint; while the switch is off the
// player drives.

#include <cstddef>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace kits::vehicle {
class VehicleController;
struct DriverInput;
}  // namespace kits::vehicle

namespace scenes::missions {

class MissionsAutopilot : public engine::Component {
 public:
  engine::Ref<kits::vehicle::VehicleController> car;
  /// World positions to drive through, in order.
  std::vector<engine::Vec3> waypoints;
  /// Km/h it keeps to.
  float cruiseSpeed = 40;
  /// A waypoint counts as reached within this many metres.
  float reachDistance = 4;

  void onFrame() override;

  /// The next waypoint index (waypoints.size() once the last is reached).
  std::size_t nextWaypoint() const { return next_; }
  /// What the autopilot asks of the car where it stands.
  kits::vehicle::DriverInput decide();

 private:
  std::size_t next_ = 0;
};

}  // namespace scenes::missions
