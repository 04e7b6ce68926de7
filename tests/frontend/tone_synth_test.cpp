/*
 * Renders tones and hums into sample buffers and measures their loudness instead of comparing
 * exact waves. A tone is started once and runs out by itself, while hums last until setHums is
 * given a set without them. Time passes only through render, so sample counts at 8000 Hz stand for
 * durations.
 */
#include "frontend/tone_synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The largest absolute sample from from up to but not including to. The end is cut to the buffer's
// size, so the default reads to the end, and an empty range gives 0.
float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(ToneSynth, EachClipNameHasItsOwnStableNote) {
  const float engineNote = frontend::ToneSynth::frequencyOf("Ship Engine");
  EXPECT_EQ(engineNote, frontend::ToneSynth::frequencyOf("Ship Engine"));
  int distinct = 0;
  for (const char* clip : {"Click", "Nitro", "Wall Hit", "Missile Launch", "Shield Up"}) {
    const float f = frontend::ToneSynth::frequencyOf(clip);
    EXPECT_GE(f, 220.0f);
    EXPECT_LE(f, 880.0f);
    // Counts notes that differ from the engine's, not from each other; two names may share a note,
    // so three of five will do.
    distinct += f != engineNote;
  }
  EXPECT_GT(distinct, 2);
}

TEST(ToneSynth, AToneSoundsAtItsVolumeAndEnds) {
  frontend::ToneSynth synth(8000);
  std::vector<float> out(4000);
  synth.playTone(440, 0.0f);  // muted: nothing to hear
  EXPECT_EQ(synth.activeTones(), 0);
  // 0.1 s at 8000 Hz is 800 samples, so everything from sample 800 on must be exactly silent.
  synth.playTone(440, 1.0f, 0.1f);
  synth.render(out.data(), static_cast<int>(out.size()));
  EXPECT_GT(peak(out, 0, 800), 0.1f);
  EXPECT_EQ(peak(out, 800), 0.0f);
  EXPECT_EQ(synth.activeTones(), 0);
  // Louder plays are louder; every sample stays within -1..1.
  frontend::ToneSynth quiet(8000), loud(8000);
  quiet.playTone(440, 0.2f);
  loud.playTone(440, 1.0f);
  // With 31 full-volume tones at once a plain sum could pass 1, so render has to limit the mix.
  for (int i = 0; i < 30; ++i) loud.playTone(300, 1.0f);
  std::vector<float> q(400), l(400);
  quiet.render(q.data(), 400);
  loud.render(l.data(), 400);
  EXPECT_LT(peak(q), peak(l));
  EXPECT_LE(peak(l), 1.0f);
}

TEST(ToneSynth, HumsFollowTheirSourceAndFadeWhenItStops) {
  frontend::ToneSynth synth(8000);
  std::vector<float> out(2000);
  synth.setHums({{1, {110, 0.8f}}});
  synth.render(out.data(), 2000);
  // The first 1000 samples are left out, which gives the hum time to fade in.
  EXPECT_GT(peak(out, 1000), 0.05f);
  synth.setHums({});
  synth.render(out.data(), 2000);
  // A stopped hum may fade for up to 1500 samples, about 0.19 s. It is counted as gone only after
  // a further render.
  EXPECT_LT(peak(out, 1500), 0.01f);
  synth.render(out.data(), 2000);
  EXPECT_EQ(synth.activeHums(), 0);
}

}  // namespace
