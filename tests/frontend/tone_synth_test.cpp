/*
 * Plays tones, cues and continuous hums through ToneSynth into sample buffers and judges the
 * result by measurement rather than against stored recordings. A sound is started or a set of hums
 * given first, then render fills the buffer, and successive renders on one synth carry on from
 * where the last stopped. The samples go to small measuring helpers for loudness, length, zero
 * crossings, brightness and onsets. Most checks compare two such figures, so they hold only when
 * both sounds were rendered at the same rate. The clip name lookups are checked directly, without
 * rendering.
 */
#include "frontend/tone_synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Largest absolute sample in the half-open range from..to. The end is clamped to the buffer, so
// the default means "to the end", and an empty range gives 0.
float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(ToneSynth, EachClipNameHasItsOwnStableNote) {
  const float engineNote = frontend::ToneSynth::frequencyOf("Ship Engine");
  EXPECT_EQ(engineNote, frontend::ToneSynth::frequencyOf("Ship Engine"));
  // Counts the clips whose note differs from the engine's, not from each other's. At least three
  // of the five must differ, so a couple of shared notes are tolerated.
  int distinct = 0;
  for (const char* clip : {"Click", "Nitro", "Wall Hit", "Missile Launch", "Shield Up"}) {
    const float f = frontend::ToneSynth::frequencyOf(clip);
    EXPECT_GE(f, 220.0f);
    EXPECT_LE(f, 880.0f);
    // The comparison adds 1 or 0.
    distinct += f != engineNote;
  }
  EXPECT_GT(distinct, 2);
}

TEST(ToneSynth, AToneSoundsAtItsVolumeAndEnds) {
  frontend::ToneSynth synth(8000);
  // Half a second at 8000 samples a second. The 0.1 s tone below fills the first 800 samples, so
  // everything from index 800 on must be exactly zero.
  std::vector<float> out(4000);
  synth.playTone(440, 0.0f);  // muted: nothing to hear
  EXPECT_EQ(synth.activeTones(), 0);
  synth.playTone(440, 1.0f, 0.1f);
  synth.render(out.data(), static_cast<int>(out.size()));
  EXPECT_GT(peak(out, 0, 800), 0.1f);
  EXPECT_EQ(peak(out, 800), 0.0f);
  // Rendering past a tone's end also removes it from the active ones.
  EXPECT_EQ(synth.activeTones(), 0);
  // Louder plays are louder; every sample stays within -1..1.
  frontend::ToneSynth quiet(8000), loud(8000);
  quiet.playTone(440, 0.2f);
  loud.playTone(440, 1.0f);
  // Thirty more full-volume tones on top of the first: simply added up they could go far beyond 1,
  // so this makes render keep its output in range.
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
  // The list is the whole set of hums wanted now, keyed by source; a source missing from the next
  // list is one that has stopped.
  synth.setHums({{1, {110, 0.8f}}});
  synth.render(out.data(), 2000);
  EXPECT_GT(peak(out, 1000), 0.05f);
  // Stopping is gradual: the hum must be nearly inaudible 1500 samples (about 0.19 s) later, but
  // is only required to be gone from the active hums after a further render.
  synth.setHums({});
  synth.render(out.data(), 2000);
  EXPECT_LT(peak(out, 1500), 0.01f);
  synth.render(out.data(), 2000);
  EXPECT_EQ(synth.activeHums(), 0);
}

// How long a sound stays audible, in seconds, and how often it crosses zero a second (its pitch,
// harmonics included).
struct Heard {
  float seconds = 0;
  float crossings = 0;
  float brightness = 0;  // how fast the wave moves for its size: higher with more harmonics
};
// Measures a rendered buffer. Length is the position of the last sample above 0.01, so gaps
// between notes count and silence gives 0. Crossings are averaged over the whole buffer, quiet
// tail included: 200 crossings in 16000 samples at 8000 a second give 100. A steady sine crosses
// twice per cycle.
Heard listen(const std::vector<float>& s, int rate) {
  std::size_t last = 0;
  int crossings = 0;
  double energy = 0, change = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (std::abs(s[i]) > 0.01f) last = i;
    crossings += (s[i - 1] < 0) != (s[i] < 0);
    energy += static_cast<double>(s[i]) * s[i];
    // Squared steps between neighbours over squared samples cancel the volume out. A 1000 Hz sine
    // at 16000 samples a second gives about 0.39; the same sine at a lower rate gives more, as
    // each step is longer.
    change += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  }
  return {static_cast<float>(last) / static_cast<float>(rate),
          static_cast<float>(crossings) * static_cast<float>(rate) / static_cast<float>(s.size()),
          energy > 0 ? static_cast<float>(std::sqrt(change / energy)) : 0.0f};
}

