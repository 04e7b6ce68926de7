#pragma once
// Scene content on a track's root: the lane of the track as a polyline, for the demo autopilot
// to drive along toward the live objective.

#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace scenes::missions {

class MissionsRoute : public engine::Component {
 public:
  /// Corners in world space, from the start.
  std::vector<engine::Vec3> points;

  float length() const;
  /// The point `along` metres from the start (clamped to the ends).
  engine::Vec3 pointAt(float along) const;
  /// Unit direction of the lane at `along`.
  engine::Vec3 directionAt(float along) const;
  /// Metres along the route of the route's point nearest to `p` (height ignored), searched
  /// within [from, to].
  float nearestAlong(const engine::Vec3& p, float from = 0, float to = 1e9f) const;
};

}  // namespace scenes::missions
