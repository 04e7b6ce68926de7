/*
 * Reads the shared tab number every frame, so the buttons follow a tab change without being told
 * of it.
 */
#include "missions/garage/color_bt_scale.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "missions/garage/garage_state.hpp"

namespace missions {

void Color_BT_Scale::onFrame() {
  const int selected = world().global<GarageState>().MODIFY_INDEX;
  for (std::size_t i = 0; i < main_BT.size(); ++i) {
    if (!main_BT[i]) continue;
    engine::Transform& t = main_BT[i]->transform();
    const float target = static_cast<int>(i) + 1 == selected ? kSelectedScale : 1.0f;
    const engine::Vec3 scale = t.localScale();
    // Each frame closes a fifth of the remaining gap at Speed 0.2: a newly selected tab goes from
    // 1.0 to 1.02, then 1.036.
    t.setLocalScale(scale + (engine::Vec3(target) - scale) * Speed);
  }
}

}  // namespace missions
