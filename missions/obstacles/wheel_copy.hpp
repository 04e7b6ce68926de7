#pragma once
// Takes the world rotation of `target` every frame (a wheel model following its collider).

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class WheelCopy : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void onFrame() override;
};

}  // namespace missions
