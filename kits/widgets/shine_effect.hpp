#pragma once
// A shine effect for interface graphics: while enabled, a bright band sweeps across the
// graphic from one side to the other, then waits and sweeps again. The headless build keeps the
// band's position for the frontend to draw; turning the component off hides the band.

#include "engine/component.hpp"

namespace kits::widgets {

class ShineEffect : public engine::Component {
 public:
  /// Seconds of game time one sweep takes.
  float sweepSeconds = 0.6f;
  /// Seconds between sweeps.
  float pauseSeconds = 1.2f;
  /// Width of the band in 0..1 of the graphic.
  float width = 0.25f;

  /// Where the band's centre is, 0 (left edge) to 1 (right edge); negative while waiting.
  float position() const { return position_; }
  bool sweeping() const { return position_ >= 0; }

  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  float clock_ = 0;  // seconds into the current sweep-and-pause cycle
  float position_ = -1;
};

}  // namespace kits::widgets
