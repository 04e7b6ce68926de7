/*
 * Sums decaying tones and gliding hums into one block of mono samples. playTone and setHums only
 * change the stored voices; render advances them sample by sample, carries their phases over to
 * the next block so the waves join without a step, and drops the voices that have ended.
 */
#include "frontend/tone_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Most tones at once: a burst of plays drops its oldest.
constexpr std::size_t kMaxTones = 24;
}  // namespace

float ToneSynth::frequencyOf(std::string_view clip) {
  std::uint32_t h = 2166136261u;
  for (char c : clip) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // A major pentatonic over two octaves from A3, so any two clips sound well together.
  constexpr int kSteps[] = {0, 2, 4, 7, 9};
  // The remainder 0..9 splits into an octave and a scale step: 7 gives 12 * 1 + 4 = 16 semitones,
  // about 554 Hz.
  const int note = static_cast<int>(h % 10u);
  const int semitones = 12 * (note / 5) + kSteps[note % 5];
  return 220.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

void ToneSynth::playTone(float frequency, float volume, float seconds) {
  if (volume <= 0 || seconds <= 0) return;
  if (tones_.size() >= kMaxTones) tones_.erase(tones_.begin());
  // At least one sample, because render divides by the length; 0.18 s at 44100 Hz is 7938 samples.
  const int length = std::max(1, static_cast<int>(seconds * rate_));
  tones_.push_back({frequency, std::min(volume, 1.0f), 0, length, length});
}

void ToneSynth::setHums(const std::map<std::uintptr_t, Hum>& hums) {
  for (auto& [key, voice] : hums_) voice.listed = false;
  for (const auto& [key, hum] : hums) {
    HumVoice& voice = hums_[key];
    // A new voice starts at its target pitch with volume 0, so it swells in instead of sliding up
    // from 0 Hz.
    if (voice.current.frequency <= 0) voice.current.frequency = hum.frequency;
    voice.target = hum;
    voice.listed = true;
  }
}

void ToneSynth::render(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (Tone& t : tones_) {
    const int n = std::min(frames, t.remaining);
    for (int i = 0; i < n; ++i) {
      const int age = t.length - t.remaining + i;
      // 5 ms attack, then an exponential fall over the tone.
      const float attack = std::min(1.0f, static_cast<float>(age) / (0.005f * rate_));
      const float decay = std::exp(-4.0f * static_cast<float>(age) / static_cast<float>(t.length));
      out[i] += t.volume * 0.35f * attack * decay * (std::sin(t.phase) + 0.3f * std::sin(2 * t.phase));
      t.phase = std::fmod(t.phase + kTwoPi * t.frequency / rate_, kTwoPi * 2);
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
      out[i] += v.current.volume * 0.2f * (std::sin(v.phase) + 0.5f * std::sin(0.5f * v.phase));
      // Wrapped at four turns because the half-speed sine repeats only after two; wrapping at one
      // would flip its sign and click.
      v.phase = std::fmod(v.phase + kTwoPi * v.current.frequency / rate_, kTwoPi * 4);
    }
  }
  // An unlisted hum stays until it has faded below 1e-4, since erasing it sooner would cut the
  // wave off.
  std::erase_if(
      hums_, [](const auto& entry) { return !entry.second.listed && entry.second.current.volume < 1e-4f; });
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace frontend
