#pragma once
// The player's shield bubble: hidden until the ship raises it, turning while shown.

#include "engine/component.hpp"

namespace hover_race {

class ShieldRotate : public engine::Component {
 public:
  /// Degrees per frame about the bubble's up axis.
  float rotationSpeed = 5;
  /// The shield protects the ship.
  bool visible = false;

  /// Shows or hides the bubble (its renderer) and sets `visible`.
  void setShown(bool shown);

  void onStart() override;
  void onFrame() override;
};

}  // namespace hover_race
