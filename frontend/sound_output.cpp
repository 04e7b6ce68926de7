#include "frontend/sound_output.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/scene_names.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/world.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/drift_points.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "kits/vehicle/vehicle_controller.hpp"
#include "missions/level/over_collision.hpp"

namespace frontend {

namespace {

// A slide is heard from this sideways slip (radians), a skid from this forward slip (a locked or
// spinning wheel: surface speed over ground speed minus one), both from this speed (km/h); at the
// full values it squeals as loud as it gets.
constexpr float kSquealSlip = 0.2f;
constexpr float kFullSquealSlip = 0.6f;
constexpr float kSkidSlip = 0.35f;
constexpr float kFullSkidSlip = 0.8f;
constexpr float kSquealSpeed = 12;
constexpr float kFullSquealSpeed = 40;
// A car this far from the camera (metres) is heard at half its loudness.
constexpr float kHalfLoudnessMetres = 20;
// How loud a crash into an obstacle thuds.
constexpr float kImpactLoudness = 0.9f;

float ramp(float value, float from, float to) { return std::clamp((value - from) / (to - from), 0.0f, 1.0f); }

// The share of a car's sounds that its engine source lets through: none while the source is
// off or muted (the games' sound switches), else the listener volume unless the source ignores
// it. A car without an engine source is heard at the listener volume.
float heardThrough(engine::World& world, const engine::AudioSource* source) {
  if (!source) return world.audio().listenerVolume();
  if (!source->isActiveAndEnabled() || source->mute) return 0;
  return source->ignoreListenerVolume ? 1.0f : world.audio().listenerVolume();
}

float distanceFalloff(const engine::Camera* camera, const engine::Vec3& at) {
  if (!camera) return 1;
  const float d = engine::distance(camera->transform().position(), at) / kHalfLoudnessMetres;
  return 1.0f / (1.0f + d * d);
}

// How hard the grounded wheels slide or skid, 0..1 (their mean).
float wheelsSliding(std::initializer_list<const engine::WheelCollider*> wheels) {
  float sum = 0;
  int grounded = 0;
  for (const engine::WheelCollider* wheel : wheels) {
    const auto hit = wheel ? wheel->getGroundHit() : std::nullopt;
    if (!hit) continue;
    sum += std::max(ramp(std::abs(hit->sidewaysSlip), kSquealSlip, kFullSquealSlip),
                    ramp(std::abs(hit->forwardSlip), kSkidSlip, kFullSkidSlip));
    ++grounded;
  }
  return grounded ? sum / static_cast<float>(grounded) : 0.0f;
}

// How loud a car's tyres squeal, 0..1; a drift the game counts squeals at least at half.
float slideLoudness(float sliding, float speedKmh, bool drifting) {
  return ramp(std::abs(speedKmh), kSquealSpeed, kFullSquealSpeed) * std::max(sliding, drifting ? 0.5f : 0.0f);
}

}  // namespace

SoundOutput::SoundOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log(std::string("frontend: no sound (") + SDL_GetError() + ")");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SoundOutput::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Allowing no changes makes SDL convert to the hardware's format, so callback can rely on mono
  // floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    engine::log(std::string("frontend: no sound (") + SDL_GetError() + ")");
    return;
  }
  // SDL opens devices paused; this starts the callbacks.
  SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  // Closing stops the callbacks before synth_ is destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::callback(void* self, unsigned char* stream, int bytes) {
  auto* output = static_cast<SoundOutput*>(self);
  // With one channel a float is one sample: 4096 bytes make 1024 samples.
  output->synth_.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

std::vector<ToneRequest> newTones(engine::World& world, std::size_t& seen) {
  const auto& plays = world.audio().plays();
  if (plays.size() < seen) seen = 0;  // the record was cleared
  std::vector<ToneRequest> tones;
  for (std::size_t i = seen; i < plays.size(); ++i) {
    const engine::PlayRecord& play = plays[i];
    const engine::AudioSource* source =
        play.source ? play.source->getComponent<engine::AudioSource>() : nullptr;
    if (!play.oneShot && source && source->loop && source->clip.name == play.clip) continue;
    if (play.volume > 0)
      tones.push_back({ToneSynth::frequencyOf(play.clip), play.volume, ToneSynth::cueOf(play.clip)});
  }
  seen = plays.size();
  return tones;
}

