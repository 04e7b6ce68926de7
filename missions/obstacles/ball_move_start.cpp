#include "missions/obstacles/ball_move_start.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace missions {

void Ball_Move_Start::onCollisionEnter(const engine::Collision& /*collision*/) { release(); }
// Our release blocks are triggers across the lane, so the car drives through them.
void Ball_Move_Start::onTriggerEnter(engine::Collider& /*other*/) { release(); }

void Ball_Move_Start::release() {
  if (Ball.empty() || !Ball.front()) return;
  for (auto& ball : Ball)
    if (ball)
      if (auto* body = ball->getComponent<engine::Rigidbody>()) body->setIsKinematic(false);
}

}  // namespace missions
