/*
 * Works out playback from clock readings instead of advancing it each frame. play() stores a start
 * time, unPause() shifts it, and isPlaying() and time() compare it with the current unscaled time.
 * Pitch, clip and loop are read at the moment of asking, so changing one during playback changes
 * the answer for the whole run so far.
 */
#include "engine/audio/audio_source.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {
// Real-clock slack so that a clip of n frames' length ends on the n-th frame, not one later.
constexpr double kClockSlack = 1e-6;
}  // namespace

double AudioSource::now() const { return world().time().unscaledTimePrecise(); }

double AudioSource::playLength() const {
  const double speed = std::abs(static_cast<double>(pitch));
  // Pitch 0 never finishes; otherwise a 3 s clip at pitch -1.5 lasts 2 s.
  if (speed < 1e-9) return std::numeric_limits<double>::infinity();
  return static_cast<double>(clip.length) / speed;
}

float AudioSource::effectiveVolume(float scale) const {
  if (mute) return 0;
  // The scale has no upper limit, so volume 0.5 at scale 3 gives 1.5 before the listener volume.
  float v = clamp01(volume) * std::max(0.0f, scale);
  if (!ignoreListenerVolume) v *= world().audio().listenerVolume();
  return v;
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    logWarning(
        fmt::format("AudioSource on \"{}\" is disabled or inactive; play ignored", gameObject().name()));
    return;
  }
  if (!clip) {
    logWarning(fmt::format("AudioSource on \"{}\" has no clip to play", gameObject().name()));
    return;
  }
  started_ = true;
  paused_ = false;
  startedAt_ = now();
  world().audio().record(*this, clip.name, effectiveVolume(), false);
}

void AudioSource::stop() {
  started_ = false;
  paused_ = false;
}

void AudioSource::pause() {
  // Also keeps a second pause from moving pausedAt_, which would count held time as played.
  if (!isPlaying()) return;
  paused_ = true;
  pausedAt_ = now();
}

void AudioSource::unPause() {
  if (!paused_) return;
  // Started at 10, paused at 12 and resumed at 15 gives a start of 13, so 2 s still count as
  // played.
  startedAt_ += now() - pausedAt_;
  paused_ = false;
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    logWarning(fmt::format("AudioSource on \"{}\" is disabled or inactive; one-shot \"{}\" ignored",
                           gameObject().name(), oneShot.name));
    return;
  }
  if (!oneShot) {
    logWarning(fmt::format("AudioSource on \"{}\" was given no clip for a one-shot", gameObject().name()));
    return;
  }
  world().audio().record(*this, oneShot.name, effectiveVolume(volumeScale), true);
}

bool AudioSource::isPlaying() const {
  if (!started_ || paused_) return false;
  if (loop) return true;
  return now() - startedAt_ + kClockSlack < playLength();
}

float AudioSource::time() const {
  if (!started_) return 0;
  const double elapsed = ((paused_ ? pausedAt_ : now()) - startedAt_) * std::abs(static_cast<double>(pitch));
  // A zero length would make the fmod below return NaN.
  if (clip.length <= 0) return 0;
  if (loop) return static_cast<float>(std::fmod(elapsed, static_cast<double>(clip.length)));
  // started_ stays set after a clip ends by itself, so this holds at the full length until stop().
  return static_cast<float>(std::min(elapsed, static_cast<double>(clip.length)));
}

void AudioSource::onEnable() {
  // Tests the clip here so that a source without one becomes active without play()'s warning.
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::registerOperations(Operations& ops) {
  ops.add("Play", &AudioSource::play);
  ops.add("Stop", &AudioSource::stop);
  ops.add("Pause", &AudioSource::pause);
  ops.add("UnPause", &AudioSource::unPause);
}

}  // namespace engine
