/*
 * Looks after an opponent car's appearance, engine volume, sparks and distance to the player.
 * Start picks a body texture and looks for the player; each frame repeats the search while no
 * target is held, then updates volume and distance. Contacts drive a single spark emitter, shown
 * on enter and hidden on exit.
 */
#include "car_race/opponents/enemy_manager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

namespace {
// The engine hum holds this volume through the gears.
constexpr float kGearVolume = 0.5f;
constexpr int kTopGearForVolume = 10;
}  // namespace

void EnemyManager::onStart() {
  // The empty test has to come first, since an empty list offers no valid index.
  if (mainObj && !AITEXTURES.empty())
    mainObj->material().setMainTexture(
        AITEXTURES[static_cast<std::size_t>(world().random().range(0, static_cast<int>(AITEXTURES.size())))]);
  if (engine::GameObject* player = world().findWithTag(kits::racing::tags::Player))
    target = engine::Ref<engine::GameObject>(player);
}

void EnemyManager::onFrame() {
  // Covers a player that appears after this car has started, or whose object has gone since.
  if (!target)
    if (engine::GameObject* player = world().findWithTag(kits::racing::tags::Player))
      target = engine::Ref<engine::GameObject>(player);
  if (auto* car = gameObject().getComponent<kits::racing::CarController>(); car && car->engineAudio) {
    // The speed-based volume stands only for gears outside 0 to 10. At speed 80 in gear 3 the 0.8
    // written here is replaced at once by 0.5.
    car->engineAudio->volume = car->currentSpeed / 100;
    if (car->currentGear >= 0 && car->currentGear <= kTopGearForVolume)
      car->engineAudio->volume = kGearVolume;
  }
  if (target) targetDistance = engine::distance(target->transform().position(), transform().position());
}

void EnemyManager::onCollisionEnter(const engine::Collision& collision) {
  if (!sparcleParticle) return;
  sparcleParticle->gameObject().setActive(true);
  // A contact without points still plays the sparks, at the emitter's last position.
  if (!collision.contacts.empty()) sparcleParticle->transform().setPosition(collision.contacts.front().point);
  sparcleParticle->play();
}

void EnemyManager::onCollisionExit(const engine::Collision& /*collision*/) {
  if (!sparcleParticle) return;
  sparcleParticle->pause();
  sparcleParticle->gameObject().setActive(false);
}

}  // namespace car_race
