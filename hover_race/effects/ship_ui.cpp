/*
 * Writes speed and lap numbers into their labels on request, skipping a label that is not set.
 */
#include "hover_race/effects/ship_ui.hpp"

#include <cmath>
#include <string>

#include "engine/ui/text.hpp"

namespace hover_race {

void ShipUI::SetSpeedDisplay(float currentSpeed) {
  // Converting an infinite or NaN float to an integer is undefined behaviour, so such a speed
  // leaves the label unchanged.
  if (!currentSpeedText || !std::isfinite(currentSpeed)) return;
  currentSpeedText->text = std::to_string(static_cast<long long>(currentSpeed));
}

void ShipUI::SetLapDisplay(int currentLap, int numberOfLaps) {
  if (!currentLapText || currentLap > numberOfLaps) return;
  currentLapText->text = std::to_string(currentLap) + "/" + std::to_string(numberOfLaps);
}

}  // namespace hover_race
