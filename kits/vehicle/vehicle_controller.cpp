#include "kits/vehicle/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/math.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_keys.hpp"

namespace kits::vehicle {

namespace {

constexpr float kMsToKmh = 3.6f;
// Forward slip past which traction control cuts a wheel's drive, and backward slip past which
// the anti-lock brakes release a wheel.
constexpr float kTcsSlip = 0.25f;
constexpr float kAbsSlip = -0.3f;
// Rear-tyre grip while the hand brake is pulled, as a share of their own.
constexpr float kHandbrakeGrip = 0.45f;
// Sport mode (MODE_TYPE 1): more torque and a higher top speed.
constexpr float kSportTorque = 1.2f;
constexpr float kSportSpeed = 1.1f;

float positiveOr(float value, float fallback) { return value > 0 ? value : fallback; }

}  // namespace

void VehicleController::registerOperations(engine::Operations& ops) {
  ops.add("Gas", &VehicleController::Gas);
  ops.add("Brake", &VehicleController::Brake);
  ops.add("Left", &VehicleController::Left);
  ops.add("Right", &VehicleController::Right);
  ops.add("SteeringWheel", &VehicleController::SteeringWheel);
  ops.add("Handbrake", &VehicleController::Handbrake);
  ops.add("Nitro", &VehicleController::Nitro);
  ops.add("ResetCar", &VehicleController::ResetCar);
  ops.add("ReadSetup", &VehicleController::readSetup);
}

void VehicleController::onCreate() {
  // A drift left in the store must never pay the next level.
  world().prefs().setInt(keys::DRIFT_START, 0);
}

void VehicleController::onDestroy() { world().prefs().setInt(keys::DRIFT_START, 0); }

void VehicleController::onStart() {
  readSetup();
  if (RL) rearGrip_ = RL->sidewaysFriction.stiffness;
}

void VehicleController::readSetup() {
  const engine::PrefStore& prefs = world().prefs();
  VehicleSetup s;
  s.car = std::clamp(prefs.getInt(keys::SELECTED_CAR_INDEX), 1, 3);
  const int control = prefs.getInt(keys::CONTROL_NO);
  s.control = control >= 1 && control <= 3 ? control : 3;
  s.carSound = prefs.getInt(keys::CAR_SOUND) != 1;
  s.mode = prefs.getInt(keys::MODE_TYPE) == 1 ? 1 : 0;
  // The tuning values are the garage's, which always keeps them under car 1.
  s.engineTorque =
      positiveOr(static_cast<float>(prefs.getInt(keys::carKey(1, keys::ENGINE))), kDefaultEngine);
  s.topSpeed = positiveOr(static_cast<float>(prefs.getInt(keys::carKey(1, keys::SPEED))), kDefaultSpeed);
  s.brakeTorque = positiveOr(static_cast<float>(prefs.getInt(keys::carKey(1, keys::BRAKE))), kDefaultBrake);
  const int type = prefs.getInt(keys::carKey(s.car, keys::WHEEL_TYPE));
  s.wheelType = type == 2 || type == 3 ? type : 1;
  s.abs = prefs.getInt(keys::carKey(s.car, keys::ABS)) == 1;
  s.tcs = prefs.getInt(keys::carKey(s.car, keys::TCS)) == 1;
  s.esp = prefs.getInt(keys::carKey(s.car, keys::ESP)) == 1;
  s.nitro = s.car != 3 && prefs.getInt(keys::carKey(s.car, keys::NITRO_BUY)) == 1;
  setup_ = s;
}

void VehicleController::SteeringWheel(float value) { touch_.wheel = std::clamp(value, -1.0f, 1.0f); }

bool VehicleController::nitroActive() const { return world().time().timePrecise() < nitroUntil_; }

void VehicleController::Nitro() {
  const double now = world().time().timePrecise();
  if (!setup_.nitro || now < nitroReadyAt_) return;
  nitroUntil_ = now + nitroSeconds;
  nitroReadyAt_ = nitroUntil_ + nitroCooldown;
}

void VehicleController::ResetCar() {
  engine::PrefStore& prefs = world().prefs();
  const int left = prefs.getInt(keys::Car_RESET_3TIME);
  if (left <= 0 || !body) return;
  prefs.setInt(keys::Car_RESET_3TIME, left - 1);
  // Upright, facing the way it faced, a little above where it lies.
  const engine::Vec3 forward = transform().forward();
  const float yaw = std::atan2(forward.x, forward.z) * engine::kRadToDeg;
  body->setVelocity({0, 0, 0});
  body->setAngularVelocity({0, 0, 0});
  body->movePosition(transform().position() + engine::Vec3(0, 1, 0));
  body->moveRotation(engine::fromEuler(0, yaw, 0));
}

// --- input ------------------------------------------------------------------------------------------

DriverInput VehicleController::playerInput() const {
  const engine::Input& in = world().input();
  DriverInput d;
  d.throttle = in.getAxis("Vertical") + (touch_.gas ? 1.0f : 0.0f) - (touch_.brake ? 1.0f : 0.0f);
  d.steer = keySteer_;
  switch (setup_.control) {
    case 1:
      d.steer += std::clamp(in.acceleration().x * 2.0f, -1.0f, 1.0f);
      break;
    case 2:
      d.steer += (touch_.right ? 1.0f : 0.0f) - (touch_.left ? 1.0f : 0.0f);
      break;
    default:
      d.steer += touch_.wheel;
      break;
  }
  d.throttle = std::clamp(d.throttle, -1.0f, 1.0f);
  d.steer = std::clamp(d.steer, -1.0f, 1.0f);
  d.handbrake = touch_.handbrake || in.getButton("Brake");
  return d;
}

// The keys' (or a source's) "Horizontal" as asked this frame; the share it steers follows it
// out from the centre, slower the faster the car goes, and back toward the centre at the return
// rate.
void VehicleController::rampKeySteer(float dt) {
  const float asked = std::clamp(world().input().getAxisRaw("Horizontal"), -1.0f, 1.0f);
  const bool outward = asked != 0 && (keySteer_ == 0 || (asked > 0) == (keySteer_ > 0)) &&
                       std::abs(asked) > std::abs(keySteer_);
  const float atSpeed = std::min(speedKmh_ / std::max(setup_.topSpeed, 1.0f), 1.0f);
  const float rate =
      outward ? keySteerRate + (keySteerRateAtTopSpeed - keySteerRate) * atSpeed : keySteerReturnRate;
  keySteer_ = engine::moveTowards(keySteer_, asked, rate * dt);
}

void VehicleController::onFrame() {
  // The level's mode and sound switches change these while it runs.
  const engine::PrefStore& prefs = world().prefs();
  setup_.mode = prefs.getInt(keys::MODE_TYPE) == 1 ? 1 : 0;
  setup_.carSound = prefs.getInt(keys::CAR_SOUND) != 1;
  if (autopilot_)
    keySteer_ = 0;
  else
    rampKeySteer(world().time().deltaTime());
  input_ = autopilot_ ? *autopilot_ : playerInput();
  publish();
}

void VehicleController::publish() {
  engine::PrefStore& prefs = world().prefs();
  prefs.setFloat(keys::CAR_SPEED_CHK, speedKmh_);
  prefs.setFloat(keys::STEER_ANGLE, steer_);
  prefs.setInt(keys::DRIFT_START, drifting_ ? 1 : 0);
  if (engineSound) {
    engineSound->mute = !setup_.carSound;
    engineSound->pitch = 0.6f + std::min(speedKmh_ / setup_.topSpeed, 1.2f);
    if (engineSound->clip && !engineSound->isPlaying()) engineSound->play();
  }
}

// --- physics ----------------------------------------------------------------------------------------

bool VehicleController::driven(int wheel) const {
  if (setup_.wheelType == 2) return wheel < 2;
  if (setup_.wheelType == 3) return wheel >= 2;
  return true;
}

void VehicleController::onPhysicsStep() {
  if (!body) return;
  applyWheels(world().time().fixedDeltaTime());
}

void VehicleController::applyWheels(float dt) {
  const engine::Vec3 velocity = body->velocity();
  const float forwardSpeed = engine::dot(velocity, transform().forward());
  speedKmh_ = engine::magnitude(velocity) * kMsToKmh;

  const float topSpeed = setup_.topSpeed * (setup_.mode == 1 ? kSportSpeed : 1.0f);
  const float torque = setup_.engineTorque * (setup_.mode == 1 ? kSportTorque : 1.0f);

  // Steering eases toward the asked angle; less lock at speed.
  const float lock = maxSteerAngle * (1.0f - 0.5f * std::min(speedKmh_ / topSpeed, 1.0f));
  const float target = input_.steer * lock;
  const float stepDeg = steerSpeed * dt;
  steer_ += std::clamp(target - steer_, -stepDeg, stepDeg);

  // Pedals: forward drive, braking while rolling forward, reverse once nearly stopped.
  float drive = 0;
  float brake = input_.brake * setup_.brakeTorque;
  if (input_.throttle > 0) {
    if (speedKmh_ < topSpeed || forwardSpeed < 0) drive = torque * input_.throttle;
  } else if (input_.throttle < 0) {
    if (forwardSpeed > 1)
      brake = std::max(brake, -input_.throttle * setup_.brakeTorque);
    else if (speedKmh_ < reverseTopSpeed)
      drive = 0.5f * torque * input_.throttle;
  }

  engine::WheelCollider* wheels[4] = {FL.get(), FR.get(), RL.get(), RR.get()};
  int drivenCount = 0;
  for (int i = 0; i < 4; ++i) drivenCount += wheels[i] && driven(i);
  float slipSum = 0;
  int slipCount = 0;
  for (int i = 0; i < 4; ++i) {
    engine::WheelCollider* w = wheels[i];
    if (!w) continue;
    const auto hit = w->getGroundHit();
    const bool rear = i >= 2;
    if (i < 2) w->steerAngle = steer_;
    float wheelDrive = driven(i) && drivenCount > 0 ? drive / static_cast<float>(drivenCount) : 0;
    // The assists pulse: a spinning wheel gets no drive and a locking wheel no brake this step.
    // Traction control also holds the drive just under what the tyre's grip can take (its load
    // times its peak grip), as the anti-lock brakes do with the brake.
    if (setup_.tcs && hit && wheelDrive != 0) {
      const float grip =
          hit->force * w->radius * w->forwardFriction.extremumValue * w->forwardFriction.stiffness;
      wheelDrive =
          std::abs(hit->forwardSlip) > kTcsSlip ? 0 : std::clamp(wheelDrive, -0.9f * grip, 0.9f * grip);
    }
    float wheelBrake = brake;
    // Anti-lock: the brake is held just under what the tyre's grip can take (its load times its
    // peak grip), and a wheel that locks all the same is let go for a step.
    if (setup_.abs && hit && wheelBrake > 0) {
      const float grip =
          hit->force * w->radius * w->forwardFriction.extremumValue * w->forwardFriction.stiffness;
      wheelBrake = hit->forwardSlip < kAbsSlip ? 0 : std::min(wheelBrake, 0.9f * grip);
    }
    if (rear && input_.handbrake) {
      wheelBrake = std::max(wheelBrake, 2 * setup_.brakeTorque);
      wheelDrive = 0;
    }
    w->motorTorque = wheelDrive;
    w->brakeTorque = wheelBrake;
    if (rear) {
      w->sidewaysFriction.stiffness = input_.handbrake ? rearGrip_ * kHandbrakeGrip : rearGrip_;
      if (hit) {
        slipSum += std::abs(hit->sidewaysSlip);
        ++slipCount;
      }
    }
  }
  rearSlip_ = slipCount > 0 ? slipSum / static_cast<float>(slipCount) : 0;
  drifting_ = rearSlip_ > driftSlip && speedKmh_ > driftMinSpeed;

  // Stability control damps a yaw the rear tyres no longer hold.
  if (setup_.esp && rearSlip_ > 0.2f && speedKmh_ > 10) {
    const float yawRate = engine::dot(body->angularVelocity(), transform().up());
    body->addTorque(transform().up() * (-yawRate * 3.0f), engine::ForceMode::Acceleration);
  }
  if (nitroActive()) body->addRelativeForce({0, 0, nitroAcceleration}, engine::ForceMode::Acceleration);
}

}  // namespace kits::vehicle
