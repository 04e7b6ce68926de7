/*
 * Pointer events and the named operations set one flag, and onFrame eases the scale toward the
 * size it selects.
 */
#include "missions/obstacles/button_press_scale.hpp"

#include "engine/transform.hpp"

namespace missions {

void Button_Press_Scale::registerOperations(engine::Operations& ops) {
  ops.add("Press_Down", &Button_Press_Scale::Press_Down);
  ops.add("Press_UP", &Button_Press_Scale::Press_UP);
}

void Button_Press_Scale::onFrame() {
  const engine::Vec3 target = Scaling ? engine::Vec3(1, 0.85f, 1) : engine::Vec3(1, 1, 1);
  const engine::Vec3 s = transform().localScale();
  // Covers 5% of the remaining gap per frame: pressed from 1, the height goes to 0.9925, then
  // about 0.9854.
  transform().setLocalScale(s + (target - s) * kWeight);
}

}  // namespace missions
