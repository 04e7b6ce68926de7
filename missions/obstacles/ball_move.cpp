#include "missions/obstacles/ball_move.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace missions {

void Ball_Move::onCollisionEnter(const engine::Collision& /*collision*/) {
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setIsKinematic(false);
}

void Ball_Move_Start::onCollisionEnter(const engine::Collision& /*collision*/) { release(); }
// The release block is a trigger in our tracks, so the car drives through it.
void Ball_Move_Start::onTriggerEnter(engine::Collider& /*other*/) { release(); }

void Ball_Move_Start::release() {
  if (Ball.empty() || !Ball.front()) return;
  for (auto& ball : Ball)
    if (ball)
      if (auto* body = ball->getComponent<engine::Rigidbody>()) body->setIsKinematic(false);
}

}  // namespace missions
