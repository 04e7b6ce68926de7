#pragma once
// A button that swells while pressed: scale 1.4 on pointer down, 1.2 on pointer up.

#include "engine/component.hpp"

namespace hangar {

class buttonClicker : public engine::Component {
 public:
  static constexpr float kPressedScale = 1.4f;
  static constexpr float kReleasedScale = 1.2f;

  void onPointerDown() override;
  void onPointerUp() override;
};

}  // namespace hangar
