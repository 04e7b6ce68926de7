#pragma once
// Turns every frame to look at `target` (a label facing the camera).

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class UILook : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void onFrame() override;
};

}  // namespace missions
