#pragma once
// Turns the sky: every 0.1 s the sky material's "_Rotation" becomes game time x speed.

#include "engine/component.hpp"

namespace car_race {

class SkyRotation : public engine::Component {
 public:
  float speed = 0.5f;
  void onStart() override;
};

}  // namespace car_race
