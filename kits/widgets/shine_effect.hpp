#pragma once
// A shine that sweeps across a widget (level buttons, highlighted cards). Only its on/off state
// and sweep position are modelled; the frontend draws the sweep from `position`.

#include "engine/component.hpp"

namespace kits::widgets {

class ShineEffect : public engine::Component {
 public:
  /// Seconds of game time for one sweep, and the pause between sweeps.
  float sweepSeconds = 1.0f;
  float pauseSeconds = 1.5f;

  /// The sweep runs only while on; turning it on starts a sweep from the left edge.
  bool shining() const { return shining_; }
  void setShining(bool on);
  /// 0 (left edge) to 1 (right edge) while sweeping; -1 between sweeps or when off.
  float position() const { return position_; }
  bool sweeping() const { return position_ >= 0; }
  /// Sweeps started since creation.
  int sweeps() const { return sweeps_; }

  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

 private:
  bool shining_ = false;
  float phase_ = 0;  // seconds into the current sweep-and-pause cycle
  float position_ = -1;
  int sweeps_ = 0;
};

}  // namespace kits::widgets
