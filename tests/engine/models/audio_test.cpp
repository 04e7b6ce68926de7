// Audio sources: one sound at a time, overlapping one-shots, playback length in real time, the
// listener volume and the play record.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

// Checks audio sources by stepping the world frame by frame and reading back what was started. The
// fixture puts one source on a child object, so its path in the record is SOUND/Engine, and its
// members are built in declaration order, with later ones using the world above them. Tests set a
// clip and its settings, start a sound, then compare isPlaying on both sides of a frame boundary
// or inspect the audio system's list of plays, which holds path, clip, volume and the one-shot
// flag.
struct AudioTest : ::testing::Test {
  World world;  // 1/60 s frames
  GameObject& hub = world.createObject("SOUND");
  AudioSource& source = world.createObject("Engine", &hub).addComponent<AudioSource>();
  AudioClip horn{"horn", 0.5f};
  AudioClip coin{"coin", 0.25f};
  AudioSystem& audio = world.audio();
};

TEST_F(AudioTest, ANewPlayCutsTheOldOneAndOneShotsOverlap) {
  source.clip = horn;
  source.play();
  world.runFrames(10);
  source.playOneShot(coin);
  source.playOneShot(coin, 0.5f);
  EXPECT_TRUE(source.isPlaying());  // one-shots leave the main clip running

  source.clip = coin;
  source.play();  // cuts the horn: the coin's 0.25 s now decides
  // The coin's 0.25 s is 15 frames, so it still plays after 14 and is over after one more. That is
  // frame 25 in all, while the horn would have lasted to frame 30.
  world.runFrames(14);
  EXPECT_TRUE(source.isPlaying());
  world.runFrames(1);
  EXPECT_FALSE(source.isPlaying()) << "the cut horn would still have 0.08 s to go, the coin is over";

  ASSERT_EQ(audio.plays().size(), 4u);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"horn", false}, {"coin", true}, {"coin", true}, {"coin", false}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(audio.plays()[i].clip, expected[i].first);
    EXPECT_EQ(audio.plays()[i].oneShot, expected[i].second);
    EXPECT_EQ(audio.plays()[i].sourcePath, "SOUND/Engine");
  }
  EXPECT_EQ(audio.countPlays("SOUND/Engine", "coin"), 3);
  // With # in front, the object's name is enough to find it below its parent; without it the text
  // must be the whole path from the root.
  EXPECT_EQ(audio.countPlays("#Engine", "horn"), 1);
  EXPECT_EQ(audio.countPlays("Engine", "horn"), 0) << "a bare name is not the path of a child";
}

TEST_F(AudioTest, IsPlayingLastsTheClipLengthOverPitchInRealTime) {
  struct Case {
    float pitch;
    float timeScale;
    int framesPlaying;  // frames of 1/60 s after which it is still playing
  };
  // 0.5 s of clip: 30 frames at pitch 1, 15 at pitch 2 or -2, 60 at 0.5; time scale 0 changes nothing.
  const std::vector<Case> cases = {{1, 1, 29},    {2, 1, 14}, {-2, 1, 14},
                                   {0.5f, 1, 59}, {1, 0, 29}, {1, 2, 29}};
  // Each case ends with the source silent, so the next can start on the same source. Time scale 2
  // must give the same 30 frames as scale 1, just as scale 0 does.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " time scale " << c.timeScale);
    world.time().setTimeScale(c.timeScale);
    source.clip = horn;
    source.pitch = c.pitch;
    source.play();
    world.runFrames(c.framesPlaying);
    EXPECT_TRUE(source.isPlaying());
    world.runFrames(1);
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST_F(AudioTest, LoopPauseAndStop) {
  source.clip = coin;
  source.loop = true;
  source.play();
  // Two seconds is eight times the length of the clip, so looping alone can keep it playing.
  world.runSeconds(2);
  EXPECT_TRUE(source.isPlaying());
  source.stop();
  EXPECT_FALSE(source.isPlaying());

  source.loop = false;
  source.play();
  world.runFrames(6);  // 0.1 s in
  source.pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  // The paused second must not use up the clip: 6 frames before it and 8 after make 14 of the 15,
  // and the ninth frame after resuming ends the sound.
  world.runSeconds(1);
  source.unPause();
  EXPECT_TRUE(source.isPlaying());
  world.runFrames(8);  // 0.233 s heard in all
  EXPECT_TRUE(source.isPlaying());
  world.runFrames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.plays().size(), 2u) << "pause and resume are not new plays";
}

TEST_F(AudioTest, EffectiveVolumeFollowsListenerScaleAndMute) {
  struct Case {
    float volume;
    float listener;
    bool ignoreListener;
    bool mute;
    float scale;
    float heard;
  };
  // The heard volume is volume times scale times listener volume, with the listener left out when
  // ignored, 0 when muted and at most 1. So 0.8 with a listener of 0.5 gives 0.4, and 1.5 is heard
  // as 1.
  const std::vector<Case> cases = {
      {0.8f, 1, false, false, 1, 0.8f},   {0.8f, 0.5f, false, false, 1, 0.4f},
      {0.8f, 0.5f, true, false, 1, 0.8f}, {0.8f, 0.5f, false, true, 1, 0},
      {1, 1, false, false, 0.25f, 0.25f}, {0.5f, 0, false, false, 1, 0},
      {1.5f, 1, false, false, 1, 1},
  };
  for (const Case& c : cases) {
    source.volume = c.volume;
    audio.setListenerVolume(c.listener);
    source.ignoreListenerVolume = c.ignoreListener;
    source.mute = c.mute;
    source.playOneShot(coin, c.scale);
    EXPECT_FLOAT_EQ(audio.plays().back().volume, c.heard)
        << "volume " << c.volume << " listener " << c.listener << " scale " << c.scale;
  }
  audio.setListenerVolume(3);
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 1);
}

TEST_F(AudioTest, DisabledOrInactiveSourcesPlayNothingAndDeactivationStops) {
  source.clip = horn;
  source.setEnabled(false);
  source.play();
  source.playOneShot(coin);
  // Both ways of starting a sound are refused while the component is off; they leave a log message
  // but no play record.
  EXPECT_TRUE(audio.plays().empty());
  EXPECT_TRUE(world.log().contains("disabled or inactive", true));

  source.setEnabled(true);
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // Switching off the parent stops the source on its child, and switching it back on does not
  // resume the sound or add a play.
  hub.setActive(false);
  EXPECT_FALSE(source.isPlaying());
  hub.setActive(true);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.plays().size(), 1u);
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheObject) {
  GameObject& music = world.createObject("Music");
  // The object is switched off before the source is added, so clip and playOnAwake can be set
  // before anything starts.
  music.setActive(false);
  AudioSource& bg = music.addComponent<AudioSource>();
  bg.clip = AudioClip{"theme", 30};
  bg.playOnAwake = true;
  EXPECT_TRUE(audio.plays().empty());
  music.setActive(true);
  EXPECT_TRUE(bg.isPlaying());
  EXPECT_EQ(audio.countPlays("Music", "theme"), 1);
}

}  // namespace
