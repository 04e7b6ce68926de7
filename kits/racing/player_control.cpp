/*
 * Merges several input sources into one set of car inputs per frame. The held flags set by the
 * touch buttons persist between frames; onFrame combines them with the engine's axes and
 * overwrites the controller's input fields. ChangeControl loads the two preferences, first from
 * onCreate, and a later preference change needs another call.
 */
#include "kits/racing/player_control.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racing_keys.hpp"

namespace kits::racing {

void PlayerControl::onCreate() {
  car_ = engine::Ref<CarController>(gameObject().getComponent<CarController>());
  ChangeControl();
}

void PlayerControl::registerOperations(engine::Operations& ops) {
  ops.add("ChangeControl", &PlayerControl::ChangeControl);
  ops.add("AccelerateButton", &PlayerControl::AccelerateButton);
  ops.add("BrakeButton", &PlayerControl::BrakeButton);
  ops.add("LeftButton", &PlayerControl::LeftButton);
  ops.add("RightButton", &PlayerControl::RightButton);
  ops.add("NitroButton", &PlayerControl::NitroButton);
  ops.add("HornButton", &PlayerControl::HornButton);
  ops.add("Respawn", &PlayerControl::Respawn);
}

void PlayerControl::ChangeControl() {
  const engine::PrefStore& prefs = world().prefs();
  // Text other than keys::Touch selects tilt.
  controlType =
      prefs.getString(keys::MobileControlType) == keys::Touch ? MobileControl::Touch : MobileControl::Tilt;
  autoAcceleration = prefs.getString(keys::AutoAcceleration) == keys::True;
}

void PlayerControl::HornButton() {
  for (auto* c : gameObject().getComponents<engine::Component>())
    if (auto* sounds = dynamic_cast<CarOneShots*>(c)) sounds->playOtherSongs(2);
}

void PlayerControl::Respawn() {
  if (auto* raceManager = world().instance<RaceManager>()) raceManager->RespawnRacer(gameObject());
}

void PlayerControl::onFrame() {
  // Without a controller on the car even the respawn key does nothing.
  if (!car_) return;
  const engine::Input& input = world().input();
  if (input.getKeyDown(engine::KeyCode::R)) Respawn();

  // Throttle: the axis, the touch pedals, and auto-acceleration unless the player brakes.
  float vertical = input.getAxis("Vertical");
  if (accelerateHeld_) vertical = std::max(vertical, 1.0f);
  const bool braking = vertical < 0 || brakeHeld_;
  // Applied after the accelerate pedal, so with both held the brake wins and 1 becomes -1.
  if (brakeHeld_) vertical = std::min(vertical, -1.0f);
  float throttle = vertical;
  if (autoAcceleration && !braking) throttle = 1;

  // Steering: keys and axes first; otherwise the chosen mobile control.
  float steer = input.getAxis("Horizontal");
  // An axis below 0.01 counts as idle. Both touch buttons held cancel to 0; a tilt of 0.3 at
  // sensitivity 2 steers 0.6, and 0.5 reaches full lock.
  if (std::abs(steer) < 0.01f) {
    if (controlType == MobileControl::Touch)
      steer = (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f);
    else
      steer = engine::clamp(input.acceleration().x * tiltSensitivity, -1.0f, 1.0f);
  }
  car_->motorInput = throttle;
  // Braking travels through motorInput as negative throttle, so this field stays at 0.
  car_->brakeInput = 0;
  car_->steerInput = steer;
  car_->handbrakeInput = input.getButton("Brake") ? 1.0f : 0.0f;
  car_->usingNitro = nitroHeld_ || input.getButton("Fire1");
}

}  // namespace kits::racing
