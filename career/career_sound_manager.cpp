/*
 * Keeps one audio component alive across scenes and plays clips picked by index or handed in
 * directly. The copy that wins in onCreate reads the career record at once, and ReadJsonData can
 * refresh it later. Button sounds and music each load a clip into their own wired source, while
 * PlaySound uses the source on this object. A bad index or an unwired source is logged and the
 * call does nothing.
 */
#include "career/career_sound_manager.hpp"

#include <fmt/format.h>

#include "core/keep_first.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace career {

namespace {

// Entry n of a clip table, or null with a line naming the table when n is outside it.
const engine::AudioClip* clipAt(const std::vector<engine::AudioClip>& table, int n,
                                std::string_view tableName) {
  if (n >= 0 && static_cast<std::size_t>(n) < table.size()) return &table[static_cast<std::size_t>(n)];
  engine::logWarning(
      fmt::format("CareerSoundManager: {} has no entry {} (it holds {})", tableName, n, table.size()));
  return nullptr;
}

}  // namespace

void CareerSoundManager::onCreate() {
  // A copy that a scene brings along goes without reading anything.
  if (core::keepFirst(*this)) ReadJsonData();
}

void CareerSoundManager::onStart() {
  if (!isInstance()) return;
  // The master volume (the sound-volume slider) must not scale the music.
  if (music) music->ignoreListenerVolume = true;
}

void CareerSoundManager::registerOperations(engine::Operations& ops) {
  ops.add("ReadJsonData", &CareerSoundManager::ReadJsonData);
  ops.add("PlayButtonSound", &CareerSoundManager::PlayButtonSound);
  ops.add("PlayMusic", &CareerSoundManager::PlayMusic);
}

void CareerSoundManager::ReadJsonData() {
  // The path is stored before the read, so it is set even when the file gives no record.
  const CareerSave save(world().files(), SaveHolder::CareerSoundManager);
  path = save.path().string();
  save.ReadJsonData(data);
}

void CareerSoundManager::PlayButtonSound(int n) {
  const engine::AudioClip* clip = clipAt(buttonSounds, n, "buttonSounds");
  if (!clip) return;
  if (!sound) {
    engine::logWarning("CareerSoundManager: no sound source for button sound " + std::to_string(n));
    return;
  }
  // The clip goes in before play(), because play() starts whatever the source holds at that
  // moment.
  sound->clip = *clip;
  sound->play();
}

void CareerSoundManager::PlayMusic(int n) {
  const engine::AudioClip* clip = clipAt(backMusic, n, "backMusic");
  if (!clip) return;
  if (!music) {
    engine::logWarning("CareerSoundManager: no music source for track " + std::to_string(n));
    return;
  }
  music->clip = *clip;
  music->play();
}

void CareerSoundManager::PlaySound(const engine::AudioClip& clip) {
  if (engine::AudioSource* source = ownSource()) source->playOneShot(clip, 1.0f);
}

engine::AudioSource* CareerSoundManager::ownSource() {
  // Only a found source is kept. While there is none, each call searches again and logs again, so
  // a source added later is picked up.
  if (!_audioSource)
    _audioSource = engine::Ref<engine::AudioSource>(gameObject().getComponent<engine::AudioSource>());
  if (!_audioSource) engine::logWarning("CareerSoundManager: its object has no audio source for PlaySound");
  return _audioSource.get();
}

}  // namespace career
