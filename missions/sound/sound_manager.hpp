#pragma once
// The missions game's one audio service: menu music, level music and the short effects. It lives
// on the persistent object named "SOUND"; callers look that object up by name at each use
// (Sound_Manager::find) and skip the call when it is absent.
//
// Effects obey the switch "SOUND" and the level music the switch "MUSIC" (0 = on), read at each
// call. The menu music is not gated here: its callers check "MUSIC".

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {
class World;
}

namespace missions {

/// The persistent object that carries the sound manager, the share-and-rate buttons and the
/// free-coin countdown.
inline constexpr std::string_view kSoundObjectName = "SOUND";

class Sound_Manager : public engine::Component {
 public:
  /// The single live sound manager: the first "SOUND" object of the run.

  engine::Ref<engine::AudioSource> BG_Sound;      // menu music (looping)
  engine::Ref<engine::AudioSource> BT_Sound;      // button click
  engine::Ref<engine::AudioSource> BT_Sound_2;    // dialog alert
  engine::Ref<engine::AudioSource> BT_Buy_Sound;  // purchase done
  engine::Ref<engine::AudioSource> LVL_Complete;
  engine::Ref<engine::AudioSource> GAME_OVER;
  engine::Ref<engine::AudioSource> Clock;  // clock alert
  engine::Ref<engine::AudioSource> CarHorn;
  engine::Ref<engine::AudioSource> Coin_Collect;  // coin or diamond picked up
  engine::Ref<engine::AudioSource> Playarea_BG;   // level music
  /// Level-music tracks to draw from.
  std::vector<engine::AudioClip> Playarea_Clip;

  static constexpr float kMenuMusicVolume = 0.5f;
  static constexpr float kLevelMusicVolume = 0.1f;

  /// The live "SOUND" object (not one queued for destruction), or null.
  static engine::GameObject* findObject(engine::World& world);
  /// Its sound manager, or null.
  static Sound_Manager* find(engine::World& world);
  /// Runs one operation on the live sound manager; skipped when there is none.
  static void with(engine::World& world, void (Sound_Manager::*operation)());

  void onCreate() override;
  void onStart() override;
  void registerOperations(engine::Operations& ops) override;

  /// Menu music up (0.5), level music silent; starts the menu music if it is not running.
  void BG_Play();
  void BG_Stop();
  /// With music on: a random track of Playarea_Clip starts at 0.1; in every case then BG_Stop.
  void PlayareaBG_Sound();
  void BT_CLICK_Sound();
  void Alert_Open_Sound();
  void BT_BUY_CLICK_Sound();
  void LVL_Complete_Sound();
  void GameOver_Sound();
  void ClockAlert_Sound();
  void CarHorn_Sound();
  void CoinCollect_Sound();

  /// This copy is the kept one (a later scene's copy destroys itself).
  bool isInstance() const { return world().instance<Sound_Manager>() == this; }

 private:
  void effect(engine::Ref<engine::AudioSource>& source);
};

}  // namespace missions
