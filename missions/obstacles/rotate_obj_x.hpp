#pragma once
// A scenery spinner about its x axis: `Value` a frame (minus `Value` when `right`), only at time
// scale 1.

#include "engine/component.hpp"

namespace missions {

class Rotate_OBJ_X : public engine::Component {
 public:
  bool Left = true;
  bool right = false;
  float Value = 0.1f;

  void onFrame() override;
};

}  // namespace missions
