/*
 * Gives the player's car its career look, camera placement, sounds and contact effects. Creation
 * finds the car controller and places the chase camera; start then paints the body from the record
 * held by RaceUI and sets the engine sound. During the race, collision callbacks move one reusable
 * spark emitter to the contact point and borrow hit effects from the object pool, which a timed
 * sequence gives back. The car index from myCars selects both the camera place and the record
 * entry. Missing collaborators such as the camera, interface, pool or sounds make the step
 * concerned do nothing.
 */
#include "car_race/car_setup/change_car_texture.hpp"

#include "car_race/track/all_animal_manager.hpp"
#include "car_race/track/object_pooler_simple.hpp"
#include "car_race/ui/race_ui.hpp"
#include "career/career_sound_manager.hpp"
#include "core/shared_instance.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"
#include "kits/racing/player_camera.hpp"
#include "kits/racing/racer_statistics.hpp"

namespace car_race {

namespace {

struct CameraPlace {
  float distance;
  float height;
};
// Indexed by carIndex(), so the order has to follow CarType: Car1 uses distance 18 and height 6.7,
// car3 uses 14 and 6.57.
constexpr CameraPlace kCameraPlaces[] = {{18, 6.7f}, {20, 8.14f}, {14, 6.57f}, {18, 8.0f}};
constexpr float kLookAtHeight = 6.26f;
constexpr float kDistanceZoomSpeed = 1.0f;
constexpr float kDistanceMultiplier = 0.01f;
// Engine sounds of the career's race sound table.
constexpr int kEngineSound = 3;
// Hit effects go back to the pool after this long (seconds).
constexpr float kHitEffectSeconds = 1;

// Returns null when there is no sound manager or the index is outside its table, so callers have
// to test the result. The pointer refers into the manager's own list and is for immediate use, not
// for keeping.
const engine::AudioClip* raceSound(const engine::World& world, int n) {
  const career::CareerSoundManager* sounds = world.instance<career::CareerSoundManager>();
  if (!sounds || n < 0 || static_cast<std::size_t>(n) >= sounds->otherSounds.size()) return nullptr;
  return &sounds->otherSounds[static_cast<std::size_t>(n)];
}

}  // namespace

void ChangeCarTexture::onCreate() {
  core::shareFirst(*this);
  controller =
      engine::Ref<kits::racing::CarController>(gameObject().getComponent<kits::racing::CarController>());
  // The camera is switched off here but can still be found through the world, and changeCameraPos
  // writes its settings while it is disabled.
  if (kits::racing::PlayerCamera* camera = world().instance<kits::racing::PlayerCamera>())
    camera->setEnabled(false);
  changeCameraPos();
  tempDistance = 0;
}

void ChangeCarTexture::registerOperations(engine::Operations& ops) {
  ops.add("playOtherSongs", &ChangeCarTexture::playOtherSongs);
  ops.add("SetColor", &ChangeCarTexture::SetColor);
  ops.add("changeCameraPos", &ChangeCarTexture::changeCameraPos);
}

void ChangeCarTexture::changeCameraPos() {
  kits::racing::PlayerCamera* camera = world().instance<kits::racing::PlayerCamera>();
  if (!camera) return;
  const int car = carIndex();
  // An index outside the table keeps the camera's distance and height; the zoom settings below are
  // applied regardless.
  if (car >= 0 && car < 4) {
    camera->distance = kCameraPlaces[car].distance;
    camera->height = kCameraPlaces[car].height;
    camera->lookAtHeight = kLookAtHeight;
  }
  camera->distanceZoomSpeed = kDistanceZoomSpeed;
  camera->distanceMultiplier = kDistanceMultiplier;
}

void ChangeCarTexture::SetColor() {
  const RaceUI* ui = world().instance<RaceUI>();
  if (!ui || !renderer) return;
  const int car = carIndex();
  // The record may hold fewer cars than CarType has values; such a car keeps its existing colour
  // and texture.
  if (car >= static_cast<int>(ui->data.spec.size())) return;
  const career::Specification& spec = ui->data.spec[static_cast<std::size_t>(car)];
  // Colour and texture go to the same material, and an invalid texture index still leaves the new
  // colour in place.
  engine::Material& body = renderer->material();
  body.setColor(engine::Color{spec.carColor.r, spec.carColor.g, spec.carColor.b, spec.carColor.a});
  // The texture index is checked: a record may name a texture this car does not have.
  if (spec.selectedTex >= 0 && static_cast<std::size_t>(spec.selectedTex) < myCarTextures.size())
    body.setMainTexture(myCarTextures[static_cast<std::size_t>(spec.selectedTex)]);
}

void ChangeCarTexture::onStart() {
  SetColor();
  if (controller)
    if (const engine::AudioClip* clip = raceSound(world(), kEngineSound)) controller->setEngineSound(*clip);
  // The first waypoint gives the starting straight-line distance. Without statistics or a target,
  // both fields keep their zero defaults.
  if (const auto* stats = gameObject().getComponent<kits::racing::RacerStatistics>();
      stats && stats->target) {
    nextPosition = stats->target->transform().position();
    distanceTravelled = engine::distance(transform().position(), nextPosition);
  }
  tmopos = transform().position();
}

void ChangeCarTexture::onFrame() {
  if (!controller || !controller->engineAudio) return;
  // Strictly between 0 and 10 the engine volume is held at 0.5; at standstill or from 10 upwards
  // this method leaves it alone.
  if (controller->currentSpeed > 0 && controller->currentSpeed < 10) controller->engineAudio->volume = 0.5f;
}

void ChangeCarTexture::playOtherSongs(int sound) {
  const engine::AudioClip* clip = raceSound(world(), sound);
  if (!clip || !otherSounds) return;
  // Volume grows with speed, and sound 0 plays at a quarter of it: at speed 80 sound 0 gets 0.2
  // and the others 0.8. Without a controller the share is 0.
  const float speedShare = (controller ? controller->currentSpeed : 0.0f) / 100.0f;
  otherSounds->playOneShot(*clip, sound == 0 ? speedShare * 0.25f : speedShare);
}

void ChangeCarTexture::showHit(const engine::Collision& collision) {
  // The first contact supplies the position for both effects, so a report without contacts shows
  // nothing.
  if (collision.contacts.empty()) return;
  const engine::Vec3 point = collision.contacts.front().point;
  if (sparcleParticle) {
    // The emitter's object is activated before play because onCollisionExit leaves it inactive.
    sparcleParticle->gameObject().setActive(true);
    sparcleParticle->transform().setPosition(point);
    sparcleParticle->play();
  }
  ObjectPoolerSimple* pool = world().instance<ObjectPoolerSimple>();
  if (!pool) return;
  // Every enter and stay report asks for another pooled object, so a long scrape can have several
  // effects out at once. When the pool gives none, only the sparks show.
  engine::GameObject* effect = pool->GetPooledObject();
  if (!effect) return;
  effect->transform().setPositionAndRotation(point, engine::kIdentity);
  effect->setActive(true);
  startSequence(returnToPool(engine::Ref<engine::GameObject>(effect)));
}

engine::Sequence ChangeCarTexture::returnToPool(engine::Ref<engine::GameObject> effect) {
  co_await engine::wait(kHitEffectSeconds);
  // The effect or the pool may have gone during the wait, so the reference is tested and the pool
  // looked up again instead of being held across it.
  if (effect && world().instance<ObjectPoolerSimple>())
    world().instance<ObjectPoolerSimple>()->DestroyPooledObject(*effect);
}

void ChangeCarTexture::onCollisionEnter(const engine::Collision& collision) { showHit(collision); }
void ChangeCarTexture::onCollisionStay(const engine::Collision& collision) { showHit(collision); }

void ChangeCarTexture::onCollisionExit(const engine::Collision&) {
  if (!sparcleParticle) return;
  // Pausing and hiding the emitter ends the sparks with the contact; the next hit activates, moves
  // and plays it again.
  sparcleParticle->pause();
  sparcleParticle->gameObject().setActive(false);
}

void ChangeCarTexture::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(AllAnimalManager::kCrocTag)) return;
  if (auto* animals = world().instance<AllAnimalManager>()) animals->RunCrocs();
}

}  // namespace car_race
