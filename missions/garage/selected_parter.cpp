/*
 * Swaps the visible partner figure to match the stored choice, and leaves the scene alone when
 * that figure is already active.
 */
#include "missions/garage/selected_parter.hpp"

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

void Selected_Parter::registerOperations(engine::Operations& ops) { ops.add("Show", &Selected_Parter::Show); }

void Selected_Parter::Show() {
  // The stored number counts from 1, so partner 2 is element 1; a stored 0 gives -1 and is turned
  // away below.
  const int i = world().prefs().getInt(keys::SELECTED_PARTNER_INDEX) - 1;
  // A partner number outside the list leaves the figures as they are.
  if (i < 0 || i >= static_cast<int>(All_Character.size()) || !All_Character[static_cast<std::size_t>(i)])
    return;
  engine::GameObject& wanted = *All_Character[static_cast<std::size_t>(i)];
  if (wanted.activeSelf()) return;
  for (auto& figure : All_Character)
    if (figure) figure->setActive(false);
  wanted.setActive(true);
}

}  // namespace missions
