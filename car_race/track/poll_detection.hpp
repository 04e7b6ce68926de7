#pragma once
// A trackside pole: kinematic until a racer's car touches it, then it falls under physics.

#include "engine/component.hpp"

namespace car_race {

class PollDetection : public engine::Component {
 public:
  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void knocked(engine::GameObject& root);
};

}  // namespace car_race
