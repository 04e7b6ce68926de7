#pragma once
// Pulses the object's scale: towards 1.3 until it reaches 1.2, then towards 1 until it is down
// to 1.05, and again; a step per frame by the factor Speed.

#include "engine/component.hpp"

namespace hangar {

class Scalling1 : public engine::Component {
 public:
  bool Scaling = false;
  float Speed = 0.025f;

  void onFrame() override;
};

}  // namespace hangar
