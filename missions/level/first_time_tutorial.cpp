/*
 * Shows a tutorial panel and keeps CHK_ALERT_OPEN in the shared level state raised until the
 * tutorial is completed. Tutorial_Start raises the flag and Complete_Tutorial lowers it. Both
 * onStart and Complete_Tutorial store the done mark, so a later Tutorial_Start returns at once.
 */
#include "missions/level/first_time_tutorial.hpp"

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "missions/level/level_state.hpp"
#include "missions/missions_keys.hpp"
#include "missions/sound/sound_manager.hpp"

namespace missions {

void FirstTime_Tutorial::registerOperations(engine::Operations& ops) {
  ops.add("Tutorial_Start", &FirstTime_Tutorial::Tutorial_Start);
  ops.add("Complete_Tutorial", &FirstTime_Tutorial::Complete_Tutorial);
  ops.add("BT_Sound", &FirstTime_Tutorial::BT_Sound);
}

void FirstTime_Tutorial::onStart() { world().prefs().setInt(keys::FirstTime_Inventory_Demo, kDone); }

void FirstTime_Tutorial::Tutorial_Start() {
  if (world().prefs().getInt(keys::FirstTime_Inventory_Demo) != 0) return;
  if (Tutorial_Obj) Tutorial_Obj->setActive(true);
  // Raised even when no Tutorial_Obj is set; in this class only Complete_Tutorial lowers it again.
  levelState(world()).CHK_ALERT_OPEN = 1;
}

void FirstTime_Tutorial::Complete_Tutorial() {
  world().prefs().setInt(keys::FirstTime_Inventory_Demo, kDone);
  levelState(world()).CHK_ALERT_OPEN = 0;
}

void FirstTime_Tutorial::BT_Sound() { Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound); }

}  // namespace missions