// Each cue gets a fresh synth, the same 440 Hz and the same two-second buffer, so that differences
// come from the cue itself. A cue lasting longer would be measured as two seconds.
Heard cue(frontend::Cue c, float volume = 1) {
  frontend::ToneSynth synth(8000);
  synth.playCue(c, 440, volume);
  std::vector<float> out(16000);
  synth.render(out.data(), static_cast<int>(out.size()));
  return listen(out, 8000);
}

TEST(ToneSynth, ClipNamesAskForTheirCues) {
  using frontend::Cue;
  // Names with and without spaces must lead to the same cue, and a name that suits no special cue
  // falls back to Plain.
  for (const auto& [clip, expected] :
       std::vector<std::pair<const char*, Cue>>{{"Click", Cue::Click},
                                                {"ButtonClick", Cue::Click},
                                                {"Free View Back", Cue::Click},
                                                {"Purchase", Cue::Purchase},
                                                {"Upgrade", Cue::Purchase},
                                                {"Countdown", Cue::Countdown},
                                                {"Go", Cue::Go},
                                                {"Win Fanfare", Cue::Finish},
                                                {"WinFanfare", Cue::Finish},
                                                {"Race Lost", Cue::Lost},
                                                {"Wall Hit", Cue::Impact},
                                                {"Crash", Cue::Impact},
                                                {"Bump", Cue::Impact},
                                                {"Missile Launch", Cue::Plain}})
    EXPECT_EQ(frontend::ToneSynth::cueOf(clip), expected) << clip;
  EXPECT_TRUE(frontend::ToneSynth::isEngine("Ship Engine"));
  EXPECT_TRUE(frontend::ToneSynth::isEngine("EngineIdle"));
  EXPECT_FALSE(frontend::ToneSynth::isEngine("Race Theme"));
  for (const char* music : {"Race Theme Orbit", "Career Menu Theme", "Level Theme A", "BackgroundMusic"})
    EXPECT_TRUE(frontend::ToneSynth::isMusic(music)) << music;
  for (const char* other : {"Ship Engine", "Rain", "Click"})
    EXPECT_FALSE(frontend::ToneSynth::isMusic(other)) << other;
}

TEST(ToneSynth, EachCueSoundsLikeItsKindAndAMutedOneIsSilent) {
  const Heard click = cue(frontend::Cue::Click), beep = cue(frontend::Cue::Countdown),
              go = cue(frontend::Cue::Go), purchase = cue(frontend::Cue::Purchase),
              finish = cue(frontend::Cue::Finish);
  EXPECT_LT(click.seconds, 0.05f);          // a tick
  EXPECT_GT(beep.seconds, 0.1f);            // a beep
  EXPECT_GT(go.seconds, beep.seconds * 2);  // "Go" holds longer
  EXPECT_GT(go.crossings, beep.crossings);  // and higher
  EXPECT_GT(purchase.seconds, 0.25f);       // notes one after another
  EXPECT_GT(finish.seconds, 0.7f);          // the fanfare, longest of all
  EXPECT_GT(finish.seconds, purchase.seconds);
  // At volume 0 no sample passes the threshold in listen, so the length is exactly 0 and can be
  // compared without a tolerance.
  for (frontend::Cue c :
       {frontend::Cue::Click, frontend::Cue::Purchase, frontend::Cue::Finish, frontend::Cue::Lost})
    EXPECT_EQ(cue(c, 0).seconds, 0) << static_cast<int>(c);
}

