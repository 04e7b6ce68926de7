#pragma once
// An opponent car's own bookkeeping: a random body texture at the start, the centre object its
// driver's sensors look from, its floating label (which subjects it to the catch-up rule), sparks
// on contact, the engine sound's volume and its distance to the player. Health and fire rate are
// shown on its health bar only; the race never changes them.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace car_race {

enum class AiCarType { buggy, hummer, jeep, dakarBuggy };

class EnemyManager : public engine::Component {
 public:
  std::vector<engine::Texture> AITEXTURES;
  engine::Ref<engine::Renderer> mainObj;
  engine::Ref<engine::GameObject> com;
  /// Set by the car's label as it starts.
  engine::Ref<engine::GameObject> racerUI;
  engine::Ref<engine::ParticleSystem> sparcleParticle;
  engine::Ref<engine::GameObject> target;
  float targetDistance = 0;
  float Health = 100;
  float fireRate = 1;
  AiCarType aiCars = AiCarType::buggy;

  void onStart() override;
  void onFrame() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;
};

}  // namespace car_race
