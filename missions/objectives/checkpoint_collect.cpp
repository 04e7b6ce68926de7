/*
 * Counts a checkpoint for the run when the car's body enters it, through the state shared with
 * CheckPoint_Sequence.
 */
#include "missions/objectives/checkpoint_collect.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "missions/objectives/checkpoint_sequence.hpp"

namespace missions {

void CheckPoint_Collect::onTriggerEnter(engine::Collider& other) {
  if (!Onetime || !other.gameObject().compareTag(kits::vehicle::kBodyTag)) return;
  // Cleared first, so a further body contact cannot raise the count twice for one checkpoint.
  Onetime = false;
  world().destroy(gameObject());
  ++checkPointState(world()).CollectPoint;
}

}  // namespace missions
