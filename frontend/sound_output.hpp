#pragma once
// The audio model made audible: every play the audio system records since the last update
// sounds as its clip's tone at the volume it was heard at (mute and the listener volume
// included), and every looping source that is playing hums at its pitch and volume. Without an
// audio device the window runs silent.

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "frontend/tone_synth.hpp"

namespace engine {
class World;
}

namespace frontend {

/// An engine's hum at pitch 1; the pitch the games set from the speed scales it.
inline constexpr float kEngineIdleHz = 70;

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
};

}  // namespace frontend
