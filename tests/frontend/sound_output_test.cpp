#include "frontend/sound_output.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace {

engine::AudioSource& source(engine::World& world, const char* name, const char* clip, bool loop) {
  auto& s = world.createObject(name).addComponent<engine::AudioSource>();
  s.clip = {clip, 1};
  s.loop = loop;
  return s;
}

TEST(SoundOutput, EachNewPlayIsOneToneAtTheVolumeItWasHeard) {
  engine::World world;
  auto& click = source(world, "Click", "Click", false);
  auto& muted = source(world, "Muted", "Nitro", false);
  muted.mute = true;
  world.runFrame();
  std::size_t seen = 0;
  world.audio().setListenerVolume(0.5f);
  click.play();
  muted.play();
  click.playOneShot({"Wall Hit", 0.5f}, 0.5f);
  const auto tones = frontend::newTones(world, seen);
  ASSERT_EQ(tones.size(), 2u);  // the muted play is silent
  EXPECT_EQ(tones[0],
            (frontend::ToneRequest{frontend::ToneSynth::frequencyOf("Click"), 0.5f, frontend::Cue::Click}));
  EXPECT_EQ(tones[1], (frontend::ToneRequest{frontend::ToneSynth::frequencyOf("Wall Hit"), 0.25f,
                                             frontend::Cue::Impact}));
  // Plays already sounded are not sounded again; a cleared record starts over.
  EXPECT_TRUE(frontend::newTones(world, seen).empty());
  world.audio().clearPlays();
  click.play();
  EXPECT_EQ(frontend::newTones(world, seen).size(), 1u);
}

TEST(SoundOutput, LoopingSourcesHumAtTheirPitchAndVolumeWhilePlaying) {
  engine::World world;
  auto& engineHum = source(world, "Ship", "Ship Engine", true);
  auto& quiet = source(world, "Quiet", "Rain", true);
  quiet.volume = 0;
  world.runFrame();
  engineHum.volume = 0.8f;
  engineHum.pitch = 2;
  engineHum.play();
  quiet.play();
  std::size_t seen = 0;
  EXPECT_TRUE(frontend::newTones(world, seen).empty());  // heard as the hum
  auto hums = frontend::humsOf(world);
  ASSERT_EQ(hums.size(), 1u);
  const frontend::Hum hum = hums.begin()->second;
  EXPECT_EQ(hum.voice, frontend::Voice::Engine);
  EXPECT_FLOAT_EQ(hum.frequency, 2 * frontend::kEngineIdleHz);  // revved to twice its idle
  EXPECT_FLOAT_EQ(hum.volume, 0.8f);
  // The engine value the games set moves pitch and volume together with it.
  engineHum.pitch = 0.5f;
  engineHum.volume = 0.2f;
  EXPECT_FLOAT_EQ(frontend::humsOf(world).begin()->second.frequency, 0.5f * frontend::kEngineIdleHz);
  EXPECT_FLOAT_EQ(frontend::humsOf(world).begin()->second.volume, 0.2f);
  // Any other loop hums an octave below its clip's note, as a pure tone.
  quiet.volume = 1;
  hums = frontend::humsOf(world);
  ASSERT_EQ(hums.size(), 2u);
  for (const auto& [key, h] : hums) {
    if (h.voice != frontend::Voice::Engine) {
      EXPECT_EQ(h.voice, frontend::Voice::Tone);
      EXPECT_FLOAT_EQ(h.frequency, 0.5f * frontend::ToneSynth::frequencyOf("Rain"));
    }
  }
  quiet.volume = 0;
  world.audio().setListenerVolume(0);
  EXPECT_TRUE(frontend::humsOf(world).empty());
  world.audio().setListenerVolume(1);
  engineHum.stop();
  EXPECT_TRUE(frontend::humsOf(world).empty());
}

}  // namespace
