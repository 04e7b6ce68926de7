/*
 * Scores a car's slides frame by frame while the race manager's state is Racing. onFrame builds up
 * the current drift, bank() moves it into the totals once the car has stopped sliding for long
 * enough, and a collision throws it away. Either ending resets the multiplier and is announced
 * through the race manager.
 */
#include "kits/racing/drift_points.hpp"

#include <fmt/format.h>

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"

namespace kits::racing {

namespace {
const engine::Color kDriftYellow{1, 0.9f, 0.2f, 1};
const engine::Color kDriftRed{1, 0.2f, 0.2f, 1};

template <class Fn>
void tell(const engine::World& world, Fn&& fn) {
  // The race manager passes drift news on to its listeners.
  if (RaceManager* race = world.instance<RaceManager>()) fn(*race);
}
}  // namespace

void DriftPoints::onCreate() {
  body_ = engine::Ref<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
}

int DriftPoints::medalRank() const {
  const RaceManager* race = world().instance<RaceManager>();
  if (!race) return 4;
  if (totalDriftPoints >= static_cast<float>(race->goldDriftPoints)) return 1;
  if (totalDriftPoints >= static_cast<float>(race->silverDriftPoints)) return 2;
  if (totalDriftPoints >= static_cast<float>(race->bronzeDriftPoints)) return 3;
  return 4;
}

void DriftPoints::onFrame() {
  const RaceManager* race = world().instance<RaceManager>();
  if (!body_ || !race || race->raceState != RaceState::Racing) return;
  const float dt = world().time().deltaTime();
  // Vertical motion is dropped, so falling or bouncing adds neither speed nor slip angle.
  const engine::Vec3 v = engine::projectOnPlane(body_->velocity(), engine::kUp);
  const float kmh = engine::magnitude(v) * 3.6f;
  const bool sliding =
      kmh > minimumSpeed &&
      engine::angle(v, engine::projectOnPlane(transform().forward(), engine::kUp)) > minimumAngle;
  if (sliding) {
    drifting = true;
    settle_ = 0;
    driftSeconds_ += dt;
    // With 2 seconds per step, 5 seconds of sliding give 1 + 2 = 3; a maximum of 5 is reached at 8
    // seconds.
    driftMultiplier = std::min(maxMultiplier, 1 + static_cast<int>(driftSeconds_ / multiplierSeconds));
    currentDriftPoints += kmh * dt * static_cast<float>(driftMultiplier);
  } else if (drifting) {
    // A gap shorter than settleSeconds keeps the drift open: sliding again zeroes settle_ and
    // carries on with the same points, time and multiplier.
    settle_ += dt;
    if (settle_ >= settleSeconds) bank();
  }
}

void DriftPoints::bank() {
  totalDriftPoints += currentDriftPoints;
  bestDrift = std::max(bestDrift, currentDriftPoints);
  longestDrift = std::max(longestDrift, driftSeconds_);
  // Taken before the reset below because the message needs it; the total keeps the fraction that
  // the message cuts off.
  const int points = static_cast<int>(currentDriftPoints);
  currentDriftPoints = 0;
  driftSeconds_ = 0;
  driftMultiplier = 1;
  drifting = false;
  tell(world(), [points](RaceManager& r) { r.tellDrift(fmt::format("+{} pts", points), kDriftYellow); });
}

void DriftPoints::onCollisionEnter(const engine::Collision&) {
  if (!drifting) return;
  currentDriftPoints = 0;
  driftSeconds_ = 0;
  driftMultiplier = 1;
  drifting = false;
  tell(world(), [](RaceManager& r) { r.tellDrift("Drift Failed!", kDriftRed); });
}

}  // namespace kits::racing
