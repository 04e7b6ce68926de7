/*
 * Steers the car from waypoint to waypoint, recomputing the input each frame from its position and
 * speed. The waypoint index only moves forward.
 */
#include "scenes/missions/missions_autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_controller.hpp"
#include "scenes/autopilot.hpp"

namespace scenes::missions {

namespace {
// Radians of heading error that ask for full lock.
constexpr float kFullLockError = 0.6f;
}  // namespace

kits::vehicle::DriverInput MissionsAutopilot::decide() {
  kits::vehicle::DriverInput in;
  engine::Transform& t = car->transform();
  // A loop, so several waypoints within reach are passed in one call.
  while (next_ < waypoints.size() && engine::distance(t.position(), waypoints[next_]) < reachDistance)
    ++next_;
  if (!waypoints.empty() && next_ >= waypoints.size()) {
    in.brake = 1;  // arrived
    return in;
  }
  if (next_ < waypoints.size()) {
    const engine::Vec3 local = t.inverseTransformPoint(waypoints[next_]);
    // A waypoint 3 to the right and 10 ahead gives atan2(3, 10) = 0.29 rad, so about 0.49 of full
    // lock.
    in.steer = std::clamp(std::atan2(local.x, local.z) / kFullLockError, -1.0f, 1.0f);
  }
  in.throttle = car->speedKmh() < cruiseSpeed ? 0.7f : 0.0f;
  return in;
}

void MissionsAutopilot::onFrame() {
  if (!car) return;
  if (autopilotOn(world()))
    car->setAutopilot(decide());
  else
    car->setAutopilot(std::nullopt);
}

}  // namespace scenes::missions
