#include "frontend/music_loop.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace frontend {

namespace {

constexpr float kMusicTwoPi = 2.0f * std::numbers::pi_v<float>;

// One bar's chord: semitones above the key's root, and its quality.
struct Chord {
  int offset;
  bool minor;
};

// What each style plays, step by step (eighth notes of a bar; a lead figure runs over two bars).
struct Pattern {
  float tempo;
  std::array<Chord, MusicLoop::kBars> chords;
  std::uint8_t bassSteps;    // bit n: the bass plays on step n
  bool bassFifths;           // the bass walks root, fifth, root, fifth
  std::uint8_t chordSteps;   // bit n: a chord note (arpeggio) on step n
  bool powerChords;          // chord notes are root and fifth, buzzing
  std::array<int, 16> lead;  // semitones above the chord's root, or kMusicRest
  std::uint8_t kickSteps, snareSteps, hatSteps;
  float chordLevel, leadLevel, drumLevel;
};

constexpr int kMusicRest = -99;

constexpr Pattern kSpace{
    .tempo = 92,
    .chords =
        {{{0, true}, {0, true}, {-4, false}, {-4, false}, {3, false}, {3, false}, {-2, false}, {-2, false}}},
    .bassSteps = 0b00010001,
    .bassFifths = false,
    .chordSteps = 0b11111111,
    .powerChords = false,
    .lead = {7, kMusicRest, kMusicRest, kMusicRest, kMusicRest, kMusicRest, 12, kMusicRest, 10, kMusicRest,
             kMusicRest, kMusicRest, 7, kMusicRest, kMusicRest, kMusicRest},
    .kickSteps = 0b00000001,
    .snareSteps = 0,
    .hatSteps = 0b10101010,
    .chordLevel = 0.22f,
    .leadLevel = 0.16f,
    .drumLevel = 0.35f,
};

constexpr Pattern kCareer{
    .tempo = 132,
    .chords =
        {{{0, false}, {0, false}, {-2, false}, {-2, false}, {5, false}, {5, false}, {0, false}, {7, false}}},
    .bassSteps = 0b11111111,
    .bassFifths = false,
    .chordSteps = 0b01001001,
    .powerChords = true,
    .lead = {12, kMusicRest, 10, 12, kMusicRest, 15, 12, kMusicRest, 10, kMusicRest, 7, kMusicRest, 10, 7, 5,
             kMusicRest},
    .kickSteps = 0b00110001,
    .snareSteps = 0b01000100,
    .hatSteps = 0b11111111,
    .chordLevel = 0.2f,
    .leadLevel = 0.14f,
    .drumLevel = 0.55f,
};

constexpr Pattern kMissions{
    .tempo = 112,
    .chords =
        {{{0, false}, {7, false}, {9, true}, {5, false}, {0, false}, {7, false}, {9, true}, {5, false}}},
    .bassSteps = 0b01010101,
    .bassFifths = true,
    .chordSteps = 0b10101010,
    .powerChords = false,
    .lead = {12, 16, 19, kMusicRest, 16, kMusicRest, 12, kMusicRest, 14, kMusicRest, 12, 9, kMusicRest, 7,
             kMusicRest, kMusicRest},
    .kickSteps = 0b00010001,
    .snareSteps = 0b01000100,
    .hatSteps = 0b10101010,
    .chordLevel = 0.2f,
    .leadLevel = 0.15f,
    .drumLevel = 0.45f,
};

const Pattern& musicPatternOf(MusicStyle style) {
  switch (style) {
    case MusicStyle::Career:
      return kCareer;
    case MusicStyle::Missions:
      return kMissions;
    case MusicStyle::Space:
      break;
  }
  return kSpace;
}

float musicInterval(float base, int steps) {
  return base * std::pow(2.0f, static_cast<float>(steps) / 12.0f);
}

// How much an envelope keeps per sample to fall to a thousandth in `seconds`.
float envelopeFall(float seconds, float rate) {
  return std::pow(0.001f, 1.0f / std::max(1.0f, seconds * rate));
}

}  // namespace

