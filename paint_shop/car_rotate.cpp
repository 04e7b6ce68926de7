/*
 * Turns a dragged car and drops the drag once the button reads as up.
 */
#include "paint_shop/car_rotate.hpp"

#include "engine/input/input.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace paint_shop {

void CarRotate::onFrame() {
  if (!dragging_) return;
  if (!world().input().getMouseButton(0)) {
    dragging_ = false;
    return;
  }
  const float degrees = world().input().getAxis("Mouse X") * rotationSpeed;
  if (degrees == 0) return;
  const engine::Quat turn = glm::angleAxis(glm::radians(degrees), engine::Vec3(0, 1, 0));
  // The turn goes on the left, so its axis stays the world's.
  transform().setRotation(turn * transform().rotation());
}

}  // namespace paint_shop
