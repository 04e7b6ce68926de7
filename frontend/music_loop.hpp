#pragma once
// A game's background music, generated: a bar-by-bar loop of bass, chords played as an
// arpeggio or a riff, a lead figure and a small drum kit, in a style of its own per game (the
// space race drifts in a minor key, the car career drives a rock beat, the missions bounce along
// in a major key). The loop is eight bars long and repeats for as long as it plays. Mono float
// samples of about -1..1; not thread-safe (the tone synth that owns it runs under the sound
// output's lock).

#include <cstdint>

namespace frontend {

enum class MusicStyle { Space, Career, Missions };

class MusicLoop {
 public:
  /// `rootHz` is the key's bass note (any frequency; folded into 40..80 Hz).
  MusicLoop(MusicStyle style, float rootHz, float sampleRate);

  /// The next sample.
  float next();

  MusicStyle style() const { return style_; }
  /// Beats a minute of the style.
  static float tempo(MusicStyle style);
  /// Samples in one whole loop.
  int loopLength() const { return stepSamples_ * kSteps; }

  static constexpr int kStepsPerBar = 8;  // eighth notes
  static constexpr int kBars = 8;
  static constexpr int kSteps = kStepsPerBar * kBars;

 private:
  struct Voice {
    float frequency = 0;
    float phase = 0;
    float level = 0;  // envelope, falls each sample by `fall`
    float fall = 0.9995f;
  };
  void step();
  float noise();

  MusicStyle style_;
  float rate_;
  float root_;
  int stepSamples_;
  int sampleInStep_ = 0;
  int stepIndex_ = -1;
  Voice bass_, chord_, lead_, kick_;
  float hat_ = 0;  // noise envelopes, and what they keep a sample
  float snare_ = 0;
  float hatFall_ = 0;
  float snareFall_ = 0;
  std::uint32_t seed_ = 0x2545f491u;
};

}  // namespace frontend
