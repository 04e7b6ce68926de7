/*
 * Drives the look and sound of a ship from its input and motion. onCreate picks the model from the
 * object's name, and onStart uses that choice to select lights and flames, so the model must be
 * known by then. Each frame then copies currentLifeTime into the flames, sets the exhaust lights
 * from thrust or braking, and scales the engine sound with speed. GameManager lengthens the flames
 * during nitro just by changing currentLifeTime. Wall contacts and pickups act through callbacks,
 * outside the frame update.
 */
#include "hover_race/effects/vehicle_avfx.hpp"

#include "core/layers.hpp"
#include "core/shared_instance.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/light.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/world.hpp"
#include "hover_race/ship/player_input.hpp"
#include "hover_race/ship/vehicle_movement.hpp"

namespace hover_race {

void VehicleAVFX::onCreate() {
  // A name that matches none of the four leaves the model as it was set before.
  const std::string& name = gameObject().name();
  if (name == "Ship-2")
    spaceship = SpaceShip::ship2;
  else if (name == "Ship-3")
    spaceship = SpaceShip::ship3;
  else if (name == "Ship-4")
    spaceship = SpaceShip::ship4;
  else if (name == "Ship-1")
    spaceship = SpaceShip::ship1;
}

void VehicleAVFX::onStart() {
  core::shareFirst(*this);
  currentLifeTime = 0.1f;
  input_ = engine::Ref<PlayerInput>(gameObject().getComponent<PlayerInput>());
  movement_ = engine::Ref<VehicleMovement>(gameObject().getComponent<VehicleMovement>());
  engineSound_ = engine::Ref<engine::AudioSource>(gameObject().getComponent<engine::AudioSource>());
  // The full intensity is what the scene gave the last light the model uses; then all go dark.
  const bool fourth = spaceship == SpaceShip::ship4;
  for (auto* light : {exhaustLight.get(), exhaustLight1.get(), fourth ? nullptr : exhaustLight2.get()}) {
    if (!light) continue;
    lightStartIntensity = light->intensity;
    light->intensity = 0;
  }
  if (wallGrind) wallGrind->stop(true);
  if (lightTrails) lightTrails->setActive(false);

  // The flames the model carries: six on ship2, the first three on ship1 and ship3, none on ship4.
  flames_.clear();
  if (spaceship == SpaceShip::ship2)
    flames_ = {engineThruster,  engineThruster1, middleThruster2,
               engineThruster3, engineThruster4, middleThruster5};
  else if (!fourth)
    flames_ = {engineThruster, engineThruster1, middleThruster2};
}

void VehicleAVFX::setLights(const engine::Color& color, float intensity, bool allThree) {
  for (auto* light : {exhaustLight.get(), exhaustLight1.get(), allThree ? exhaustLight2.get() : nullptr}) {
    if (!light) continue;
    light->color = color;
    light->intensity = intensity;
  }
}

void VehicleAVFX::onFrame() {
  const bool fourth = spaceship == SpaceShip::ship4;
  // Written again each frame, so a changed lifetime shows at the next frame; zero or less leaves
  // the flames alone.
  if (currentLifeTime > 0)
    for (const auto& flame : flames_)
      if (flame) flame->startLifetime = currentLifeTime;

  const float thruster = input_ ? input_->thruster : 0.0f;
  const bool braking = input_ && input_->isBraking;
  const float glow = lightStartIntensity * thruster;
  // Reverse thrust counts as braking and gets the full intensity. With a start intensity of 2,
  // thruster 0.5 glows at 1, while thruster -0.5 gives the brake colour at 2.
  if (glow < 0 || braking)
    setLights(brakeColor, lightStartIntensity, !fourth);
  else if (!fourth)
    setLights(thrustColor, glow, true);

  if (lightTrails && movement_) lightTrails->setActive(movement_->speed > minTrailSpeed);

  if (engineSound_ && movement_) {
    // Clamped so that overspeed or reversing stays within the set ranges. With the default limits,
    // half speed gives volume 0.3 and pitch 0.3 + 0.5 * 0.5 = 0.55.
    const float p = engine::clamp01(movement_->GetSpeedPercentage());
    engineSound_->volume = engineMinVol + (engineMaxVol - engineMinVol) * p;
    engineSound_->pitch = engineMinPitch + (engineMaxPitch - engineMinPitch) * p;
  }
}

void VehicleAVFX::onCollisionStay(const engine::Collision& collision) {
  if (!wallGrind || !collision.gameObject || collision.gameObject->layer() != core::layers::Wall) return;
  // Only the first contact point is used; without contacts the sparks play where they last were.
  if (!collision.contacts.empty()) wallGrind->transform().setPosition(collision.contacts.front().point);
  wallGrind->play(true);
}

void VehicleAVFX::onCollisionExit(const engine::Collision& collision) {
  if (!wallGrind || !collision.gameObject || collision.gameObject->layer() != core::layers::Wall) return;
  // If the ship still touches another wall, that wall's next stay callback starts the sparks
  // again.
  wallGrind->stop(true);
}

void VehicleAVFX::OnGem(int value) {
  engine::Ref<engine::GameObject> flash = value == 0 ? gem : lightening;
  if (!flash) return;
  flash->setActive(true);
  // Each flash hides on its own timer, so a second one within 2 s ends with the first.
  invoke("HideFlash", kFlashSeconds, [flash] {
    if (flash) flash->setActive(false);
  });
}

void VehicleAVFX::registerOperations(engine::Operations& ops) { ops.add("OnGem", &VehicleAVFX::OnGem); }

}  // namespace hover_race
