/*
 * Keeps a bounded log of played sounds and counts matches in it. Sources pass in the final volume,
 * and the system adds path, time and frame. Names are copied as text, so counting goes by what the
 * object was called when it played.
 */
#include "engine/audio/audio_system.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"

namespace engine {

AudioSystem& World::audio() {
  if (!audio_) audio_ = &system<AudioSystem>();
  return *audio_;
}

void AudioSystem::setListenerVolume(float volume) {
  // NaN becomes silence instead of reaching clamp01.
  listenerVolume_ = std::isnan(volume) ? 0.0f : clamp01(volume);
}

std::string AudioSystem::pathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* o = object.parent(); o; o = o->parent()) path.insert(0, o->name() + "/");
  return path;
}

void AudioSystem::record(const AudioSource& source, const std::string& clip, float volume, bool oneShot) {
  // Trimming comes before the append, so the log never exceeds 100000 entries; the oldest 50000
  // go, and later counts no longer include them.
  if (plays_.size() >= kRecordLimit) {
    // A very long session keeps its most recent half.
    plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2));
  }
  const GameObject& object = source.gameObject();
  plays_.push_back(PlayRecord{clip, pathOf(object), object.name(),
                              Ref<GameObject>(const_cast<GameObject&>(object)), volume, oneShot,
                              world_.time().unscaledTimePrecise(), world_.time().frameCount()});
}

int AudioSystem::countPlays(std::string_view sourcePath, std::string_view clip) const {
  // "#Coin" matches both "Level/Coin" and "Shop/Coin"; without the mark the whole path must be
  // equal.
  const bool byName = sourcePath.starts_with('#');
  int count = 0;
  for (const PlayRecord& p : plays_) {
    if (!clip.empty() && p.clip != clip) continue;
    if (byName ? p.sourceName == sourcePath.substr(1) : p.sourcePath == sourcePath) ++count;
  }
  return count;
}

// An empty name is no wildcard here, unlike in countPlays.
int AudioSystem::countClip(std::string_view clip) const {
  int count = 0;
  for (const PlayRecord& p : plays_)
    if (p.clip == clip) ++count;
  return count;
}

}  // namespace engine
