#pragma once
// The player's missile: speeds up along its nose every frame until it hits something.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Rigidbody;
}

namespace hover_race {

class MissileManage : public engine::Component {
 public:
  /// Velocity added along the nose every frame (scene).
  float speed = 1;
  engine::Ref<engine::Rigidbody> rb;

  void onStart() override;
  void onFrame() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

  static constexpr float kTriggerLifeSeconds = 1;
};

}  // namespace hover_race
