/*
 * Sends solid collisions and trigger entries through the same test, so the point opens whichever
 * kind of collider is used.
 */
#include "missions/objectives/open_final_point.hpp"

#include "core/tags.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/transform.hpp"
#include "kits/vehicle/vehicle_builder.hpp"

namespace missions {

void OpenFinalPoint::onCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) contact(*collision.gameObject);
}
void OpenFinalPoint::onTriggerEnter(engine::Collider& other) { contact(other.gameObject()); }

void OpenFinalPoint::contact(engine::GameObject& other) {
  // The tag is read from the root, so a touch by a child part, such as a wheel, counts as the car.
  // Further touches only activate the point again.
  const engine::GameObject& root = other.transform().root().gameObject();
  if ((root.compareTag(kits::vehicle::kPlayerTag) || root.compareTag(core::tags::Enemy)) && finalPoint)
    finalPoint->setActive(true);
}

}  // namespace missions
