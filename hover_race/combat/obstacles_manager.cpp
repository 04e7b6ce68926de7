/*
 * Scales the turn by frame time, so a full turn takes 360 s at any frame rate.
 */
#include "hover_race/combat/obstacles_manager.hpp"

#include "engine/math.hpp"
#include "engine/world.hpp"

namespace hover_race {

void ObstaclesManager::onFrame() {
  transform().rotate(engine::kRight, world().time().deltaTime(), engine::Space::Self);
}

}  // namespace hover_race
