/*
 * Copies the target's world rotation each frame and leaves position alone.
 */
#include "missions/obstacles/wheel_copy.hpp"

#include "engine/game_object.hpp"

namespace missions {

void WheelCopy::onFrame() {
  if (target) transform().setRotation(target->transform().rotation());
}

}  // namespace missions
