#pragma once
// The world's audio: the listener volume ("AudioListener.volume") and the record of every sound
// played, in order, which tests and scenario scripts read.

#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {

class AudioSource;

struct PlayRecord {
  std::string clip;
  /// "Root/Child" path of the source's object when it played, and its name.
  std::string sourcePath;
  std::string sourceName;
  Ref<GameObject> source;
  /// The volume it was heard at: source volume × scale × listener volume (unless the source
  /// ignores the listener), 0 when muted.
  float volume = 0;
  bool oneShot = false;
  /// Real seconds since the app started.
  double time = 0;
  std::int64_t frame = 0;
};

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world) : world_(world) {}

  float listenerVolume() const { return listenerVolume_; }
  /// Clamped to 0..1.
  void setListenerVolume(float volume);

  const std::vector<PlayRecord>& plays() const { return plays_; }
  /// Plays of `clip` by the object at `sourcePath` ("Root/Child", or "#Name" for any object of
  /// that name); an empty clip counts every clip.
  int countPlays(std::string_view sourcePath, std::string_view clip = {}) const;
  /// Plays of `clip` by any source.
  int countClip(std::string_view clip) const;
  void clearPlays() { plays_.clear(); }

  /// Called by AudioSource; records one play.
  void record(const AudioSource& source, const std::string& clip, float volume, bool oneShot);

  /// "Root/Child" names from the root down to the object.
  static std::string pathOf(const GameObject& object);

  static constexpr std::size_t kRecordLimit = 100000;

 private:
  World& world_;
  float listenerVolume_ = 1;
  std::vector<PlayRecord> plays_;
};

}  // namespace engine
