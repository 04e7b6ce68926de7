#pragma once
// The touch variant of turning a display car: while the pointer is held on the car, each frame
// turns it by `rotationSpeed` × frame time degrees about the axis (0, -"Mouse X" × rotationSpeed,
// 0), so the turn follows the sign of the finger's horizontal movement.

#include "engine/component.hpp"

namespace paint_shop {

class CarRotateTouch : public engine::Component {
 public:
  float rotationSpeed = 0.2f;

  void onPointerDown() override { dragging_ = true; }
  void onPointerUp() override { dragging_ = false; }
  void onDisable() override { dragging_ = false; }
  void onFrame() override;

 private:
  bool dragging_ = false;
};

}  // namespace paint_shop
