#include "scenes/missions/hud_pedal.hpp"

namespace scenes::missions {

void HudPedal::onPointerDown() {
  down_ = true;
  if (target) target->call(operation, true);
}

void HudPedal::onPointerUp() {
  down_ = false;
  if (target) target->call(operation, false);
}

// A control hidden while held (a dialog opens over it) must not leave the pedal pressed.
void HudPedal::onDisable() {
  if (down_) onPointerUp();
}

}  // namespace scenes::missions
