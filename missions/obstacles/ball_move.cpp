/*
 * Hands the ball to physics on contact; later contacts set the same value again, and without a
 * rigid body nothing happens.
 */
#include "missions/obstacles/ball_move.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace missions {

void Ball_Move::onCollisionEnter(const engine::Collision& /*collision*/) {
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setIsKinematic(false);
}

}  // namespace missions
