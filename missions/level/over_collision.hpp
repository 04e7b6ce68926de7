#pragma once
// Marks an obstacle that uses up the level's hit allowance: a contact (collision or trigger) with
// the object tagged "Player" takes one hit; at 0 or less the level is lost.
//
// One crash is one hit: while the car stays on the obstacle, or comes back to it within
// kReleaseSeconds of leaving, no further hit is counted (contacts of a car held against a wall
// flicker, and each flicker would otherwise be a hit).

#include "engine/component.hpp"

namespace missions {

class Over_Collision : public engine::Component {
 public:
  /// Seconds the car must be off the obstacle before a new contact counts again.
  static constexpr float kReleaseSeconds = 0.5f;

  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionStay(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;

  /// Hits this obstacle has counted.
  int hits() const { return hits_; }

 private:
  void touched(const engine::GameObject& other);

  int hits_ = 0;
  double lastTouch_ = -1e9;  // game seconds of the last contact with the car
};

}  // namespace missions
