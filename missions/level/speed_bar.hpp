#pragma once
// The speed gauge of the level's heads-up display: its image fills to "CAR_SPEED_CHK" / 150.

#include "engine/component.hpp"

namespace missions {

class Speed_Bar : public engine::Component {
 public:
  static constexpr float kFullScale = 150;

  void onFrame() override;
};

}  // namespace missions
