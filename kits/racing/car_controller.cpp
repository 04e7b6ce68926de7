#include "kits/racing/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racing_tags.hpp"

namespace kits::racing {

namespace {
// Below this forward speed (km/h) pulling back on the throttle reverses instead of braking.
constexpr float kReverseBelow = 3;
// Share of the brakes applied while nobody may drive the car.
constexpr float kIdleBrake = 0.3f;
// Share of the tyre's grip the anti-lock brakes use.
constexpr float kAntiLockShare = 0.9f;
// Share of the tyre's grip the traction control lets the engine use.
constexpr float kTractionShare = 0.9f;
}  // namespace

void CarController::onCreate() {
  body_ = engine::Ref<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
  for (const auto& hook : world().global<CarTuningHooks>().onCreate) hook(*this);
  if (reverseIndicator) reverseIndicator->setActive(false);
}

void CarController::setEngineSound(const engine::AudioClip& clip) {
  engineSound = clip;
  if (!engineAudio) return;
  engineAudio->clip = clip;
  engineAudio->loop = true;
  engineAudio->play();
}

void CarController::onPhysicsStep() {
  if (!body_) return;
  const engine::Vec3 velocity = body_->velocity();
  const float forwardSpeed = engine::dot(velocity, transform().forward()) * 3.6f;
  currentSpeed = engine::magnitude(velocity) * 3.6f;
  aiSpeed = forwardSpeed / 2;

  const RaceManager* race = world().instance<RaceManager>();
  const bool stopped = race && race->raceIsComplete && gameObject().compareTag(tags::Player);
  float motor = 0, brake = 0, handbrake = 0;
  if (stopped || !canControl) {
    // Out of control (on the grid, finished, knocked out) the car is held or rolls to a stop.
    brake = stopped ? brakeTorque : brakeTorque * kIdleBrake;
    usingNitro = false;
    reversing = false;
  } else {
    const float throttle = engine::clamp(motorInput, -1.0f, 1.0f);
    reversing = throttle < 0 && forwardSpeed < kReverseBelow;
    const bool boosting = usingNitro && nitroCapacity > 0 && throttle > 0;
    const float limit = topSpeed + (boosting ? nitroAddedSpeed : 0.0f);
    if (throttle > 0 && forwardSpeed < limit) {
      motor = throttle * (engineTorque + (boosting ? boost : 0.0f));
    } else if (reversing && -forwardSpeed < reverseSpeed) {
      motor = throttle * engineTorque * 0.5f;
    } else if (throttle < 0) {
      brake = -throttle * brakeTorque;
    }
    brake = std::max(brake, engine::clamp01(brakeInput) * brakeTorque);
    handbrake = engine::clamp01(handbrakeInput) * handbrakeTorque;
    const float dt = world().time().deltaTime();
    if (boosting)
      nitroCapacity = std::max(0.0f, nitroCapacity - nitroDepletionRate * dt);
    else
      nitroCapacity = std::min(1.0f, nitroCapacity + nitroRegenerationRate * dt);
  }
  const float speedShare = topSpeed > 0 ? engine::clamp01(currentSpeed / topSpeed) : 0.0f;
  const float steer =
      engine::clamp(steerInput, -1.0f, 1.0f) * engine::lerp(maxSteerAngle, highSpeedSteerAngle, speedShare);
  applyWheels(motor, brake, handbrake, canControl && !stopped ? steer : 0.0f);
  // Downforce presses the car onto the track in proportion to its speed.
  body_->addForce(-transform().up() * downforce * engine::magnitude(velocity));
}

// The brakes stop short of locking the wheel: no more torque than its tyre can hold on the ground
// it stands on, so a braking car still steers. The handbrake is meant to lock and is left alone.
float CarController::antiLock(const engine::WheelCollider& wheel, float torque) const {
  const std::optional<engine::WheelHit> hit = wheel.getGroundHit();
  if (!hit || torque <= 0) return torque;
  return std::min(torque, hit->force * wheel.radius * wheel.forwardFriction.extremumValue * kAntiLockShare);
}

// Traction control, when the car has it: no more drive than the tyre can put down on the ground it
// stands on besides the sideways grip its slip angle asks for (the tyre's grip is one budget for
// both), so a car at full throttle neither spins its driven wheels nor pushes its tail out in a
// bend, and goes round instead of in circles.
float CarController::traction(const engine::WheelCollider& wheel, float torque) const {
  const std::optional<engine::WheelHit> hit = wheel.getGroundHit();
  if (!tractionControl || !hit || torque == 0) return torque;
  const engine::WheelFrictionCurve& along = wheel.forwardFriction;
  const engine::WheelFrictionCurve& across = wheel.sidewaysFriction;
  const float budget =
      std::max(along.extremumValue * along.stiffness, across.extremumValue * across.stiffness);
  const float slip =
      across.extremumSlip > 0 ? engine::clamp01(std::fabs(hit->sidewaysSlip) / across.extremumSlip) : 1.0f;
  const float sideways = slip * across.extremumValue * across.stiffness;
  const float forward = std::min(along.extremumValue * along.stiffness,
                                 std::sqrt(std::max(0.0f, budget * budget - sideways * sideways)));
  const float grip = hit->force * wheel.radius * forward * kTractionShare;
  return std::clamp(torque, -grip, grip);
}

void CarController::applyWheels(float motor, float brake, float handbrake, float steerDegrees) {
  const bool front = drive != DriveWheels::Rear, rear = drive != DriveWheels::Front;
  int driven = 0;
  for (const auto& w : frontWheels) driven += (w && front) ? 1 : 0;
  for (const auto& w : rearWheels) driven += (w && rear) ? 1 : 0;
  const float share = driven == 0 ? 0.0f : motor / static_cast<float>(driven);
  for (const auto& w : frontWheels) {
    if (!w) continue;
    w->steerAngle = steerDegrees;
    w->motorTorque = front ? traction(*w, share) : 0.0f;
    w->brakeTorque = antiLock(*w, brake);
  }
  for (const auto& w : rearWheels) {
    if (!w) continue;
    w->motorTorque = rear ? traction(*w, share) : 0.0f;
    w->brakeTorque = std::max(antiLock(*w, brake), handbrake);
  }
}

void CarController::onFrame() {
  const float share = topSpeed > 0 ? engine::clamp01(currentSpeed / topSpeed) : 0.0f;
  if (reversing)
    currentGear = -1;
  else if (currentSpeed < 1)
    currentGear = 0;
  else
    currentGear = std::min(numberOfGears, 1 + static_cast<int>(share * static_cast<float>(numberOfGears)));
  if (reverseIndicator && reverseIndicator->activeSelf() != reversing) reverseIndicator->setActive(reversing);
  if (engineAudio) {
    // Revs rise through each gear and drop at the change.
    const float inGear =
        share * static_cast<float>(numberOfGears) - static_cast<float>(std::max(0, currentGear - 1));
    engineAudio->pitch = 0.7f + 0.8f * engine::clamp01(inGear);
  }
}

void CarController::onCollisionEnter(const engine::Collision& collision) {
  if (engine::magnitude(collision.relativeVelocity) < crashSpeed) return;
  for (auto* sounds : gameObject().getComponents<engine::Component>())
    if (auto* oneShots = dynamic_cast<CarOneShots*>(sounds)) oneShots->playOtherSongs(1);
}

}  // namespace kits::racing
