/*
 * Plays sounds in answer to the world's sound events and looks up race rewards. The event-raising
 * methods reach the audio channels through the subscriptions made in onEnable, whose handlers all
 * end in one checked play routine. Rewards take a separate path: enabling zeroes the table,
 * RewardSet fills it from the stored preferences, and rewardFor reads it, so lookups give 0 until
 * RewardSet has run.
 */
#include "hover_race/sound/sound_manager.hpp"

#include <fmt/format.h>

#include "core/keep_first.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/race_keys.hpp"
#include "hover_race/sound/sound_events.hpp"

namespace hover_race {

void SoundManager::BKSound(int soundID) { hover_race::BKSound(world(), soundID); }
void SoundManager::BTSound(int soundID) { hover_race::BTSound(world(), soundID); }
void SoundManager::SPSound(int soundID) { hover_race::SPSound(world(), soundID); }

// The id is checked before the channel, so a bad id is logged even when the channel is unset. A
// channel holds one clip, so a new sound replaces the clip set before it.
void SoundManager::play(engine::Ref<engine::AudioSource>& channel,
                        const std::vector<engine::AudioClip>& clips, int soundID, const char* channelName) {
  if (soundID < 0 || soundID >= static_cast<int>(clips.size())) {
    engine::logError(fmt::format("SoundManager: no {} sound {} (the channel has {} clips)", channelName,
                                 soundID, clips.size()));
    return;
  }
  if (!channel) return;
  channel->clip = clips[static_cast<std::size_t>(soundID)];
  channel->play();
}

void SoundManager::BackPlay(int soundID) {
  if (backGroundSound) backGroundSound->loop = true;
  play(backGroundSound, backgroundSounds, soundID, "menu music");
}
void SoundManager::ButtonPlay(int soundID) { play(buttonClick, buttonSounds, soundID, "button"); }
void SoundManager::ShipPlay(int soundID) { play(shipSound, shipSounds, soundID, "ship"); }
void SoundManager::PlayArBack(int soundID) { play(PlayAreaBack, PlayBack, soundID, "race music"); }
void SoundManager::PlayASound(int soundID) { PlayArBack(soundID); }

void SoundManager::RewardSet() {
  RewardData.assign(6, 0);
  for (int i = 0; i < 6; ++i)
    RewardData[static_cast<std::size_t>(i)] = world().prefs().getInt(keys::reward(i));
}

int SoundManager::rewardFor(std::string_view sceneName, int place) const {
  if (place < 1 || place > 3) return 0;
  // A '1' anywhere in the name selects the upper half: place 2 gives 3 + 1 = 4, otherwise 0 + 1 =
  // 1. The range check above keeps place - 1 from wrapping when cast to unsigned.
  const std::size_t index =
      (sceneName.find('1') != std::string_view::npos ? 3u : 0u) + static_cast<std::size_t>(place - 1);
  return index < RewardData.size() ? RewardData[index] : 0;
}

void SoundManager::onEnable() {
  // A later scene's hub removes itself; it never listens, so each event plays once.
  if (!core::keepFirst(*this)) return;
  SoundEvents& events = soundEvents(world());
  events.BacksoundListener.subscribe(*this, [this](int id) { BackPlay(id); });
  events.ButtonsoundListener.subscribe(*this, [this](int id) { ButtonPlay(id); });
  events.ShipsoundListener.subscribe(*this, [this](int id) { ShipPlay(id); });
  events.playAreaSoundListener.subscribe(*this, [this](int id) { PlayArBack(id); });
  subscribed_ = true;
  // Enabling again also clears the rewards, so RewardSet has to run after it.
  RewardData.assign(6, 0);
}

void SoundManager::onDisable() {
  // A hub that never subscribed has nothing to undo.
  if (!subscribed_) return;
  SoundEvents& events = soundEvents(world());
  events.BacksoundListener.unsubscribe(*this);
  events.ButtonsoundListener.unsubscribe(*this);
  events.ShipsoundListener.unsubscribe(*this);
  events.playAreaSoundListener.unsubscribe(*this);
  subscribed_ = false;
}

void SoundManager::onStart() {
  // Keeps a duplicate hub from starting a second menu track.
  if (world().instance<SoundManager>() != this) return;
  backMusicRandom = world().random().range(0, static_cast<int>(kMenuTrackCount));
  BackPlay(backMusicRandom);
}

void SoundManager::registerOperations(engine::Operations& ops) {
  ops.add("BKSound", &SoundManager::BKSound);
  ops.add("BTSound", &SoundManager::BTSound);
  ops.add("SPSound", &SoundManager::SPSound);
  // Unlike the three event raisers above, these play on this hub's own channels without going
  // through the signals.
  ops.add("BackPlay", &SoundManager::BackPlay);
  ops.add("ButtonPlay", &SoundManager::ButtonPlay);
  ops.add("ShipPlay", &SoundManager::ShipPlay);
  ops.add("PlayArBack", &SoundManager::PlayArBack);
  ops.add("PlayASound", &SoundManager::PlayASound);
  ops.add("RewardSet", &SoundManager::RewardSet);
}

}  // namespace hover_race
