/*
 * Releases the pole from its kinematic state when the root of whatever touched it is tagged as
 * player or opponent. Collisions and triggers share the same test in knocked.
 */
#include "car_race/track/poll_detection.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

void PollDetection::knocked(engine::GameObject& root) {
  if (!root.compareTag(kits::racing::tags::Player) && !root.compareTag(kits::racing::tags::Opponent)) return;
  // Once released the body is no longer kinematic, so later touches change nothing.
  if (auto* body = gameObject().getComponent<engine::Rigidbody>(); body && body->isKinematic())
    body->setIsKinematic(false);
}

void PollDetection::onCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) knocked(collision.gameObject->transform().root().gameObject());
}

void PollDetection::onTriggerEnter(engine::Collider& other) {
  knocked(other.transform().root().gameObject());
}

}  // namespace car_race
