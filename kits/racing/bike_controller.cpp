#include "kits/racing/bike_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace kits::racing {

namespace {
constexpr float kKmhPerMs = 3.6f;
}

void BikeController::onCreate() {
  body_ = engine::Ref<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
}

void BikeController::onPhysicsStep() {
  if (!body_) return;
  const engine::Vec3 forward = transform().forward();
  const engine::Vec3 velocity = body_->velocity();
  speed = engine::dot(velocity, forward) * kKmhPerMs;
  const float dt = world().time().fixedDeltaTime();
  if (!canControl) {
    usingNitro = false;
    return;
  }
  const float throttle = engine::clamp01(motorInput);
  const float brake = engine::clamp01(brakeInput);
  const bool boosting = usingNitro && nitroCapacity > 0;
  float drive = 0;
  if (throttle > 0 && speed < topSpeed + (boosting ? nitroAddedSpeed : 0.0f))
    drive = throttle * (engineForce + (boosting ? nitroForce : 0.0f));
  if (brake > 0) {
    if (speed > kReverseBelow)
      drive -= brake * brakeForce;
    else if (-speed < reverseSpeed)
      drive -= brake * engineForce;
  }
  body_->addForce(forward * drive);
  nitroCapacity = boosting ? std::max(0.0f, nitroCapacity - nitroDepletionRate * dt)
                           : std::min(1.0f, nitroCapacity + nitroRegenerationRate * dt);
  // The rider leans into the turn and keeps the bike up: the body turns about the world's up
  // axis only, faster as the bike gathers speed, the other way when backing up.
  const float share = engine::clamp01(std::abs(speed) / turnFullAt) * engine::sign(speed);
  const float yaw = engine::clamp(steerInput, -1.0f, 1.0f) * turnRate * share * engine::kDegToRad;
  body_->setAngularVelocity({0, yaw, 0});
}

}  // namespace kits::racing
