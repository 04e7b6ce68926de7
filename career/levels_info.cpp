/*
 * Hands a tap's level index to the menu, and does nothing when there is no menu.
 */
#include "career/levels_info.hpp"

#include "career/menu_manage_zu.hpp"

namespace career {

void LevelsInfo::registerOperations(engine::Operations& ops) { ops.add("Tap", &LevelsInfo::Tap); }

void LevelsInfo::Tap() {
  if (auto* list = Menu_Manage_Zu::instance.get()) list->HighlightLevel(level);
}

}  // namespace career
