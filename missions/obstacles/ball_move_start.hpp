#pragma once
// The block before a row of balls: on any contact it releases every ball of its list (their
// rigid bodies stop being kinematic), when the list's first entry exists.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class Ball_Move_Start : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Ball;

  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

  void release();
};

}  // namespace missions
