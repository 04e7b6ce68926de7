#pragma once
// Balls that wait until touched: `Ball_Move` lets its own rigid body fall and roll on any
// collision; `Ball_Move_Start` (a trigger block before them) releases every ball of its list on
// any collision, when the list's first entry exists.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class Ball_Move : public engine::Component {
 public:
  void onCollisionEnter(const engine::Collision& collision) override;
};

class Ball_Move_Start : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Ball;

  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

  void release();
};

}  // namespace missions
