#pragma once
// A decoration whose emission pulses from white to black and back every 2 s.

#include "engine/component.hpp"

namespace hover_race {

class EmissiveOscillator : public engine::Component {
 public:
  void onFrame() override;
};

}  // namespace hover_race
