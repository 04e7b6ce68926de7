#pragma once
// The player's speed and lap labels.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Text;
}

namespace hover_race {

class ShipUI : public engine::Component {
 public:
  engine::Ref<engine::Text> currentSpeedText;
  engine::Ref<engine::Text> currentLapText;

  /// The speed cut to an integer.
  void SetSpeedDisplay(float currentSpeed);
  /// "2/3"; a lap past the last leaves the label as it is.
  void SetLapDisplay(int currentLap, int numberOfLaps);
};

}  // namespace hover_race
