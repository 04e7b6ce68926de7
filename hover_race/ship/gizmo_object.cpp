/*
 * Casts a ray ahead each frame and compares the object it meets with the ship's lasNode. While the
 * two match, the ship's rotation is set from this child's and the wrongSide object is shown; on
 * other frames that object is hidden.
 */
#include "hover_race/ship/gizmo_object.hpp"

#include "engine/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/ship/vehicle_movement.hpp"

namespace hover_race {

void GizmoObject::onStart() { target = engine::Ref<engine::GameObject>(gameObject().parent()); }

void GizmoObject::onFrame() {
  const auto ray = world().physics().raycast(transform().position(), transform().forward(), range,
                                             engine::kDefaultRaycastLayers);
  hit = ray && ray->collider ? engine::Ref<engine::GameObject>(ray->collider->gameObject()) : nullptr;
  const VehicleMovement* ship = target ? target->getComponent<VehicleMovement>() : nullptr;
  // Both are checked for being set first, so a miss with no marker recorded does not count as a
  // match.
  const bool wrongWay = hit && ship && ship->lasNode && hit == ship->lasNode;
  if (wrongWay) target->transform().setRotation(engine::inverse(transform().rotation()));
  if (GameManager* gm = world().instance<GameManager>(); gm && gm->wrongSide)
    gm->wrongSide->setActive(wrongWay);
}

}  // namespace hover_race
