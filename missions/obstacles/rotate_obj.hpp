#pragma once
// A scenery spinner: turns about its z axis by `Value` a frame (minus `Value` when `right`), only
// at time scale 1.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace missions {

class Rotate_OBJ : public engine::Component {
 public:
  bool Left = true;
  bool right = false;
  float Value = 0.1f;

  void onFrame() override;
};

/// One step of the spinners that stand still while the game is paused by time scale.
void spinWhileRunning(engine::Component& spinner, const engine::Vec3& axis, bool left, bool right,
                      float value);

}  // namespace missions
