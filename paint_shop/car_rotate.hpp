#pragma once
// Turning a display car by dragging over it: while the pointer is held down on the car, each
// frame turns it about the world's vertical axis by the pointer's horizontal movement ("Mouse X")
// times `rotationSpeed` degrees.

#include "engine/component.hpp"

namespace paint_shop {

class CarRotate : public engine::Component {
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
