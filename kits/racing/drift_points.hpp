#pragma once
// Drift scoring on a car: while the car slides (its travel more than `minimumAngle` off its nose
// above `minimumSpeed`), the current drift earns speed x seconds x multiplier points; the
// multiplier grows by one every `multiplierSeconds` of sliding up to `maxMultiplier`. A drift ends
// after `settleSeconds` without sliding and its points are banked; hitting something during a
// drift loses them. Drift races rank the player by banked points against the race manager's
// gold, silver and bronze targets.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Rigidbody;
}

namespace kits::racing {

class DriftPoints : public engine::Component {
 public:
  float minimumAngle = 15;  // degrees
  float minimumSpeed = 20;  // km/h
  float multiplierSeconds = 2;
  int maxMultiplier = 5;
  float settleSeconds = 0.5f;

  float totalDriftPoints = 0;
  float currentDriftPoints = 0;
  int driftMultiplier = 1;
  bool drifting = false;
  float bestDrift = 0;
  /// Seconds of the longest drift.
  float longestDrift = 0;

  /// Rank by the banked points: 1 gold, 2 silver, 3 bronze, 4 none.
  int medalRank() const;

  void onCreate() override;
  void onFrame() override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  void bank();

  engine::Ref<engine::Rigidbody> body_;
  float driftSeconds_ = 0;
  float settle_ = 0;
};

}  // namespace kits::racing
