#pragma once
// The touch-mode camera rig of the race scenes: trails the player's ship from behind and above.
// In tilt mode the chase camera (SpaceCam) on the same camera takes over and the rig rests.

#include "engine/component.hpp"

namespace scenes::space {

class ChaseRig : public engine::Component {
 public:
  /// Units behind and above the ship, and how far ahead of it the camera looks.
  float behind = 12;
  float above = 4.5f;
  float lookAhead = 12;
  /// Share of the way to the wanted place covered each second (smoothing).
  float follow = 12;

  void onLateFrame() override;
};

}  // namespace scenes::space
