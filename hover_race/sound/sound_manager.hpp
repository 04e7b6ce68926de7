#pragma once
// The space game's persistent sound hub: plays the clip of each raised sound event on its
// channel, and carries the race reward table from the hangar into the race.

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class AudioSource;
}

namespace hover_race {

class SoundManager : public engine::Component {
 public:
  // --- scene ------------------------------------------------------------------------------------
  /// Menu music channel (looping).
  engine::Ref<engine::AudioSource> backGroundSound;
  engine::Ref<engine::AudioSource> buttonClick;
  /// Ship and combat sounds.
  engine::Ref<engine::AudioSource> shipSound;
  /// Race music channel.
  engine::Ref<engine::AudioSource> PlayAreaBack;
  /// Clips of the four channels, indexed by sound id.
  std::vector<engine::AudioClip> backgroundSounds;
  std::vector<engine::AudioClip> buttonSounds;
  std::vector<engine::AudioClip> shipSounds;
  std::vector<engine::AudioClip> PlayBack;

  // --- run time ---------------------------------------------------------------------------------
  /// Race rewards: 0-2 for places 1-3 in scenes whose name holds no "1", 3-5 in the others.
  std::vector<int> RewardData = std::vector<int>(6, 0);
  /// Index of the menu track chosen at start.
  int backMusicRandom = 0;

  // Raise the matching event (the instance itself is not used).
  void BKSound(int soundID);
  void BTSound(int soundID);
  void SPSound(int soundID);

  // Event handlers: put clip `soundID` of the channel's list on the channel and start it.
  void BackPlay(int soundID);
  void ButtonPlay(int soundID);
  void ShipPlay(int soundID);
  void PlayArBack(int soundID);
  void PlayASound(int soundID);

  /// RewardData[i] = PrefStore "Reward" + i, i = 0 to 5.
  void RewardSet();

  /// The reward for place 1 to 3 in the scene `sceneName`: entries 3-5 when the name contains
  /// "1", else 0-2; 0 for another place or a short table.
  int rewardFor(std::string_view sceneName, int place) const;

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void registerOperations(engine::Operations& ops) override;

 private:
  void play(engine::Ref<engine::AudioSource>& channel, const std::vector<engine::AudioClip>& clips,
            int soundID, const char* channelName);
  bool subscribed_ = false;
};

}  // namespace hover_race
