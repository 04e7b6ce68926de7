#pragma once
// The hover height controller of every hovering ship (the player's and the AI pilots').

namespace hover_race {

/// A plain PID on one value; one per ship, fed once per fixed physics step.
class PIDController {
 public:
  float pCoeff = 0.8f;
  float iCoeff = 0.0002f;
  float dCoeff = 0.2f;
  float minimum = -1.0f;
  float maximum = 1.0f;

  // Controller memory between steps.
  float integral = 0;
  float lastProportional = 0;

  /// One step of `dt` seconds (the fixed physics step) toward `seekValue`; the result is clamped
  /// to [minimum, maximum].
  float Seek(float seekValue, float currentValue, float dt);
};

}  // namespace hover_race
