#include "frontend/sound_output.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace frontend {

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
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    engine::log(std::string("frontend: no sound (") + SDL_GetError() + ")");
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::callback(void* self, unsigned char* stream, int bytes) {
  auto* output = static_cast<SoundOutput*>(self);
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
    const bool engine = ToneSynth::isEngine(source->clip.name);
    hums[reinterpret_cast<std::uintptr_t>(source)] = {
        (engine ? kEngineIdleHz : 0.5f * ToneSynth::frequencyOf(source->clip.name)) * pitch, volume, engine};
  }
  return hums;
}

void SoundOutput::update(engine::World& world) {
  const std::vector<ToneRequest> tones = newTones(world, playsSeen_);
  if (!device_) return;
  const auto hums = humsOf(world);
  SDL_LockAudioDevice(device_);
  for (const ToneRequest& t : tones) synth_.playCue(t.cue, t.frequency, t.volume);
  synth_.setHums(hums);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace frontend
