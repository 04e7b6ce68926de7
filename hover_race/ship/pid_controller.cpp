/*
 * Combines the present error, its running sum and its rate of change into one bounded output.
 */
#include "hover_race/ship/pid_controller.hpp"

#include "engine/assert.hpp"

namespace hover_race {

float PIDController::Seek(float seekValue, float currentValue, float dt) {
  TRIDRIVE_ASSERT(dt > 0, "PIDController::Seek needs a positive step time");
  const float proportional = seekValue - currentValue;
  integral += proportional * dt;
  const float derivative = (proportional - lastProportional) / dt;
  lastProportional = proportional;
  const float value = proportional * pCoeff + integral * iCoeff + derivative * dCoeff;
  // The limits bound only the result; integral keeps its full sum for the next step.
  if (value < minimum) return minimum;
  if (value > maximum) return maximum;
  return value;
}

}  // namespace hover_race
