/*
 * Destroys an object tagged Alien when its collider enters the trigger, and ignores other tags.
 */
#include "hover_race/combat/starting_point_check.hpp"

#include "core/tags.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"

namespace hover_race {

void StartingPointCheck::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag(core::tags::Alien)) destroy(other.gameObject());
}

}  // namespace hover_race
