/*
 * Polls the point manager's flags each frame and switches the two texts as a pair, doing nothing
 * while no manager is alive.
 */
#include "missions/objectives/pickup_drop_info_txt.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "missions/objectives/lvl_point_manager.hpp"

namespace missions {

void PickupDrop_Info_TXT::onFrame() {
  const LVL_POINT_Manager* points = LVL_POINT_Manager::find(world());
  if (!points) return;
  const auto show = [](engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
  };
  // Tests pick-up first, in the same order as the manager's walk, so text and walk agree.
  if (points->Pickup_Passanger) {
    show(Pickup_TXT_Obj, true);
    show(Drop_TXT_Obj, false);
  } else if (points->Drop_Passanger) {
    show(Pickup_TXT_Obj, false);
    show(Drop_TXT_Obj, true);
  }
}

}  // namespace missions
