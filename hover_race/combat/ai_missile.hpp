#pragma once
// An enemy missile supplied by the scene: pushed along its nose, gone after 3 s or at the first
// trigger it enters.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Rigidbody;
}

namespace hover_race {

class AiMissile : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> rb;

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;

  static constexpr float kLifeSeconds = 3;
};

}  // namespace hover_race
