#pragma once
// On the steering-wheel model: every frame it keeps its own x and y Euler angles and turns its
// z angle to minus the car's published steering angle ("STEER_ANGLE").

#include "engine/component.hpp"

namespace missions {

class Steering_Rotate : public engine::Component {
 public:
  void onFrame() override;
};

}  // namespace missions
