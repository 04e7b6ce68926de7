/*
 * Starts the looping background music at scene start, provided that both a source and a named clip
 * are set.
 */
#include "kits/racing/sound_manager.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/world.hpp"

namespace kits::racing {

void SoundManager::onCreate() { world().shareFirst(*this); }

void SoundManager::onStart() {
  if (!bgmAudio || bgmClip.name.empty()) return;
  bgmAudio->clip = bgmClip;
  bgmAudio->loop = true;
  bgmAudio->play();
}

}  // namespace kits::racing
