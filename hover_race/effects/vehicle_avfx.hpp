#pragma once
// The player's ship look and engine sound, driven by its motion and input: thruster flames,
// exhaust lights in thrust or brake colour, speed trails, wall-grind sparks, engine volume and
// pitch, and the short pickup flashes.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/color.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Light;
class ParticleSystem;
}  // namespace engine

namespace hover_race {

class PlayerInput;
class VehicleMovement;

enum class SpaceShip { ship1 = 0, ship2 = 1, ship3 = 2, ship4 = 3 };

class VehicleAVFX : public engine::Component {
 public:
  /// Ship model, from the object name "Ship-1" to "Ship-4" when created.
  SpaceShip spaceship = SpaceShip::ship1;
  /// Thruster flames: ship2 uses all six, ship1 and ship3 the first three, ship4 none.
  engine::Ref<engine::ParticleSystem> engineThruster;
  engine::Ref<engine::ParticleSystem> engineThruster1;
  engine::Ref<engine::ParticleSystem> middleThruster2;
  engine::Ref<engine::ParticleSystem> engineThruster3;
  engine::Ref<engine::ParticleSystem> engineThruster4;
  engine::Ref<engine::ParticleSystem> middleThruster5;
  /// Sparks at a wall contact.
  engine::Ref<engine::ParticleSystem> wallGrind;
  /// Speed trails, shown above minTrailSpeed.
  engine::Ref<engine::GameObject> lightTrails;
  float minTrailSpeed = 20;
  /// Exhaust lights: ship1 to ship3 use all three, ship4 the first two.
  engine::Ref<engine::Light> exhaustLight;
  engine::Ref<engine::Light> exhaustLight1;
  engine::Ref<engine::Light> exhaustLight2;
  engine::Color thrustColor{0.3f, 0.6f, 0.8f, 1};
  engine::Color brakeColor{1, 0, 0, 1};
  float engineMinVol = 0;
  float engineMaxVol = 0.6f;
  float engineMinPitch = 0.3f;
  float engineMaxPitch = 0.8f;
  /// Thruster flame start life in seconds (0.3 while nitro is charged).
  float currentLifeTime = 0.1f;
  /// Full exhaust intensity, read from the scene's lights at start.
  float lightStartIntensity = 0;
  /// Pickup flashes: gem for a diamond, lightening for the rest.
  engine::Ref<engine::GameObject> gem;
  engine::Ref<engine::GameObject> lightening;

  /// Flash for a pickup: 0 shows gem, other values lightening; hidden 2 s later.
  void OnGem(int value);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onCollisionStay(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;
  void registerOperations(engine::Operations& ops) override;

  static constexpr float kFlashSeconds = 2;

 private:
  void setLights(const engine::Color& color, float intensity, bool allThree);

  engine::Ref<PlayerInput> input_;
  engine::Ref<VehicleMovement> movement_;
  engine::Ref<engine::AudioSource> engineSound_;
  // The model's thruster flames, picked at start.
  std::vector<engine::Ref<engine::ParticleSystem>> flames_;
};

}  // namespace hover_race
