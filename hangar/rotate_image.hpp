#pragma once
// Spins the object about its local z axis by 2 degrees a frame: +2 with Left, else -2 with Right.

#include "engine/component.hpp"

namespace hangar {

class Rotate_Image : public engine::Component {
 public:
  static constexpr float kDegreesPerFrame = 2;
  bool Left = false;
  bool Right = true;

  void onFrame() override;
};

}  // namespace hangar
