// The missions menu: first-run values, switches and their clicks, level locks, panels, the back
// key, and the loading screen's targets.
#include "missions/menu/splash.hpp"

#include <gtest/gtest.h>

#include "engine/app/app_services.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "menu_world.hpp"
#include "missions/menu/loading_script.hpp"
#include "missions/sound/sound_manager.hpp"

namespace {

using missions_test::MenuWorld;

// Exercises the missions menu and the loading screen that follows it. Menu tests open the scene on
// prepared saved values, call the menu's methods or click its buttons, and read back the keys,
// panels, sprites and sound counts. The menu passes its choices on through saved values: a level
// button stores LVL_NO, and the loading screen reads CHK_HOME to decide between the level and the
// menu. For SOUND, MUSIC and CAR_SOUND, 0 means on, so a key that was never written counts as on.
TEST(Splash, FirstRunWritesTheDefaultsOnceAndOpensOnlyTheFirstLevel) {
  MenuWorld m;
  m.openMenu();
  // This mark is what keeps later starts from writing the defaults again. Tests that bring their
  // own values set it themselves.
  EXPECT_EQ(m.prefs().getInt("DEFAULT_VALUES"), 100);
  EXPECT_EQ(m.gold(), 500);
  EXPECT_EQ(m.prefs().getInt("LVL_NO"), 1);
  EXPECT_EQ(m.prefs().getInt("LVL_COMPLETED"), 1);
  EXPECT_FALSE(m.prefs().hasKey("SOUND"));
  EXPECT_FALSE(m.prefs().hasKey("MUSIC"));
  EXPECT_EQ(m.prefs().getInt("CAR_SOUND"), 0);
  EXPECT_EQ(m.world.app().sleepTimeout, engine::AppServices::kNeverSleep);
  // A lock has two halves, the button's enabled flag and the lock picture, and both have to agree.
  EXPECT_TRUE(m.object("BT_Level_1").getComponent<engine::Button>()->enabled());
  EXPECT_FALSE(m.activeSelf("Lock_1"));
  for (int n = 2; n <= 10; ++n) {
    EXPECT_FALSE(m.object("BT_Level_" + std::to_string(n)).getComponent<engine::Button>()->enabled()) << n;
    EXPECT_TRUE(m.activeSelf("Lock_" + std::to_string(n))) << n;
  }
  // Sound and music start on.
  EXPECT_EQ(m.menu().Sound->sprite, m.menu().Sound_ON);
  EXPECT_EQ(m.menu().Music2->sprite, m.menu().Music_ON2);

  // A second start writes nothing.
  m.prefs().setInt("CURRENT_GOLD", 42);
  m.openMenu();
  EXPECT_EQ(m.gold(), 42);
}

TEST(Splash, LevelLocksFollowTheUnlockedCount) {
  // 12 lies above the ten levels and must simply open all of them.
  for (int unlocked : {1, 4, 10, 12}) {
    MenuWorld m;
    // Without this mark the menu would treat the run as the first one and overwrite the unlocked
    // count with 1.
    m.prefs().setInt("DEFAULT_VALUES", 100);
    m.prefs().setInt("LVL_COMPLETED", unlocked);
    m.openMenu();
    for (int n = 1; n <= 10; ++n) {
      EXPECT_EQ(m.object("BT_Level_" + std::to_string(n)).getComponent<engine::Button>()->enabled(),
                n <= unlocked)
          << unlocked << " " << n;
      EXPECT_EQ(m.activeSelf("Lock_" + std::to_string(n)), n > unlocked) << unlocked << " " << n;
    }
  }
}

TEST(Splash, LevelButtonStoresTheLevelAndOpensLoadingButALockedOneDoesNothing) {
  MenuWorld m;
  m.prefs().setInt("DEFAULT_VALUES", 100);
  m.prefs().setInt("LVL_COMPLETED", 3);
  m.openMenu();
  m.menu().BT_Play_Click();
  m.menu().BT_CarSelect_NEXT();
  m.world.runFrame();
  EXPECT_FALSE(m.click("BT_Level_4"));
  // A call by name does not go through the disabled button, so the handler has to check the lock
  // itself.
  m.menu().call("BT_Level_4");  // by name: still refused
  m.world.runFrame();
  // Zero because the first-run defaults were skipped, so any stored number could only come from
  // the refused button.
  EXPECT_EQ(m.prefs().getInt("LVL_NO"), 0);
  EXPECT_EQ(m.world.activeScene().name(), "Splash");
  EXPECT_TRUE(m.click("BT_Level_3"));
  EXPECT_EQ(m.prefs().getInt("LVL_NO"), 3);
  m.world.runFrame();
  EXPECT_EQ(m.world.activeScene().name(), "Loading");
}

// The click is played before the switch changes. Switching off is therefore heard, and switching
// on again is not.
TEST(Splash, SoundSwitchClickIsHeardWithTheOldSetting) {
  MenuWorld m;
  m.openMenu();
  m.menu().Sound_BT();
  EXPECT_EQ(m.heard("BT_Sound"), 1);
  EXPECT_EQ(m.prefs().getInt("SOUND"), 1);
  EXPECT_EQ(m.prefs().getInt("CAR_SOUND"), 1);
  EXPECT_EQ(m.menu().Sound->sprite, m.menu().Sound_OFF);
  EXPECT_EQ(m.menu().Sound2->sprite, m.menu().Sound_OFF2);
  m.menu().BT_ButtonClick_Sound();
  m.menu().BT_Setting();  // click and alert, both silent now
  EXPECT_EQ(m.heard("BT_Sound"), 1);
  EXPECT_EQ(m.heard("BT_Sound_2"), 0);
  m.menu().Sound_BT();  // switched on again: this click is silent, the next is heard
  EXPECT_EQ(m.prefs().getInt("SOUND"), 0);
  EXPECT_EQ(m.prefs().getInt("CAR_SOUND"), 0);
  m.menu().BT_ButtonClick_Sound();
  // Two plays in the whole test: the first press of the switch and this last click.
  EXPECT_EQ(m.heard("BT_Sound"), 2);
}

TEST(Splash, MusicSwitchSilencesAndRestoresTheMenuMusic) {
  MenuWorld m;
  m.openMenu();
  auto* sound = missions::Sound_Manager::find(m.world);
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(sound->BG_Sound->volume, 0.5f);
  EXPECT_TRUE(sound->BG_Sound->isPlaying());
  m.menu().Music_BT();
  EXPECT_EQ(m.prefs().getInt("MUSIC"), 1);
  EXPECT_FLOAT_EQ(sound->BG_Sound->volume, 0);
  EXPECT_EQ(m.menu().Music->sprite, m.menu().Music_OFF);
  // The switch is kept: the next menu start stays silent.
  m.openMenu();
  // The pointer is still good after the menu was opened again, because the first sound object
  // outlives the scene change and the new copy is dropped.
  EXPECT_FLOAT_EQ(sound->BG_Sound->volume, 0);
  m.menu().Music_BT();
  EXPECT_EQ(m.prefs().getInt("MUSIC"), 0);
  EXPECT_FLOAT_EQ(sound->BG_Sound->volume, 0.5f);
  // Both presses of the music switch click, since SOUND stayed on throughout.
  EXPECT_EQ(m.heard("BT_Sound"), 2);
}

TEST(Splash, PanelsAndDialogs) {
  MenuWorld m;
  m.openMenu();
  m.menu().BT_Play_Click();
  EXPECT_FALSE(m.activeSelf("Splash_Obj"));
  EXPECT_TRUE(m.activeSelf("CarSelect_Obj"));
  m.menu().BT_CarSelect_NEXT();
  EXPECT_TRUE(m.activeSelf("PartnerSelect_Obj"));
  EXPECT_FALSE(m.activeSelf("CarSelect_Obj"));
  m.menu().BT_PartnerSelect_Back();
  EXPECT_TRUE(m.activeSelf("CarSelect_Obj"));
  m.menu().BT_CarSelect_Back();
  EXPECT_TRUE(m.activeSelf("Splash_Obj"));
  EXPECT_FALSE(m.activeSelf("CarSelect_Obj"));
  EXPECT_FALSE(m.activeSelf("PartnerSelect_Obj"));

  struct Dialog {
    void (missions::Splash::*open)();
    void (missions::Splash::*close)();
    const char* panel;
  };
  // Pairs each opener with its closer and panel, so a new dialog needs one more entry here.
  for (const Dialog& d :
       {Dialog{&missions::Splash::BT_Setting, &missions::Splash::BT_Setting_Close, "Setting_Obj"},
        Dialog{&missions::Splash::BT_Quit, &missions::Splash::BT_Quit_NO, "Quit_Obj"},
        Dialog{&missions::Splash::BT_NotEnough_Open, &missions::Splash::BT_NotEnough_Close, "NotEnough_Obj"},
        Dialog{&missions::Splash::BT_Buy_Dialog_Open, &missions::Splash::BT_Buy_Dialog_Close,
               "BuyConfirm_Obj"},
        Dialog{&missions::Splash::BT_CAR_Buy_Confirm_Dialog, &missions::Splash::BT_CAR_Buy_Dialog_Close,
               "Car_Buy_Conform"}}) {
    const int alerts = m.heard("BT_Sound_2");
    (m.menu().*d.open)();
    EXPECT_TRUE(m.activeSelf(d.panel)) << d.panel;
    // Compared with the count taken just before, because the earlier dialogs have already raised
    // the total.
    EXPECT_EQ(m.heard("BT_Sound_2"), alerts + 1) << d.panel;
    (m.menu().*d.close)();
    EXPECT_FALSE(m.activeSelf(d.panel)) << d.panel;
  }
  m.menu().BT_Quit_YES();
  // Quitting only leaves a request with the app services, so the test can go on and read it.
  EXPECT_TRUE(m.world.app().quitRequested());
}

TEST(Splash, BackKeyOpensTheQuitDialogOnlyFromTheTitlePanel) {
  MenuWorld m;
  m.openMenu();
  m.world.input().scripted().pressBack();
  m.world.runFrame();
  EXPECT_TRUE(m.activeSelf("Quit_Obj"));
  // Taken after the dialog opened, so an unchanged number shows that the later key presses did
  // nothing.
  const int alerts = m.heard("BT_Sound_2");
  m.world.input().scripted().pressBack();  // already open: nothing
  m.world.runFrame();
  EXPECT_EQ(m.heard("BT_Sound_2"), alerts);
  m.menu().BT_Quit_NO();
  m.menu().BT_Play_Click();
  m.world.input().scripted().pressBack();  // car select shown: nothing
  m.world.runFrame();
  EXPECT_FALSE(m.activeSelf("Quit_Obj"));
  EXPECT_EQ(m.heard("BT_Sound_2"), alerts);
}

TEST(Splash, WorksWithoutTheSoundObject) {
  // A bare world instead of a MenuWorld, with just the menu component and a quit panel. There is
  // no sound object, and each call below has to do its own work without one.
  engine::World world;
  auto& camera = world.createObject("Main Camera");
  auto& menu = camera.addComponent<missions::Splash>();
  auto& quit = world.createObject("Quit");
  quit.setActive(false);
  menu.Quit_Obj = engine::Ref(&quit);
  // The first frame runs the menu's start, which writes the default balance checked next.
  world.runFrame();
  EXPECT_EQ(world.prefs().getInt("CURRENT_GOLD"), 500);
  menu.Sound_BT();
  menu.Music_BT();
  menu.BT_RateUS();
  menu.BT_Quit();
  EXPECT_EQ(world.prefs().getInt("SOUND"), 1);
  EXPECT_EQ(world.prefs().getInt("MUSIC"), 1);
  EXPECT_TRUE(quit.activeSelf());
  // The rating is recorded by way of the sound object, so without one the key stays 0. The next
  // test shows the same button with it.
  EXPECT_EQ(world.prefs().getInt("RATE_CLICK"), 0);
  EXPECT_TRUE(world.audio().plays().empty());
}

TEST(Splash, RateButtonGoesThroughTheSoundObjectsShareAndRate) {
  MenuWorld m;
  m.openMenu();
  m.menu().BT_RateUS();
  EXPECT_EQ(m.prefs().getInt("RATE_CLICK"), 1);
}

// --- loading screen -----------------------------------------------------------------------------------

TEST(Loading, OpensTheLevelAfterNinetyNineSteps) {
  MenuWorld m;
  ASSERT_TRUE(m.world.loadSceneNow("Loading"));
  // With time stopped, the count can only advance by frames. A loading screen that waited on
  // scaled time would never finish here.
  m.world.time().setTimeScale(0);
  int frames = 0;
  // The cap of 500 frames turns a screen that never leaves into a failed check instead of an
  // endless loop.
  while (m.world.activeScene().name() == "Loading" && frames < 500) {
    m.world.runFrame();
    ++frames;
  }
  EXPECT_EQ(m.world.activeScene().name(), "PlayArea_Final");
  EXPECT_GE(frames, 99);
  // The few frames above 99 allow for the screen's start and for the scene change itself.
  EXPECT_LE(frames, 103);
}

TEST(Loading, GoesHomeWhenAskedAndClearsTheRequest) {
  MenuWorld m;
  m.prefs().setInt("CHK_HOME", 1);
  ASSERT_TRUE(m.world.loadSceneNow("Loading"));
  m.world.runFrame();
  // Cleared on the first frame, long before the screen leaves. The destination must therefore be
  // remembered by the screen and not read again at the end.
  EXPECT_EQ(m.prefs().getInt("CHK_HOME"), 0);
  auto* loading = m.world.findObjectOfType<missions::Loading_Script>();
  ASSERT_NE(loading, nullptr);
  m.world.runFrames(50);
  // The bar shows the count as it stood at this frame's update.
  EXPECT_NEAR(m.world.findPath("#Loading_Slider")->getComponent<engine::Slider>()->value(), loading->counter,
              1);
  // Fifty frames at one step each should be well past 40, so the bar is not compared with a count
  // still near its start.
  EXPECT_GT(loading->counter, 40);
  m.world.runSeconds(3);
  EXPECT_EQ(m.world.activeScene().name(), "Splash");
  // A later level start opens the level.
  m.menu().BT_Play();
  // Had the request stayed in the saved values, this second pass would end in the menu again.
  m.world.runSeconds(3);
  EXPECT_EQ(m.world.activeScene().name(), "PlayArea_Final");
}

TEST(Loading, OpensTheRealLevelSceneWithTheStoredLevel) {
  engine::World world;
  // Registers the real scenes, so a scene name that does not match would show up as a load error
  // in the log.
  scenes::missions::registerMissionsScenes(world);
  world.prefs().setInt("LVL_NO", 6);
  ASSERT_TRUE(world.loadSceneNow("Loading"));
  world.runSeconds(3);
  EXPECT_FALSE(world.log().contains("couldn't be loaded", true));
  EXPECT_EQ(world.activeScene().name(), "PlayArea_Final");
  // One more frame lets the level start and switch on the stored track before the tracks are
  // inspected.
  world.runFrame();
  ASSERT_NE(world.findPath("#Lvl_Track_6"), nullptr);
  EXPECT_TRUE(world.findPath("#Lvl_Track_6")->activeInHierarchy());
  EXPECT_FALSE(world.findPath("#Lvl_Track_5")->activeInHierarchy());
}

TEST(Loading, StartsTheMenuMusicOnlyWhenMusicIsOn) {
  for (int music : {0, 1}) {
    MenuWorld m;
    m.prefs().setInt("MUSIC", music);
    m.openMenu();
    auto* sound = missions::Sound_Manager::find(m.world);
    // Music and listener are both turned down first, so a volume found afterwards was set on the
    // way through loading. With music off, neither may come back.
    sound->BG_Stop();
    m.world.audio().setListenerVolume(0);
    m.menu().BT_Play();
    m.world.runFrames(2);
    EXPECT_FLOAT_EQ(sound->BG_Sound->volume, music == 0 ? 0.5f : 0.0f) << music;
    EXPECT_FLOAT_EQ(m.world.audio().listenerVolume(), music == 0 ? 1.0f : 0.0f) << music;
  }
}

}  // namespace
