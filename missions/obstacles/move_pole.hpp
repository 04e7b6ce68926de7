#pragma once
// A pole that rises and sinks: between its start height `st` and `end` (`value` lower when
// `down`, higher when `up`), switching every 1.5 s and easing with weight twice the frame time.

#include "engine/component.hpp"

namespace missions {

class Move_Pole : public engine::Component {
 public:
  /// Travel (units).
  float value = 1;
  bool down = true;
  bool up = false;
  bool Move = true;
  float st = 0;
  float end = 0;

  static constexpr float kHalfCycle = 1.5f;

  void onStart() override;
  void onFrame() override;

 private:
  engine::Sequence cycle();
};

}  // namespace missions
