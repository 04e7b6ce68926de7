#pragma once
// A scenery spinner that always turns: about its y axis by `value` a frame.

#include "engine/component.hpp"

namespace missions {

class Rotation_Obj : public engine::Component {
 public:
  float value = 0.3f;

  void onFrame() override;
};

}  // namespace missions
