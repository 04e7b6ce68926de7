#pragma once
// The sounds of the window, synthesised: the games name their clips but ship no samples, so
// each clip name gets a short tone of its own (a note on a pentatonic scale picked from the
// name), the interface's clicks, purchases, countdown beeps, finish fanfares and crashes a cue
// of their kind, and each continuous sound a voice whose pitch and volume follow what drives it:
// a looping source's hum, an engine's buzzing, throbbing rev, a tyre's squeal, a game's music
// loop. Mono float samples; not thread-safe (the sound output locks around it).

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "frontend/music_loop.hpp"

namespace frontend {

/// What a continuous sound is made of.
enum class Voice {
  Tone,    // a soft tone with its lower octave
  Engine,  // rich in harmonics and throbbing at its firing rate
  Squeal,  // a tyre's wavering, hissing whine
  Music,   // the style's generated loop in the key of `frequency`
};

struct Hum {
  /// Hertz and 0..1.
  float frequency = 110;
  float volume = 0;
  Voice voice = Voice::Tone;
  /// For music: the game's style.
  MusicStyle style = MusicStyle::Space;
};

/// The kind of sound a clip name asks for.
enum class Cue { Plain, Click, Purchase, Countdown, Go, Finish, Lost, Impact };

class ToneSynth {
 public:
  explicit ToneSynth(int sampleRate = 44100) : rate_(static_cast<float>(sampleRate)) {}

  /// The note of a clip name: the same name always gives the same note, 220 to 880 Hz.
  static float frequencyOf(std::string_view clip);
  /// The cue a clip name stands for, from the words in it ("Click", "Purchase", "Countdown",
  /// "Go", "Fanfare", "Lost", "Crash", "Hit", ...); Plain for every other clip.
  static Cue cueOf(std::string_view clip);
  /// Whether a looping clip is an engine ("Ship Engine", "Engine Race", ...).
  static bool isEngine(std::string_view clip);
  /// Whether a looping clip is music ("Race Theme Orbit", "BackgroundMusic", ...).
  static bool isMusic(std::string_view clip);

  /// A short tone at `volume` (0..1) lasting `seconds`.
  void playTone(float frequency, float volume, float seconds = 0.18f);
  /// The cue's sound at `volume`: a Plain cue is playTone(frequency, volume); the others have
  /// their own notes (a tick, a rising pair, a beep, a higher longer beep, a rising arpeggio, a
  /// falling pair, a low thud with a crunch of noise).
  void playCue(Cue cue, float frequency, float volume);
  /// The hums to sound now, by source; hums no longer listed fade out.
  void setHums(const std::map<std::uintptr_t, Hum>& hums);

  /// Mixes the next `frames` samples into `out` (overwritten), soft-clipped to -1..1.
  void render(float* out, int frames);

  int activeTones() const { return static_cast<int>(tones_.size()); }
  int activeHums() const { return static_cast<int>(hums_.size()); }

 private:
  enum class Wave { Bell, Square, Tick, Thud };
  struct Tone {
    float frequency;
    float volume;
    float phase = 0;
    int remaining;
    int length;
    int delay = 0;  // samples before it starts
    Wave wave = Wave::Bell;
  };
  void add(Tone tone);
  struct HumVoice {
    Hum target;
    Hum current{0, 0};
    float phase = 0;
    float throb = 0;  // the engine's firing, the squeal's waver
    bool listed = true;
    std::unique_ptr<MusicLoop> music;
  };
  float noise();
  float voiceSample(HumVoice& v);

  float rate_;
  std::uint32_t noiseSeed_ = 0x9e3779b9u;
  std::vector<Tone> tones_;
  std::map<std::uintptr_t, HumVoice> hums_;
};

}  // namespace frontend
