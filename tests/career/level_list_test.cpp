// The level list, the menu's volume and control settings, the rate panel, and the race scene's
// settings panel.
#include <gtest/gtest.h>

#include "career/career_sound_manager.hpp"
#include "career/game_manager_zu.hpp"
#include "career/levels_info.hpp"
#include "career/menu_manage_zu.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "kits/widgets/level_carousel.hpp"
#include "kits/widgets/scalling.hpp"
#include "kits/widgets/shine_effect.hpp"
#include "tests/career/menu_world.hpp"

namespace career::testing {
namespace {

using LevelListTest = MenuWorld;

TEST_F(LevelListTest, TheSelectedLevelIsHighlightedAndScrolledTo) {
  openMenu();
  menu().data.levels.levels.assign(15, true);
  ASSERT_TRUE(menu().SaveJsonData());
  world.prefs().setString("SelectedMap", "Level8");
  auto& list = *world.instance<Menu_Manage_Zu>();
  list.ArrangeLevels();
  list.ResrttingLevels();
  EXPECT_EQ(list.LevelBox->anchoredPosition.x, 0);
  EXPECT_EQ(list.LevelBox->anchoredPosition.y, 0);
  EXPECT_TRUE(activeSelf("Level8Glow"));
  EXPECT_EQ(menu().data.levels.SelectedMap, 7);
  EXPECT_TRUE(object("Level8BG").getComponent<kits::widgets::ShineEffect>()->shining());
  EXPECT_FLOAT_EQ(object("Level8").transform().localScale().x, 1.1f);
}

// The cases between the ends fit a step of 500 per level around index 7: index 2 gives (7 - 2) *
// 500 = 2500 and index 12 gives -2500. The first two levels share one stop and so do the last two,
// and those stops are not mirror images: 3038 against -3040.
TEST_F(LevelListTest, BoxPositions) {
  const std::pair<int, float> cases[] = {{0, 3038},   {1, 3038},   {2, 2500},  {7, 0},
                                         {12, -2500}, {13, -3040}, {14, -3040}};
  for (auto [i, x] : cases) EXPECT_EQ(Menu_Manage_Zu::boxPositionFor(i), x) << i;
}

// Repeating a tap on the same level and then moving away and back covers both ways a second glow
// or pulse could pile up. The totals are taken over all 15 levels, so a leftover on a level that
// was not tapped would show as well.
TEST_F(LevelListTest, TappingLevelsKeepsOneGlowAndOnePulse) {
  openMenu();
  menu().data.levels.levels.assign(15, true);
  auto& list = *world.instance<Menu_Manage_Zu>();
  list.ArrangeLevels();
  for (int tap = 0; tap < 3; ++tap) object("Level3").getComponent<LevelsInfo>()->Tap();
  object("Level5").getComponent<LevelsInfo>()->Tap();
  object("Level3").getComponent<LevelsInfo>()->Tap();
  world.runFrame();  // removed pulses go at the end of the frame
  int glows = 0, pulses = 0;
  for (int i = 1; i <= 15; ++i) {
    glows += activeSelf("Level" + std::to_string(i) + "Glow");
    // Pulses are counted as components on the caption, because several could sit on one object,
    // whereas a glow is a single object that is either on or off.
    pulses += static_cast<int>(
        object("Level" + std::to_string(i) + "Caption").getComponents<kits::widgets::Scalling>().size());
  }
  EXPECT_EQ(glows, 1);
  EXPECT_EQ(pulses, 1);
  EXPECT_TRUE(activeSelf("Level3Glow"));
  // Losing the selection must also undo the enlargement, so Level5 is back at its normal size.
  EXPECT_FLOAT_EQ(object("Level5").transform().localScale().x, 1.0f);
  EXPECT_EQ(world.prefs().getString("SelectedMap"), "Level3");
}

// Index 2 is Level3, so that level is open while Level4 keeps the locked state of a new career.
// Changing the record alone does not touch the screen; ArrangeLevels has to run to show it.
TEST_F(LevelListTest, LockedLevelsShowTheirLockAndHideTheirNumber) {
  openMenu();
  menu().data.levels.levels[2] = true;
  world.instance<Menu_Manage_Zu>()->ArrangeLevels();
  EXPECT_FALSE(activeSelf("Level3Lock"));
  EXPECT_TRUE(activeSelf("Level3Caption"));
  EXPECT_TRUE(activeSelf("Level4Lock"));
  EXPECT_FALSE(activeSelf("Level4Caption"));
  EXPECT_EQ(text("Level1Type"), "Circuit");
}

// The music source plays at half its slider: 1 gives 0.5, 0.5 gives 0.25 and 0 gives silence. The
// sound slider sets the listener volume instead, which the music ignores, so its loudness is
// measured before and after that slider moves.
TEST_F(LevelListTest, VolumesComeFromPrefsAndTheSoundSliderLeavesTheMusicAlone) {
  openMenu();  // the first run sets both volumes to 1
  auto& list = *world.instance<Menu_Manage_Zu>();
  EXPECT_FLOAT_EQ(world.audio().listenerVolume(), 1.0f);
  EXPECT_FLOAT_EQ(world.instance<CareerSoundManager>()->music->volume, 0.5f);
  auto* music = world.instance<CareerSoundManager>()->music.get();
  const float musicLoudness = music->effectiveVolume();
  list.sound->setValue(0.25f);
  EXPECT_FLOAT_EQ(world.prefs().getFloat("SoundVolume"), 0.25f);
  EXPECT_FLOAT_EQ(world.audio().listenerVolume(), 0.25f);
  EXPECT_FLOAT_EQ(music->effectiveVolume(), musicLoudness);
  list.music->setValue(0.5f);
  EXPECT_FLOAT_EQ(world.prefs().getFloat("MusicVolume"), 0.5f);
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  list.music->setValue(0);
  EXPECT_FLOAT_EQ(music->volume, 0);
}

// The music switch decides whether the music is heard, the slider how loud it plays when it is:
// switched off it stays silent through a menu restart and through slider moves, and switched on
// it plays at half the slider.
TEST_F(LevelListTest, MusicSwitchedOffStaysSilentUntilSwitchedOn) {
  openMenu();
  // The toggle is looked up on each call because openMenu rebuilds the menu scene, and a stored
  // pointer would refer to the earlier one.
  auto musicToggle = [&] { return world.find("musicToggle", true)->getComponent<engine::Toggle>(); };
  // This pointer can be held across openMenu, since the sound manager and its sources persist
  // through scene loads.
  auto* music = world.instance<CareerSoundManager>()->music.get();
  world.instance<Menu_Manage_Zu>()->music->setValue(0.8f);
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  musicToggle()->setIsOn(false);
  EXPECT_FLOAT_EQ(music->effectiveVolume(), 0);

  openMenu();  // back from a race, or the app started again
  EXPECT_FALSE(musicToggle()->isOn());
  EXPECT_FLOAT_EQ(music->effectiveVolume(), 0) << "off stays off at start-up";
  world.instance<Menu_Manage_Zu>()->music->setValue(0.6f);
  EXPECT_FLOAT_EQ(world.prefs().getFloat("MusicVolume"), 0.6f) << "the level is kept";
  EXPECT_FLOAT_EQ(music->effectiveVolume(), 0) << "moving the slider does not switch it on";

  musicToggle()->setIsOn(true);
  // The slider was moved to 0.6 while the switch was off, so half of that, 0.3, is heard now, not
  // the 0.4 from before.
  EXPECT_FLOAT_EQ(music->volume, 0.3f) << "switched on, it plays at the slider's level";
  openMenu();
  EXPECT_FLOAT_EQ(music->volume, 0.3f);
}

// A stored choice that names no level would send every start back from the loading screen with
// nothing chosen: it is logged and the first level is chosen.
TEST_F(LevelListTest, AStoredChoiceNamingNoLevelSelectsLevelOne) {
  // The values cover nothing stored, a number just below and just above the 15 levels, the name of
  // something other than a level, and a name that differs only in its capital letter.
  for (const char* stored : {"", "Level0", "Level16", "Splash", "level3"}) {
    SCOPED_TRACE(stored);
    // Opening the menu once first means the bad value is met by a later start, not by the first
    // run on an empty data directory.
    openMenu();
    world.prefs().setString("SelectedMap", stored);
    // The first openMenu may have logged too, and the message has to come from the start that
    // follows.
    world.log().clearHistory();
    openMenu();
    EXPECT_TRUE(
        logged(std::string("\"SelectedMap\" \"") + stored + "\" names no career level; level 1 is selected"));
    EXPECT_EQ(world.prefs().getString("SelectedMap"), "Level1");
    EXPECT_EQ(menu().data.levels.SelectedMap, 0);
    EXPECT_TRUE(activeSelf("Level1Glow"));
    EXPECT_EQ(world.instance<Menu_Manage_Zu>()->LevelBox->anchoredPosition.x, 3038) << "scrolled to it";
  }
}

// A first run begins with Tilt marked. A name that is neither choice, such as "Joystick", must
// leave the stored one alone, so the preference still reads "Touch" at the end.
TEST_F(LevelListTest, ControlChoice) {
  openMenu();
  auto& list = *world.instance<Menu_Manage_Zu>();
  EXPECT_TRUE(list.Tilt->enabled());
  EXPECT_FALSE(list.Touch->enabled());
  list.SettingControls("Touch");
  EXPECT_EQ(world.prefs().getString("MobileControlType"), "Touch");
  EXPECT_FALSE(list.Tilt->enabled());
  EXPECT_TRUE(list.Touch->enabled());
  list.SettingControls("Joystick");
  EXPECT_EQ(world.prefs().getString("MobileControlType"), "Touch");
}

// The request is stored as the text "True", and showing the panel resets it to "False". The third
// opening therefore finds nothing to show. Rating is recorded separately, under "isRating".
TEST_F(LevelListTest, TheRatePanelShowsOnceAfterItWasAskedFor) {
  openMenu();
  EXPECT_FALSE(activeSelf("rateUsPanel"));
  world.prefs().setString("ShowRateScreen", "True");
  openMenu();
  EXPECT_TRUE(activeSelf("rateUsPanel"));
  EXPECT_EQ(world.prefs().getString("ShowRateScreen"), "False");
  openMenu();
  EXPECT_FALSE(activeSelf("rateUsPanel"));
  world.instance<Menu_Manage_Zu>()->Rating();
  EXPECT_EQ(world.prefs().getInt("isRating"), 1);
}

// The race scene's panel, on its own.
TEST(GameManagerZu, SliderMovesAreStoredButHeardOnlyAfterTheChange) {
  engine::World world;
  world.prefs().setFloat("SoundVolume", 0.8f);
  world.prefs().setFloat("MusicVolume", 0.6f);
  world.prefs().setString("MobileControlType", "Touch");
  // These are declared outside the build callback because the objects are created inside it and
  // used after it returns.
  Game_Manager_Zu* panel = nullptr;
  engine::AudioSource* kitMusic = nullptr;
  int controlChanges = 0;
  world.build([&] {
    auto& root = world.createObject("Settings");
    auto& sound = world.createObject("sound", &root).addComponent<engine::Slider>();
    auto& music = world.createObject("music", &root).addComponent<engine::Slider>();
    kitMusic = &world.createObject("KitMusic").addComponent<engine::AudioSource>();
    panel = &root.addComponent<Game_Manager_Zu>();
    panel->sound = sound;
    panel->music = music;
    panel->kitMusic = *kitMusic;
    panel->Tilt = world.createObject("Tilt", &root).addComponent<engine::Image>();
    panel->Touch = world.createObject("Touch", &root).addComponent<engine::Image>();
    panel->onControlsChanged.addListener([&] { ++controlChanges; });
  });
  // The stored "Touch" is applied here, which turns the Tilt image off, and listeners are told
  // exactly once.
  panel->ResettingControls();
  EXPECT_FALSE(panel->Tilt->enabled());
  EXPECT_EQ(controlChanges, 1);
  // The stored volumes take effect at this call: the listener gets 0.8 and the kit's music half of
  // 0.6, which is 0.3.
  panel->ResetingSliders();
  EXPECT_FLOAT_EQ(world.audio().listenerVolume(), 0.8f);
  EXPECT_FLOAT_EQ(kitMusic->volume, 0.3f);
  // Moving the slider writes the preference at once, but the listener stays at 0.8 until
  // Sound_Music_Change runs. The menu differs: there the same move is heard immediately.
  panel->sound->setValue(0.2f);
  EXPECT_FLOAT_EQ(world.prefs().getFloat("SoundVolume"), 0.2f);
  EXPECT_FLOAT_EQ(world.audio().listenerVolume(), 0.8f);
  panel->Sound_Music_Change();
  EXPECT_FLOAT_EQ(world.audio().listenerVolume(), 0.2f);
}

}  // namespace
}  // namespace career::testing

namespace career::testing {
namespace {

// The carousel counts from 0, so LastPlayedMap 6 centres index 6 and one press of the right arrow
// gives 7. With the menu opened twice, the arrow's sound has to come from the manager kept from
// the first load, not from the copy that was removed.
TEST_F(LevelListTest, TheCarouselStartsOnTheLastLevelPlayedAndItsArrowsClick) {
  world.prefs().setInt("LastPlayedMap", 6);
  openMenu();
  openMenu();  // a return to the menu: the first sound manager is the one kept
  auto* carousel = object("levelCarousel").getComponent<kits::widgets::LevelCarousel>();
  // Taken before both clicks, so the total of one more also shows that "playBtn" does not play
  // this clip.
  const int before = world.audio().countClip("ButtonHover");
  click("playBtn");
  EXPECT_EQ(carousel->centre(), 6);
  click("carouselRight");
  EXPECT_EQ(carousel->centre(), 7);
  EXPECT_EQ(world.audio().countClip("ButtonHover"), before + 1);
}

}  // namespace
}  // namespace career::testing
