#pragma once
// The player's car in a career race: paints it with the colour and texture of the career record,
// places the chase camera for that car, plays the car's one-shot sounds (bump 0, crash 1, horn 2)
// and shows sparks and pooled hit effects where it touches something.

#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"
#include "kits/racing/car_controller.hpp"

namespace engine {
class AudioSource;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace car_race {

/// The career car index of a car template.
enum class CarType { Car1, car2, car3, car4 };

class ChangeCarTexture : public engine::Component, public kits::racing::CarOneShots {
 public:
  CarType myCars = CarType::Car1;
  engine::Ref<engine::Renderer> renderer;
  /// The car's four paint textures, by texture index.
  std::vector<engine::Texture> myCarTextures;
  engine::Ref<engine::AudioSource> otherSounds;
  engine::Ref<engine::ParticleSystem> sparcleParticle;
  engine::Ref<kits::racing::CarController> controller;
  int lap = 0;
  float distanceTravelled = 0;
  engine::Vec3 nextPosition{0, 0, 0};
  engine::Vec3 tmopos{0, 0, 0};
  float tempDistance = 0;

  int carIndex() const { return static_cast<int>(myCars); }

  /// Places the kit's chase camera for this car (distance, height, look-at height, zoom).
  void changeCameraPos();
  /// Body colour and texture from the record's car of this type.
  void SetColor();
  void playOtherSongs(int sound) override;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionStay(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;
  /// A trigger tagged "croc" sets the track's crocodiles running.
  void onTriggerEnter(engine::Collider& other) override;
  void registerOperations(engine::Operations& ops) override;

 private:
  void showHit(const engine::Collision& collision);
  engine::Sequence returnToPool(engine::Ref<engine::GameObject> effect);
};

}  // namespace car_race
