#pragma once
// The audio model made audible: every play the audio system records since the last update
// sounds as its clip's tone at the volume it was heard at (mute and the listener volume
// included), and every looping source that is playing hums at its pitch and volume: an engine
// revs, a music clip plays its game's generated loop (quietly, under the effects). The cars'
// tyres squeal while they slide (from the slip and drift values the car games keep), and the
// missions car's crashes into obstacles thud; both are heard as loud as the car's engine source
// lets through (its mute, its enabled state and the listener volume: the games' sound switches
// act on them), fading with the car's distance from the camera. Without an audio device the
// window runs silent.

#include <cstddef>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "frontend/tone_synth.hpp"

namespace engine {
class World;
}

namespace frontend {

/// An engine's hum at pitch 1; the pitch the games set from the speed scales it.
inline constexpr float kEngineIdleHz = 70;
/// Music plays at this share of the volume its source is heard at: quiet by default.
inline constexpr float kMusicGain = 0.4f;
/// A tyre's squeal from a light slide to a full one, hertz.
inline constexpr float kSquealLowHz = 850;
inline constexpr float kSquealHighHz = 1300;

/// A tone to sound for one recorded play.
struct ToneRequest {
  float frequency = 0;
  float volume = 0;
  Cue cue = Cue::Plain;
  bool operator==(const ToneRequest&) const = default;
};

/// The tones of the plays recorded since `seen` (which moves to the end of the record); plays of
/// a looping source's own clip are heard as its hum instead.
std::vector<ToneRequest> newTones(engine::World& world, std::size_t& seen);
/// The hum of every looping source playing now, by source, at its pitch and heard volume.
std::map<std::uintptr_t, Hum> humsOf(engine::World& world);
/// The squeal of every car whose tyres slide now, by car, louder the harder they slide.
std::map<std::uintptr_t, Hum> squealsOf(engine::World& world);
/// A thud for each crash into an obstacle counted since `seenHits` (which moves to the count).
std::vector<ToneRequest> newImpacts(engine::World& world, int& seenHits);
/// The game a scene belongs to, for its music.
MusicStyle musicStyleOf(std::string_view scene);

class SoundOutput {
 public:
  SoundOutput();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool isOpen() const { return device_ != 0; }
  /// Once a frame, after the world's frame.
  void update(engine::World& world);

 private:
  static void callback(void* self, unsigned char* stream, int bytes);

  ToneSynth synth_;
  unsigned device_ = 0;
  std::size_t playsSeen_ = 0;
  int hitsSeen_ = 0;
};

}  // namespace frontend
