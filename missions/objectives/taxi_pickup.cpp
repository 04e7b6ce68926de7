/*
 * Turns contacts of the passenger into the end of its walk: the manager's flags decide which tag
 * counts, and the matching Done method lowers the flag. Repeated contacts from onTriggerStay are
 * therefore harmless, as the flag is already down.
 */
#include "missions/objectives/taxi_pickup.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "missions/objectives/lvl_point_manager.hpp"

namespace missions {

void Taxi_Pickup::onCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) contact(*collision.gameObject);
}
void Taxi_Pickup::onTriggerEnter(engine::Collider& other) { contact(other.gameObject()); }
// A passenger already touching the car when it is called still gets in.
void Taxi_Pickup::onTriggerStay(engine::Collider& other) { contact(other.gameObject()); }

void Taxi_Pickup::contact(const engine::GameObject& other) {
  LVL_POINT_Manager* points = LVL_POINT_Manager::find(world());
  if (!points) return;
  // The tag is compared on the touched object itself, not on its root, so the collider's own
  // object must carry it.
  if (points->Pickup_Passanger && other.compareTag(kits::vehicle::kPlayerTag))
    points->Passenger_Pickup_Done();
  else if (points->Drop_Passanger && other.compareTag(kDropTargetTag))
    points->Passenger_Drop_Done();
}

}  // namespace missions