MusicLoop::MusicLoop(MusicStyle style, float rootHz, float sampleRate)
    : style_(style), rate_(sampleRate), root_(std::max(rootHz, 1.0f)) {
  while (root_ > 80) root_ *= 0.5f;
  while (root_ < 40) root_ *= 2.0f;
  // Eighth notes at the style's tempo.
  stepSamples_ = std::max(1, static_cast<int>(rate_ * 30.0f / tempo(style)));
  hatFall_ = envelopeFall(0.03f, rate_);
  snareFall_ = envelopeFall(0.12f, rate_);
}

float MusicLoop::tempo(MusicStyle style) { return musicPatternOf(style).tempo; }

float MusicLoop::noise() {
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void MusicLoop::step() {
  stepIndex_ = (stepIndex_ + 1) % kSteps;
  const Pattern& p = musicPatternOf(style_);
  const int bar = stepIndex_ / kStepsPerBar;
  const int inBar = stepIndex_ % kStepsPerBar;
  const Chord chord = p.chords[static_cast<std::size_t>(bar)];
  const float chordRoot = musicInterval(root_, chord.offset);
  const float stepSeconds = static_cast<float>(stepSamples_) / rate_;
  const auto on = [inBar](std::uint8_t steps) { return ((steps >> inBar) & 1u) != 0; };

  if (on(p.bassSteps)) {
    const bool fifth = p.bassFifths && (inBar / 2) % 2 == 1;
    bass_ = {musicInterval(chordRoot, fifth ? 7 : 0), bass_.phase, 1.0f,
             envelopeFall(stepSeconds * (p.bassSteps == 0xff ? 1.0f : 3.5f), rate_)};
  }
  if (on(p.chordSteps)) {
    // Arpeggios climb the chord's tones two octaves up; power chords stab root and fifth.
    const int third = chord.minor ? 3 : 4;
    const int tones[] = {0, third, 7, 12};
    const int tone = p.powerChords ? 0 : tones[inBar % 4];
    chord_ = {musicInterval(chordRoot * 4, tone), chord_.phase, 1.0f,
              envelopeFall(stepSeconds * (p.powerChords ? 2.5f : 2.0f), rate_)};
  }
  const int leadNote = p.lead[static_cast<std::size_t>(stepIndex_ % 16)];
  if (leadNote != kMusicRest)
    lead_ = {musicInterval(chordRoot * 4, leadNote), lead_.phase, 1.0f,
             envelopeFall(stepSeconds * 3.0f, rate_)};
  if (on(p.kickSteps)) kick_ = {150, 0, 1.0f, envelopeFall(0.25f, rate_)};
  if (on(p.snareSteps)) snare_ = 1;
  if (on(p.hatSteps)) hat_ = 0.6f;
}

float MusicLoop::next() {
  if (stepIndex_ < 0 || ++sampleInStep_ >= stepSamples_) {
    sampleInStep_ = 0;
    step();
  }
  const Pattern& p = musicPatternOf(style_);
  const auto advance = [this](Voice& v) {
    v.phase = std::fmod(v.phase + kMusicTwoPi * v.frequency / rate_, kMusicTwoPi);
    v.level *= v.fall;
  };
  // Bass: a rounded tone with its octave.
  float out = 0.45f * bass_.level * (std::sin(bass_.phase) + 0.3f * std::sin(2 * bass_.phase));
  advance(bass_);
  // Chords: a soft bell, or a buzzing fifth for power chords.
  float chordWave = std::sin(chord_.phase) + 0.25f * std::sin(3 * chord_.phase);
  if (p.powerChords) {
    chordWave = 0;
    for (int k = 1; k <= 5; ++k)
      chordWave += std::sin(static_cast<float>(k) * chord_.phase) / static_cast<float>(k);
    chordWave += 0.7f * std::sin(1.5f * chord_.phase);
  }
  out += p.chordLevel * chord_.level * chordWave;
  advance(chord_);
  out += p.leadLevel * lead_.level * (std::sin(lead_.phase) + 0.2f * std::sin(2 * lead_.phase));
  advance(lead_);
  // Drums: a kick that drops in pitch, and noise for the snare and the hats.
  out += p.drumLevel * kick_.level * std::sin(kick_.phase);
  kick_.frequency = 45 + (kick_.frequency - 45) * 0.9993f;
  advance(kick_);
  const float n = noise();
  out += p.drumLevel * (0.5f * snare_ + 0.15f * hat_) * n;
  snare_ *= snareFall_;
  hat_ *= hatFall_;
  return 0.5f * out;
}

}  // namespace frontend
