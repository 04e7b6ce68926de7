/*
 * Turns a dragged car at a rate set by frame time, taking just the direction from the pointer.
 */
#include "paint_shop/car_rotate_touch.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace paint_shop {

void CarRotateTouch::onFrame() {
  if (!dragging_) return;
  if (!world().input().getMouseButton(0)) {
    dragging_ = false;
    return;
  }
  const float axisY = -world().input().getAxis("Mouse X") * rotationSpeed;
  if (std::fabs(axisY) < 1e-9f) return;
  const float degrees = rotationSpeed * world().time().deltaTime();
  // A negative rotationSpeed flips both the axis and the angle, so the turn keeps its direction.
  const engine::Quat turn =
      glm::angleAxis(glm::radians(degrees), engine::Vec3(0, axisY > 0 ? 1.0f : -1.0f, 0));
  transform().setRotation(turn * transform().rotation());
}

}  // namespace paint_shop