TEST(ToneSynth, AnEngineBuzzesAtItsPitchAndRevsWithIt) {
  const auto hum = [](float frequency, bool engine) {
    frontend::ToneSynth synth(8000);
    synth.setHums({{1, {frequency, 0.8f, engine ? frontend::Voice::Engine : frontend::Voice::Tone}}});
    std::vector<float> out(8000);
    synth.render(out.data(), 8000);  // the glide settles in the first tenth
    return listen(std::vector<float>(out.begin() + 2000, out.end()), 8000);
  };
  const Heard idle = hum(70, true), revved = hum(140, true), plain = hum(70, false);
  // Harmonics may add crossings, but they do so alike at both pitches, so doubling 70 Hz to 140 Hz
  // should still about double the count: 1.6 to 2.4 times passes.
  EXPECT_NEAR(revved.crossings / idle.crossings, 2.0f, 0.4f);
  EXPECT_GT(idle.brightness, plain.brightness * 1.5f);  // rich in harmonics, not a pure tone
}

TEST(ToneSynth, EveryCueSoundsDifferentFromEveryOther) {
  using frontend::Cue;
  // Impact must stay last, because the thud checks at the end read it as the last element of
  // heard. A cue added to the enum is only covered once it is listed here too.
  const std::vector<Cue> cues{Cue::Plain, Cue::Click,  Cue::Purchase, Cue::Countdown,
                              Cue::Go,    Cue::Finish, Cue::Lost,     Cue::Impact};
  std::vector<Heard> heard;
  for (Cue c : cues) heard.push_back(cue(c));
  // True when the larger value exceeds the smaller by the ratio, whichever comes first: at 1.2,
  // 0.10 and 0.13 are apart, 0.10 and 0.11 are not. Two zeros are never apart.
  const auto apart = [](float a, float b, float ratio) { return std::max(a, b) > std::min(a, b) * ratio; };
  for (std::size_t i = 0; i < cues.size(); ++i)
    for (std::size_t j = i + 1; j < cues.size(); ++j) {
      const Heard& a = heard[i];
      const Heard& b = heard[j];
      // Told apart by length, pitch or timbre, by a margin an ear hears.
      EXPECT_TRUE(apart(a.seconds, b.seconds, 1.2f) || apart(a.crossings, b.crossings, 1.2f) ||
                  apart(a.brightness, b.brightness, 1.2f))
          << static_cast<int>(cues[i]) << " and " << static_cast<int>(cues[j]) << " sound alike";
    }
  // A crash is a short low thud: below every beep and tick.
  const Heard impact = heard.back();
  EXPECT_LT(impact.seconds, 0.3f);
  EXPECT_LT(impact.crossings, cue(Cue::Countdown).crossings);
}

TEST(ToneSynth, ATyreSquealsHighAndHissingLouderTheLouderItIsAsked) {
  // Renders one second and drops the first quarter (4000 samples), so that only the settled sound
  // is measured.
  const auto squeal = [](float volume) {
    frontend::ToneSynth synth(16000);
    synth.setHums({{1, {1000, volume, frontend::Voice::Squeal}}});
    std::vector<float> out(16000);
    synth.render(out.data(), 16000);
    return std::vector<float>(out.begin() + 4000, out.end());
  };
  const std::vector<float> loud = squeal(0.9f), soft = squeal(0.3f);
  const Heard heard = listen(loud, 16000);
  EXPECT_GT(heard.crossings, 1500);  // well above any engine's hum
  // The same hum at the same pitch, volume and rate with only the voice changed, so any extra
  // brightness comes from the squeal voice.
  const Heard pure = [] {
    frontend::ToneSynth synth(16000);
    synth.setHums({{1, {1000, 0.9f, frontend::Voice::Tone}}});
    std::vector<float> out(16000);
    synth.render(out.data(), 16000);
    return listen(std::vector<float>(out.begin() + 4000, out.end()), 16000);
  }();
  EXPECT_GT(heard.brightness, pure.brightness * 1.3f);  // the hiss over the whine
  // The volumes are three to one; asking for just over double leaves room for the noise in the
  // peaks.
  EXPECT_GT(peak(loud), peak(soft) * 2);
}

