#pragma once
// The starting grid's camera on a pivot: it circles the grid looking at the player's car until
// the race's own camera takes over, then moves to the ending gate and, while it is still
// enabled, keeps circling there.

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace car_race {

class Zu_Orbits : public engine::Component {
 public:
  engine::Ref<engine::GameObject> startingGridCamera;
  /// Degrees per second.
  float rotationSpeed = 0.25f;
  engine::Vec3 startPos{0, 0, 0};
  engine::Vec3 endPos{0, 0, 0};
  engine::Ref<engine::GameObject> EndingGate;
  bool isStarting = true;
  engine::Ref<engine::GameObject> target;

  void onStart() override;
  void onFrame() override;

  /// After the start the pivot turns this many times faster.
  static constexpr float kAfterStartFactor = 5;
};

}  // namespace car_race
