/*
 * Looks the target up anew each frame, so no pointer can go stale; without one the arrow keeps its
 * rotation.
 */
#include "missions/objectives/arrow_look_target.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace missions {

void Arrow_Look_Target::onFrame() {
  if (engine::GameObject* target = world().findWithTag(kTargetTag)) transform().lookAt(target->transform());
}

}  // namespace missions
