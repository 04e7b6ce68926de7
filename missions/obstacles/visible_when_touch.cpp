/*
 * Swaps a whole object for its broken version on a collision, telling the car from other things by
 * the tag on the colliding object.
 */
#include "missions/obstacles/visible_when_touch.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "kits/vehicle/vehicle_builder.hpp"

namespace missions {

void VisibleWhenTouch::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag(kits::vehicle::kPlayerTag)) return;
  if (destroyObj) destroyObj->setActive(true);
  // Only components are switched off, so the object itself stays active.
  if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
  // With the shape off, the hidden object no longer blocks the car.
  if (auto* shape = gameObject().getComponent<engine::MeshCollider>()) shape->setEnabled(false);
  // Our breakables are boxes; the same rule holds for their box collider.
  if (auto* shape = gameObject().getComponent<engine::BoxCollider>()) shape->setEnabled(false);
}

}  // namespace missions
