#pragma once
// A swinging hammer: every 3 s it turns between swinging down (local x angle to 80 and below,
// by minus `value` a frame) and back up (by plus `value` a frame, stopping in 260..270).

#include "engine/component.hpp"

namespace missions {

class Move_Hammer : public engine::Component {
 public:
  /// Degrees turned per frame.
  float value = 1;
  bool Move = true;

  static constexpr float kHalfCycle = 3;
  /// At most one angle line a second in the log (a line every frame buried everything else).
  static constexpr float kLogEvery = 1;

  void onStart() override;
  void onFrame() override;

 private:
  engine::Sequence cycle();
  double lastLog_ = -1e9;
};

}  // namespace missions
