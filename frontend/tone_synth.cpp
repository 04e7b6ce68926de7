/*
 * Maps clip names to notes and cues, and synthesises them as samples on request. One-shot sounds
 * become entries in a capped list of tones; continuous ones are voices keyed by source, which
 * setHums marks as listed or not. Each render call mixes both kinds, moves their phases and
 * volumes on, drops what has ended and soft-clips the sum. Time is counted in rendered samples, so
 * delays, fades and removals progress only while render is called.
 */
#include "frontend/tone_synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

namespace frontend {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Most tones at once: a burst of plays drops its oldest.
constexpr std::size_t kMaxTones = 24;

// Only the clip is lowercased, so the words passed in must already be lower case. They match
// anywhere in the name.
bool clipHas(std::string_view clip, std::initializer_list<std::string_view> words) {
  std::string name(clip);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::any_of(words.begin(), words.end(),
                     [&name](std::string_view w) { return name.find(w) != std::string::npos; });
}
}  // namespace

float ToneSynth::frequencyOf(std::string_view clip) {
  // This is the 32-bit FNV-1a hash. It works on the raw bytes, so names differing only in case can
  // get different notes.
  std::uint32_t h = 2166136261u;
  for (char c : clip) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // A major pentatonic over two octaves from A3, so any two clips sound well together.
  constexpr int kSteps[] = {0, 2, 4, 7, 9};
  const int note = static_cast<int>(h % 10u);
  // Note 7 is the third step of the second octave: 12 + 4 = 16 semitones, about 554 Hz. The
  // highest, note 9, is 21 semitones up, about 740 Hz.
  const int semitones = 12 * (note / 5) + kSteps[note % 5];
  return 220.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

Cue ToneSynth::cueOf(std::string_view clip) {
  std::string name(clip);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto has = [&name](std::string_view word) { return name.find(word) != std::string::npos; };
  // "go" must be the whole name, since as a part it would also match words like "cargo". The tests
  // after it look for parts of the name and the first hit wins, so "Countdown Hit" is a Countdown.
  if (name == "go") return Cue::Go;
  if (has("countdown") || has("beep")) return Cue::Countdown;
  if (has("fanfare") || has("finish") || has("win") || has("victory")) return Cue::Finish;
  if (has("lost") || has("denied")) return Cue::Lost;
  if (has("crash") || has("hit") || has("bump") || has("impact") || has("collision")) return Cue::Impact;
  if (has("purchase") || has("buy") || has("upgrade") || has("unlock") || has("coin")) return Cue::Purchase;
  if (has("click") || has("toggle") || has("back") || has("swipe") || has("hover") || has("view"))
    return Cue::Click;
  return Cue::Plain;
}

bool ToneSynth::isEngine(std::string_view clip) { return clipHas(clip, {"engine"}); }

bool ToneSynth::isMusic(std::string_view clip) {
  return clipHas(clip, {"theme", "music", "bgm", "soundtrack"});
}

float ToneSynth::noise() {
  // A linear congruential generator that relies on unsigned wrap-around. The low 8 bits, the least
  // random in such a generator, are dropped; the other 24 divided by 2^23 give 0 up to 2, shifted
  // to [-1, 1). All noisy sounds draw from this one sequence.
  noiseSeed_ = noiseSeed_ * 1664525u + 1013904223u;
  return static_cast<float>(noiseSeed_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void ToneSynth::add(Tone tone) {
  // Silent or empty tones are turned away before the eviction below, so they cannot push out an
  // audible one.
  if (tone.volume <= 0 || tone.length <= 0) return;
  if (tones_.size() >= kMaxTones) tones_.erase(tones_.begin());
  tone.volume = std::min(tone.volume, 1.0f);
  // Callers leave remaining at 0 in their initialisers; it is filled in here, and render derives
  // the tone's age from it and length.
  tone.remaining = tone.length;
  tones_.push_back(tone);
}

void ToneSynth::playTone(float frequency, float volume, float seconds) {
  if (seconds <= 0) return;
  // At least one sample, so a very short but positive duration is not refused by add.
  add({frequency, volume, 0, 0, std::max(1, static_cast<int>(seconds * rate_))});
}

void ToneSynth::playCue(Cue cue, float frequency, float volume) {
  const auto samples = [this](float seconds) { return std::max(1, static_cast<int>(seconds * rate_)); };
  // Notes as semitones above A4, each `gap` seconds after the one before.
  const auto notes = [&](std::initializer_list<int> steps, float gap, float seconds, Wave wave, float gain) {
    int delay = 0;
    for (int step : steps) {
      // The whole melody is queued at once, each note held back by its own delay. Purchase starts
      // its notes at 0, 0.07 and 0.14 s, and as each lasts 0.16 s they overlap. Step 3 comes out
      // as 440 * 2^(3/12), about 523 Hz.
      add({440.0f * std::pow(2.0f, static_cast<float>(step) / 12.0f), volume * gain, 0, 0, samples(seconds),
           delay, wave});
      delay += samples(gap);
    }
  };
  // Only Plain uses the caller's frequency; the other cues have fixed pitches and take just the
  // volume.
  switch (cue) {
    case Cue::Plain:
      playTone(frequency, volume);
      break;
    case Cue::Click:
      add({1800, volume * 0.8f, 0, 0, samples(0.03f), 0, Wave::Tick});
      break;
    case Cue::Purchase:
      notes({7, 12, 19}, 0.07f, 0.16f, Wave::Bell, 0.9f);
      break;  // E5 A5 E6: a till ring
    case Cue::Countdown:
      notes({3}, 0, 0.16f, Wave::Square, 0.6f);
      break;  // C5 beep
    case Cue::Go:
      notes({15}, 0, 0.45f, Wave::Square, 0.7f);
      break;  // C6, held
    case Cue::Finish:
      notes({3, 7, 10, 15, 15}, 0.12f, 0.35f, Wave::Bell, 0.9f);
      break;  // C E G C fanfare
    case Cue::Lost:
      notes({5, 0, -4}, 0.2f, 0.3f, Wave::Square, 0.5f);
      break;  // falling
    case Cue::Impact:
      add({90, volume, 0, 0, samples(0.22f), 0, Wave::Thud});
      break;  // a thump dropping from 90 Hz under a burst of noise
  }
}

void ToneSynth::setHums(const std::map<std::uintptr_t, Hum>& hums) {
  // Every voice is unmarked first and the loop below marks those still wanted, so a source missing
  // from the map fades out in render instead of stopping dead.
  for (auto& [key, voice] : hums_) voice.listed = false;
  for (const auto& [key, hum] : hums) {
    HumVoice& voice = hums_[key];
    // A new voice starts with its current frequency at 0, and taking the hum's pitch straight away
    // avoids a sweep up from there. Its volume is left at 0 and glides in.
    if (voice.current.frequency <= 0) voice.current.frequency = hum.frequency;
    // A new piece (another style or key) starts from its first bar.
    if (hum.voice == Voice::Music &&
        (!voice.music || voice.target.style != hum.style || voice.target.frequency != hum.frequency))
      voice.music = std::make_unique<MusicLoop>(hum.style, hum.frequency, rate_);
    // Stored only after the comparison above, which needs the previous style and key to tell
    // whether the piece changed.
    voice.target = hum;
    voice.listed = true;
  }
}

float ToneSynth::voiceSample(HumVoice& v) {
  float sample = 0;
  float throbRate = 0;
  switch (v.target.voice) {
    case Voice::Engine: {
      // A saw-like buzz of six harmonics, throbbing at half the pitch like cylinders firing.
      float buzz = 0;
      // The k-th harmonic has strength 1/k, the series of a sawtooth; the throb factor below then
      // swings between 0.5 and 1.
      for (int k = 1; k <= 6; ++k) buzz += std::sin(static_cast<float>(k) * v.phase) / static_cast<float>(k);
      sample = 0.16f * (0.75f + 0.25f * std::sin(v.throb)) * buzz;
      throbRate = 0.5f * v.current.frequency;
      break;
    }
    case Voice::Squeal: {
      // A whine wavering a few times a second, its pitch shaken, over a hiss.
      const float waver = std::sin(v.throb);
      sample = 0.18f * (0.8f + 0.2f * waver) *
               (std::sin(v.phase + 0.6f * waver) + 0.35f * std::sin(2.01f * v.phase) + 0.3f * noise());
      throbRate = 7;
      break;
    }
    case Voice::Music:
      sample = v.music ? v.music->next() : 0.0f;
      break;
    case Voice::Tone:
      sample = 0.2f * (std::sin(v.phase) + 0.5f * std::sin(0.5f * v.phase));
      break;
  }
  v.throb = std::fmod(v.throb + kTwoPi * throbRate / rate_, kTwoPi);
  // Wraps after four full turns, not one, because the Tone voice also reads half the phase: that
  // sine repeats every two turns and would jump at a one-turn wrap.
  v.phase = std::fmod(v.phase + kTwoPi * v.current.frequency / rate_, kTwoPi * 4);
  return v.current.volume * sample;
}

void ToneSynth::render(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (Tone& t : tones_) {
    // A delay may span several calls. With 512 frames and a delay of 600, the first call only
    // waits and leaves 88; the next starts the tone at its sample 88.
    const int wait = std::min(frames, t.delay);
    t.delay -= wait;
    const int n = std::min(frames - wait, t.remaining);
    for (int i = 0; i < n; ++i) {
      const int age = t.length - t.remaining + i;
      // 5 ms attack, then an exponential fall over the tone.
      const float attack = std::min(1.0f, static_cast<float>(age) / (0.005f * rate_));
      // Falls to e^-4, about 0.018, by the tone's end, so little is left to click when it is cut
      // off.
      const float decay = std::exp(-4.0f * static_cast<float>(age) / static_cast<float>(t.length));
      float wave = std::sin(t.phase) + 0.3f * std::sin(2 * t.phase);
      if (t.wave == Wave::Square)
        wave = std::sin(t.phase) + std::sin(3 * t.phase) / 3 + std::sin(5 * t.phase) / 5;
      if (t.wave == Wave::Tick)
        wave = std::sin(t.phase) * (1.0f - static_cast<float>(age) / static_cast<float>(t.length));
      float frequency = t.frequency;
      if (t.wave == Wave::Thud) {
        // The crunch dies in the first quarter; the thump falls an octave and a half.
        const float through = static_cast<float>(age) / static_cast<float>(t.length);
        wave = 1.4f * std::sin(t.phase) + noise() * std::max(0.0f, 1.0f - 4.0f * through);
        frequency *= 1.0f - 0.65f * through;
      }
      out[wait + i] += t.volume * 0.35f * attack * decay * wave;
      // The phase is accumulated rather than computed from the age, so the Thud's falling pitch
      // stays continuous.
      t.phase = std::fmod(t.phase + kTwoPi * frequency / rate_, kTwoPi * 2);
    }
    t.remaining -= n;
  }
  std::erase_if(tones_, [](const Tone& t) { return t.remaining <= 0; });

  // Hums glide toward their targets (about 50 ms), so a changing engine pitch never clicks.
  const float glide = 1.0f - std::exp(-1.0f / (0.05f * rate_));
  for (auto& [key, v] : hums_) {
    const float targetVolume = v.listed ? v.target.volume : 0.0f;
    for (int i = 0; i < frames; ++i) {
      v.current.volume += (targetVolume - v.current.volume) * glide;
      v.current.frequency += (v.target.frequency - v.current.frequency) * glide;
      out[i] += voiceSample(v);
    }
  }
  // A listed voice stays even at volume 0, keeping its phase and music position. An unlisted one
  // fading from full volume takes about 0.46 s to fall below the limit.
  std::erase_if(
      hums_, [](const auto& entry) { return !entry.second.listed && entry.second.current.volume < 1e-4f; });
  // Nearly linear for quiet sums and bounded for loud ones: 0.1 stays about 0.1, while 2 becomes
  // about 0.96.
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace frontend
