// The missions sound manager: switches gate the effects and the level music, and only the first
// "SOUND" object of a run plays.
#include "missions/sound/sound_manager.hpp"

#include <gtest/gtest.h>

#include "menu_world.hpp"

namespace {

using missions::Sound_Manager;
using missions_test::MenuWorld;

// Calls the sound manager directly in a menu world and judges it by the number of plays per
// source, the volumes and whether a source is running. SOUND gates the effects and MUSIC the level
// music, and for both keys 0 means on. Menu and level music are exchanged by volume, so a source
// at 0 may still be playing. The manager is carried over from scene to scene, and the last test
// loads the menu again to check that a second copy does not take over.
TEST(SoundManager, EveryEffectObeysTheSoundSwitch) {
  struct Effect {
    void (Sound_Manager::*play)();
    const char* source;
  };
  const Effect effects[] = {{&Sound_Manager::BT_CLICK_Sound, "BT_Sound"},
                            {&Sound_Manager::Alert_Open_Sound, "BT_Sound_2"},
                            {&Sound_Manager::BT_BUY_CLICK_Sound, "BT_Buy_Sound"},
                            {&Sound_Manager::LVL_Complete_Sound, "LVL_Complete"},
                            {&Sound_Manager::GameOver_Sound, "GAME_OVER"},
                            {&Sound_Manager::ClockAlert_Sound, "Clock"},
                            {&Sound_Manager::CarHorn_Sound, "CarHorn"},
                            {&Sound_Manager::CoinCollect_Sound, "Coin_Collect"}};
  MenuWorld m;
  m.openMenu();
  Sound_Manager& sound = *Sound_Manager::find(m.world);
  for (const Effect& e : effects) {
    (sound.*e.play)();
    (sound.*e.play)();  // each play restarts its source
    EXPECT_EQ(m.heard(e.source), 2) << e.source;
  }
  m.prefs().setInt("SOUND", 1);
  // Kept for the comparison at the end: the effects switch must leave the menu music alone.
  const float menuMusic = sound.BG_Sound->volume;
  for (const Effect& e : effects) {
    (sound.*e.play)();
    EXPECT_EQ(m.heard(e.source), 2) << e.source;
  }
  EXPECT_FLOAT_EQ(sound.BG_Sound->volume, menuMusic);
}

TEST(SoundManager, LevelMusicObeysTheMusicSwitchAndAlwaysSilencesTheMenuMusic) {
  MenuWorld m;
  m.openMenu();
  Sound_Manager& sound = *Sound_Manager::find(m.world);
  sound.PlayareaBG_Sound();
  EXPECT_TRUE(sound.Playarea_BG->isPlaying());
  EXPECT_FLOAT_EQ(sound.Playarea_BG->volume, 0.1f);
  EXPECT_FLOAT_EQ(sound.BG_Sound->volume, 0);
  EXPECT_TRUE(sound.BG_Sound->isPlaying());  // on at volume 0

  // Drawn from the track list.
  bool known = false;
  for (const auto& clip : sound.Playarea_Clip) known |= clip == sound.Playarea_BG->clip;
  EXPECT_TRUE(known);

  sound.BG_Play();
  EXPECT_FLOAT_EQ(sound.Playarea_BG->volume, 0);
  m.prefs().setInt("MUSIC", 1);
  // The source has played before, so only an unchanged count shows that nothing was started with
  // music off.
  const int plays = m.heard("Playarea_BG");
  sound.PlayareaBG_Sound();
  EXPECT_EQ(m.heard("Playarea_BG"), plays);
  EXPECT_FLOAT_EQ(sound.BG_Sound->volume, 0);
}

TEST(SoundManager, OnlyTheFirstSoundObjectOfTheRunLives) {
  MenuWorld m;
  m.openMenu();
  engine::GameObject* first = Sound_Manager::findObject(m.world);
  ASSERT_NE(first, nullptr);
  // The reference turns empty if its object is destroyed, so testing it after the scene change
  // shows whether the first object survived.
  const engine::Ref<engine::GameObject> kept(first);
  m.world.loadScene("Splash");  // the menu again brings its own "SOUND"
  // Gives the new scene time to start and the surplus copy time to disappear before the objects
  // are counted.
  m.world.runFrames(2);
  ASSERT_TRUE(kept);
  int sounds = 0;
  for (const auto& o : m.world.objects()) sounds += o->name() == "SOUND";
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(Sound_Manager::findObject(m.world), kept.get());
  EXPECT_EQ(m.world.instance<Sound_Manager>(), kept->getComponent<Sound_Manager>());
  EXPECT_TRUE(m.world.instance<Sound_Manager>()->BG_Sound->isPlaying());
  // The menu music started once, by the first copy.
  EXPECT_EQ(m.heard("BG_Sound"), 1);
}

}  // namespace
