#pragma once
// On the passenger figure: while it walks to the car, touching the car ("Player") puts it in;
// while it walks from the drop point, reaching its target ("DROP_TARGET") ends the walk.

#include "engine/component.hpp"

namespace missions {

class Taxi_Pickup : public engine::Component {
 public:
  static constexpr const char* kDropTargetTag = "DROP_TARGET";

  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;

 private:
  void contact(const engine::GameObject& other);
};

}  // namespace missions
