/*
 * Fills the nitro of the player's car and removes the pick-up; other cars drive through it without
 * effect.
 */
#include "car_race/track/weapon_collect_on_track.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/world.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

void Weapon_Collect_OnTrack::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& root = other.transform().root().gameObject();
  if (!root.compareTag(kits::racing::tags::Player)) return;
  // A player root without a car controller still uses up the pick-up.
  if (auto* car = root.getComponent<kits::racing::CarController>()) car->nitroCapacity = 1;
  world().destroy(gameObject());
}

}  // namespace car_race
