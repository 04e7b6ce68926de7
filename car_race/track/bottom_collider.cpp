/*
 * Turns both trigger and collision contacts into a respawn of the car's root object, choosing the
 * route by tag and driver.
 */
#include "car_race/track/bottom_collider.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_driver.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

void bottomCollider::catchCar(engine::GameObject& root) {
  auto* race = world().instance<kits::racing::RaceManager>();
  // Collisions arrive here without a tag check, so requiring racer statistics is what keeps other
  // objects from being respawned.
  if (!race || !root.getComponent<kits::racing::RacerStatistics>()) return;
  if (root.compareTag(kits::racing::tags::Player)) {
    race->RespawnPlayer();
  } else if (kits::racing::RacerDriver* driver = kits::racing::findDriver(root)) {
    driver->RespawnRacer();
  } else {
    // A racer that is neither the player nor has a driver is handed to the race manager.
    race->RespawnRacer(root);
  }
}

void bottomCollider::onTriggerEnter(engine::Collider& other) {
  // The collider may sit on a child part, while the tag and racer components are read from the
  // root.
  engine::GameObject& root = other.transform().root().gameObject();
  if (root.compareTag(kits::racing::tags::Player) || root.compareTag(kits::racing::tags::Opponent))
    catchCar(root);
}

void bottomCollider::onCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) catchCar(collision.gameObject->transform().root().gameObject());
}

}  // namespace car_race
