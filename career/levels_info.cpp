/*
 * Passes a tapped button's level index to the menu's level list, doing nothing when there is none.
 */
#include "career/levels_info.hpp"

#include "career/menu_manage_zu.hpp"
#include "engine/world.hpp"

namespace career {

void LevelsInfo::registerOperations(engine::Operations& ops) { ops.add("Tap", &LevelsInfo::Tap); }

void LevelsInfo::Tap() {
  if (auto* list = world().instance<Menu_Manage_Zu>()) list->HighlightLevel(level);
}

}  // namespace career
