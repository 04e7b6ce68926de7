#pragma once
// The car career's audio hub and its lasting copy of the career record. One copy lives for the
// whole run: the first one created keeps itself across scene loads, copies that later scenes
// bring destroy their objects. It only reads "data.json" (on creation and whenever a level is
// selected, through ReadJsonData), never writes it; the loading screen reads the selected level
// from `data`.
//
// Callers reach it through `Instance` at each use and skip the call when it is empty.

#include <string>
#include <string_view>
#include <vector>

#include "career/save/career_save.hpp"
#include "career/save/game_data.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace career {

class CareerSoundManager : public engine::Component {
 public:
  static constexpr std::string_view datafile = CareerSave::kFileName;

  // Clip tables (scene content), by index.
  std::vector<engine::AudioClip> buttonSounds;  // interface sounds
  std::vector<engine::AudioClip> backMusic;     // music tracks
  std::vector<engine::AudioClip> otherSounds;   // race sounds: 3 and 4 engines, 5 crowd clap, 6 win fanfare

  /// The save file's full path, set by ReadJsonData.
  std::string path;
  /// Plays backMusic tracks; its loudness is its own volume, whatever the listener volume.
  engine::Ref<engine::AudioSource> music;
  /// Plays buttonSounds.
  engine::Ref<engine::AudioSource> sound;
  /// This holder's copy of the record; read-only here.
  GameData data;

  void onCreate() override;
  void onStart() override;
  void registerOperations(engine::Operations& ops) override;

  /// The copy becomes a new empty record, then the file's record when there is a readable file.
  void ReadJsonData();
  /// `sound` plays button sound n, cutting what it was playing.
  void PlayButtonSound(int n);
  /// `music` plays track n from its start.
  void PlayMusic(int n);
  /// Plays the clip once at full volume on this object's own source, over other sounds.
  void PlaySound(const engine::AudioClip& clip);

 private:
  bool isInstance() const { return world().instance<CareerSoundManager>() == this; }
  /// The source on this object, looked up on first use; null (and logged) when there is none.
  engine::AudioSource* ownSource();

  engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace career