// The music voice of a style in the key of `root`, one whole second after it settled.
std::vector<float> music(frontend::MusicStyle style, float root = 55, float volume = 1, int rate = 8000) {
  frontend::ToneSynth synth(rate);
  synth.setHums({{1, {root, volume, frontend::Voice::Music, style}}});
  // Six seconds are rendered and the first is cut off below, so callers get five: 40000 samples at
  // the default rate.
  std::vector<float> out(static_cast<std::size_t>(rate) * 6);
  synth.render(out.data(), static_cast<int>(out.size()));
  return std::vector<float>(out.begin() + rate, out.end());
}

// Root mean square, the average loudness. The buffer must not be empty, or the division gives NaN.
float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// How many times a second the sound's loudness jumps up (notes and drum hits starting).
float onsetsPerSecond(const std::vector<float>& s, int rate) {
  // The rate must be at least 100; below that the window would be 0 and the loop would never
  // advance. At 8000 it is 80 samples, and a last partial window is dropped.
  const std::size_t window = static_cast<std::size_t>(rate) / 100;  // 10 ms
  std::vector<float> energy;
  for (std::size_t i = 0; i + window <= s.size(); i += window) {
    float e = 0;
    for (std::size_t k = i; k < i + window; ++k) e += s[k] * s[k];
    energy.push_back(e);
  }
  int onsets = 0;
  // A window counts when its energy is over 2.5 times the previous one's plus a small floor: from
  // 0.02, 0.06 counts and 0.04 does not. The floor keeps tiny ripples after silence from counting.
  for (std::size_t i = 1; i < energy.size(); ++i) onsets += energy[i] > energy[i - 1] * 2.5f + 1e-4f;
  // There are 100 windows a second, so 10 onsets in 500 windows come out as 2 a second.
  return static_cast<float>(onsets) * 100.0f / static_cast<float>(energy.size());
}

TEST(ToneSynth, EachGameHasAMusicLoopOfItsOwnThatPlaysAtItsVolume) {
  using frontend::MusicStyle;
  // Filled in the order of the loop: 0 is Space, 1 is Career, 2 is Missions. The comparisons after
  // the loop rely on these indexes.
  std::vector<std::vector<float>> pieces;
  for (MusicStyle style : {MusicStyle::Space, MusicStyle::Career, MusicStyle::Missions}) {
    pieces.push_back(music(style));
    // Valid only until the next push_back, which may move the elements, so it is not kept beyond
    // this pass.
    const std::vector<float>& piece = pieces.back();
    EXPECT_GT(rms(piece), 0.02f) << static_cast<int>(style);
    EXPECT_LE(peak(piece), 1.0f);
    EXPECT_GT(onsetsPerSecond(piece, 8000), 1.0f) << static_cast<int>(style);  // it moves: notes, beats
  }
  // The styles differ: the career's rock beat is the busiest, the space race's the calmest.
  const float space = onsetsPerSecond(pieces[0], 8000), career = onsetsPerSecond(pieces[1], 8000);
  EXPECT_GT(career, space * 1.3f);
  EXPECT_GT(listen(pieces[1], 8000).brightness, listen(pieces[0], 8000).brightness);
  // Quieter asked, quieter heard; unlisted, it fades out.
  EXPECT_NEAR(rms(music(MusicStyle::Space, 55, 0.25f)) / rms(pieces[0]), 0.25f, 0.05f);
  frontend::ToneSynth synth(8000);
  synth.setHums({{1, {55, 1, frontend::Voice::Music, MusicStyle::Career}}});
  std::vector<float> out(8000);
  synth.render(out.data(), 8000);
  // Half a second after being unlisted the music must be all but silent, and by the end of this
  // one-second render it must have left the active hums.
  synth.setHums({});
  synth.render(out.data(), 8000);
  EXPECT_LT(peak(out, 4000), 0.01f);
  EXPECT_EQ(synth.activeHums(), 0);
}

}  // namespace
