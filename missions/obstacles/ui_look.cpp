/*
 * Points its object at the target each frame, if one is set.
 */
#include "missions/obstacles/ui_look.hpp"

#include "engine/game_object.hpp"

namespace missions {

void UILook::onFrame() {
  if (target) transform().lookAt(target->transform());
}

}  // namespace missions
