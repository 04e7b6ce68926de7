#pragma once
// A button's hover fill: while the pointer is over it the parent's image fills up at
// recoveryRate per second to maxStrength, and then the inner image lights.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace hangar {

class ButtonAnimation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> inObj;
  float currStrength = 0;
  float maxStrength = 1;
  /// Fill per second of game time.
  float recoveryRate = 1;
  bool enter = false;

  void onStart() override;
  void onFrame() override;
  void onPointerEnter() override;
  void onPointerExit() override;
};

}  // namespace hangar
