/*
 * Applies a panel change in a fixed order: off first, then on, so an object or component listed in
 * both ends up on. Empty references are skipped.
 */
#include "scenes/common/panel_switch.hpp"

#include "engine/game_object.hpp"

namespace scenes {

void PanelSwitch::Apply() {
  for (auto& o : hide)
    if (o) o->setActive(false);
  for (auto& o : show)
    if (o) o->setActive(true);
  for (auto& c : disable)
    if (c) c->setEnabled(false);
  for (auto& c : enable)
    if (c) c->setEnabled(true);
}

void PanelSwitch::registerOperations(engine::Operations& ops) { ops.add("Apply", &PanelSwitch::Apply); }

}  // namespace scenes
