#pragma once
// Reveals the level's final point when a car (an object whose root is tagged "Player" or
// "Enemy") touches it.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class OpenFinalPoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> finalPoint;

  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void contact(engine::GameObject& other);
};

}  // namespace missions
