#pragma once
// A parking zone (a trigger volume): the car must stand in it with all four wheels for five whole
// seconds. Then, by its flags, the level is complete (`LVL_Comp`), the passenger is called to the
// car (`Pickup`) or let out (`Drop`); the last two retire the zone and open the next one.
//
// The countdown is class-wide (`counter`: 6 idle, 5 down to 0 the seconds left) and stands the
// level timer while it runs. A zone runs one countdown at a time: a wheel leaving stops it, and
// the next entry starts it again from 5.

#include "engine/component.hpp"

namespace missions {

/// The world's class-wide parking countdown.
float& parkingCounter(engine::World& world);

class LVL_Complete_CHK : public engine::Component {
 public:
  // Wheels inside the zone (0 or 1).
  int FL = 0, FR = 0, RL = 0, RR = 0;
  /// Parking here finishes the level.
  bool LVL_Comp = false;
  /// Parking here calls the passenger to the car.
  bool Pickup = false;
  /// Parking here lets the passenger out.
  bool Drop = false;

  /// The counter's idle value, and where a countdown starts.
  static constexpr float kIdle = 6;
  static constexpr float kFirstCount = 5;

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  bool allWheelsIn() const { return FL == 1 && FR == 1 && RL == 1 && RR == 1; }
  /// This zone's countdown is running.
  bool counting() const;

 private:
  int* wheelFlag(const engine::GameObject& other);
  engine::Sequence countdown();
};

}  // namespace missions