std::map<std::uintptr_t, Hum> humsOf(engine::World& world) {
  std::map<std::uintptr_t, Hum> hums;
  for (engine::AudioSource* source : world.findObjectsOfType<engine::AudioSource>()) {
    if (!source->isActiveAndEnabled() || !source->loop || !source->isPlaying()) continue;
    const float volume = source->effectiveVolume();
    if (volume <= 0.001f) continue;
    // An octave below the clip's note, bent by the source's pitch; an engine revs from a low
    // idle, its pitch (which the games set from the speed) raising it.
    const float pitch = std::clamp(std::abs(source->pitch), 0.25f, 3.0f);
    const auto key = reinterpret_cast<std::uintptr_t>(source);
    const std::string& clip = source->clip.name;
    if (ToneSynth::isEngine(clip)) {
      hums[key] = {kEngineIdleHz * pitch, volume, Voice::Engine};
    } else if (ToneSynth::isMusic(clip)) {
      // The clip's note picks the key, so each track of a game sounds a little different.
      hums[key] = {0.25f * ToneSynth::frequencyOf(clip), volume * kMusicGain, Voice::Music,
                   musicStyleOf(world.activeScene().name())};
    } else {
      hums[key] = {0.5f * ToneSynth::frequencyOf(clip) * pitch, volume, Voice::Tone};
    }
  }
  return hums;
}

std::map<std::uintptr_t, Hum> squealsOf(engine::World& world) {
  std::map<std::uintptr_t, Hum> squeals;
  const engine::Camera* camera = engine::Camera::main(world);
  const auto squeal = [&](const engine::Component& car, float loudness,
                          const engine::AudioSource* engineSource) {
    const float volume =
        loudness * heardThrough(world, engineSource) * distanceFalloff(camera, car.transform().position());
    if (volume <= 0.001f) return;
    squeals[reinterpret_cast<std::uintptr_t>(&car)] = {
        kSquealLowHz + (kSquealHighHz - kSquealLowHz) * loudness, volume, Voice::Squeal};
  };
  // The racing kit's cars (the career's player and opponents): the rear tyres' slip and skid, and
  // the drift the kit scores on the player's car.
  for (const kits::racing::CarController* car : world.findObjectsOfType<kits::racing::CarController>()) {
    if (!car->isActiveAndEnabled()) continue;
    const auto* drift = car->gameObject().getComponent<kits::racing::DriftPoints>();
    const bool drifting = drift && drift->enabled() && drift->drifting;
    const auto rear = [car](std::size_t i) {
      return i < car->rearWheels.size() ? car->rearWheels[i].get() : nullptr;
    };
    squeal(*car, slideLoudness(wheelsSliding({rear(0), rear(1)}), car->currentSpeed, drifting),
           car->engineAudio.get());
  }
  // The missions car: its rear tyres, and the drift it publishes.
  for (const kits::vehicle::VehicleController* car :
       world.findObjectsOfType<kits::vehicle::VehicleController>()) {
    if (!car->isActiveAndEnabled()) continue;
    squeal(*car,
           slideLoudness(wheelsSliding({car->RL.get(), car->RR.get()}), car->speedKmh(), car->drifting()),
           car->engineSound.get());
  }
  return squeals;
}

std::vector<ToneRequest> newImpacts(engine::World& world, int& seenHits) {
  int hits = 0;
  for (const missions::Over_Collision* obstacle : world.findObjectsOfType<missions::Over_Collision>(true))
    hits += obstacle->hits();
  std::vector<ToneRequest> thuds;
  if (hits > seenHits) {
    // Heard through the player's car, as its other sounds are.
    const engine::GameObject* player = world.findWithTag(kits::vehicle::kPlayerTag);
    const auto* car = player ? player->getComponent<kits::vehicle::VehicleController>() : nullptr;
    const float volume = kImpactLoudness * heardThrough(world, car ? car->engineSound.get() : nullptr);
    for (int i = seenHits; i < hits && volume > 0; ++i) thuds.push_back({0, volume, Cue::Impact});
  }
  // A new level counts from nothing again.
  seenHits = hits;
  return thuds;
}

MusicStyle musicStyleOf(std::string_view scene) {
  namespace names = core::scene_names;
  if (scene == names::CareerMenu || scene == names::CareerLoading ||
      (scene.starts_with(names::CareerLevelPrefix) && scene.size() > names::CareerLevelPrefix.size()))
    return MusicStyle::Career;
  if (scene == names::MissionsMenu || scene == names::MissionsLoading || scene == names::MissionsPlay)
    return MusicStyle::Missions;
  return MusicStyle::Space;
}

void SoundOutput::update(engine::World& world) {
  std::vector<ToneRequest> tones = newTones(world, playsSeen_);
  for (const ToneRequest& thud : newImpacts(world, hitsSeen_)) tones.push_back(thud);
  if (!device_) return;
  auto hums = humsOf(world);
  hums.merge(squealsOf(world));
  SDL_LockAudioDevice(device_);
  for (const ToneRequest& t : tones) synth_.playCue(t.cue, t.frequency, t.volume);
  synth_.setHums(hums);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace frontend
