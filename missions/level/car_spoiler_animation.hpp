#pragma once
// The car's spoiler: opens ("SP_Open") once the car is above 30 on "CAR_SPEED_CHK" and closes
// ("SP_Close") once it is below 5, each clip played once per change.

#include "engine/component.hpp"

namespace missions {

class Car_Spoiler_Animation : public engine::Component {
 public:
  /// The spoiler is open.
  bool Open = false;

  static constexpr float kOpenAbove = 30;
  static constexpr float kCloseBelow = 5;

  void onFrame() override;
};

}  // namespace missions
