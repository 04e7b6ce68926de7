#pragma once
// The object the skyline scrolls with: moves along x at 5 units per second of game time and
// publishes its x position as the distance travelled.

#include "engine/component.hpp"

namespace engine {
class World;
}

namespace hover_race {

class Runner : public engine::Component {
 public:
  float speed = 5;

  /// The runner's last published x position (class-wide, 0 until a runner moves).
  static float distanceTraveled(engine::World& world);

  void onFrame() override;
};

}  // namespace hover_race
