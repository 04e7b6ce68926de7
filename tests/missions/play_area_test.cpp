// The level controller: time limits, the timer and its texts, hits, completion pay, the end
// screens' buttons, continue and double reward, the rate prompt, the switches and the suspension.
#include "missions/level/play_area.hpp"

#include <gtest/gtest.h>

#include "engine/physics/wheel_collider.hpp"
#include "engine/ui/image.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "level_world.hpp"
#include "missions/level/suspence.hpp"
#include "missions/objectives/lvl_complete_chk.hpp"
#include "missions/sound/sound_manager.hpp"

namespace {

using missions::PlayArea;
using missions_test::LevelWorld;

// Drives the level controller through a LevelWorld. A test builds one from a stored level and car,
// writes the saved values or state that must be there before the start, opens the level, then
// steps frames and reads state, saved values, texts and panels. Outcomes are forced by setting
// state fields such as timeLeft or CHK_GameOver, or through complete(). The controller may answer
// only after a delay, so how long a test runs before it looks is part of what it checks. Buttons
// are pressed by object name or called directly on the controller, which bypasses the button
// itself.
TEST(PlayArea, TheLevelControllersTimeTableIsTheOneInForce) {
  const float expected[] = {80, 90, 100, 120, 140, 160, 170, 180, 190, 200};
  for (int level = 1; level <= 10; ++level) {
    LevelWorld m(level);
    m.open();
    EXPECT_NEAR(m.state().timeLeft, expected[level - 1], 0.05f) << level;
    EXPECT_TRUE(m.active("Lvl_Track_" + std::to_string(level))) << level;
    EXPECT_EQ(m.text("LVL_NO_TXT"), "LEVEL - " + std::to_string(level));
  }
  // A level past the table gets 90 s from the lookup, not the 200 s of level 10.
  EXPECT_FLOAT_EQ(PlayArea::timeLimit(11), 90);
}

// The bad number is replaced in the saved values too, not just for this run: LVL_NO must read 1
// afterwards, so whatever reads the key later finds a level that has a track.
TEST(PlayArea, ALevelNumberWithoutATrackPlaysLevelOne) {
  for (int stored : {0, 11, -3}) {
    LevelWorld m(stored);
    m.open();
    EXPECT_EQ(m.prefs().getInt("LVL_NO"), 1) << stored;
    EXPECT_TRUE(m.active("Lvl_Track_1")) << stored;
    EXPECT_NEAR(m.state().timeLeft, 80, 0.05f) << stored;
    EXPECT_TRUE(m.world.log().contains("has no track: level 1 is played", true));
  }
}

// Seconds are cut, not rounded: 119.99 s is 119 whole seconds, shown as one minute and 59. A
// negative time shows as zero.
TEST(PlayArea, TheClockCutsFractionsOff) {
  EXPECT_EQ(PlayArea::clockText(59.7f), "00:59");
  EXPECT_EQ(PlayArea::clockText(60.2f), "01:00");
  EXPECT_EQ(PlayArea::clockText(119.99f), "01:59");
  EXPECT_EQ(PlayArea::clockText(-3), "00:00");
  LevelWorld m;
  m.open();
  m.state().timeLeft = 60.5f;
  m.world.runFrames(10);  // 60.33 s left
  EXPECT_EQ(m.text("Time_TXT"), "01:00");
  m.world.runFrames(30);  // 59.83 s left: never "00:60"
  EXPECT_EQ(m.text("Time_TXT"), "00:59");
}

TEST(PlayArea, TheTimerStandsWhileADialogIsUpOrAZoneCountsDown) {
  LevelWorld m(2);  // a checkpoint level: no zone of its own resets the count
  m.open();
  const float start = m.state().timeLeft;
  m.world.runSeconds(2);
  // The tolerance of 0.05 s is three frames at 60 a second, enough for a frame more or less in the
  // run.
  EXPECT_NEAR(m.state().timeLeft, start - 2, 0.05f);
  m.level().BT_Pause();
  EXPECT_TRUE(m.active("Pause_Can"));
  EXPECT_FLOAT_EQ(m.world.audio().listenerVolume(), 0);
  const float paused = m.state().timeLeft;
  m.world.runSeconds(3);
  // The pause has to hold the timer by itself. The time scale stays at 1, so frames still pass
  // with their full length while the dialog is up.
  EXPECT_FLOAT_EQ(m.state().timeLeft, paused);
  EXPECT_FLOAT_EQ(m.world.time().timeScale(), 1);  // the world runs on under the pause
  m.click("BT_Resume");
  EXPECT_FALSE(m.active("Pause_Can"));
  EXPECT_FLOAT_EQ(m.world.audio().listenerVolume(), 1);
  // The zone's counter is shared through the world, and the test writes it directly. With 4 in it
  // the timer must stand although no dialog is open.
  missions::parkingCounter(m.world) = 4;
  m.world.runSeconds(1);
  EXPECT_FLOAT_EQ(m.state().timeLeft, paused);
  // kIdle is the value that means no zone is counting. Zero would not do, because a finished
  // countdown also ends at 0 and would keep the timer standing.
  missions::parkingCounter(m.world) = missions::LVL_Complete_CHK::kIdle;
  m.world.runSeconds(1);
  EXPECT_LT(m.state().timeLeft, paused - 0.9f);
}

TEST(PlayArea, ALevelStartClearsACountdownTheLastLevelLeftStanding) {
  LevelWorld m(2);
  // Written before open(), so it is the level start that has to reset it. Without the reset the
  // timer would stand still from the first frame.
  missions::parkingCounter(m.world) = 0;  // a completed zone leaves the count at 0
  m.open();
  const float start = m.state().timeLeft;
  m.world.runSeconds(1);
  EXPECT_LT(m.state().timeLeft, start - 0.9f);
}

TEST(PlayArea, CompletionPaysTheBaseAndTwiceTheWholeSecondsLeft) {
  struct Case {
    int completedBefore, completedAfter;
  };
  // LVL_COMPLETED holds the highest open level. Finishing level 3 raises 2 to 3 and 3 to 4, but
  // leaves 4 and 7 alone, so replaying an old level neither opens a new one nor takes one away.
  for (const Case c : {Case{2, 3}, Case{3, 4}, Case{4, 4}, Case{7, 7}}) {
    LevelWorld m(3);
    m.prefs().setInt("LVL_COMPLETED", c.completedBefore);
    m.prefs().setInt("CURRENT_GOLD", 1000);
    m.open();
    // Only whole seconds count, and they are cut before doubling: 42.7 gives 42 and a bonus of 84,
    // where doubling first would give 85.
    m.state().timeLeft = 42.7f;
    m.complete();
    const int paid = m.gold() - 1000;
    EXPECT_EQ(paid, m.state().Total_LVL_Coin);
    EXPECT_GE(m.state().LVL_Coin, 250);
    EXPECT_LE(m.state().LVL_Coin, 299);
    EXPECT_EQ(m.state().Total_LVL_Coin, m.state().LVL_Coin + 84);
    EXPECT_EQ(m.prefs().getInt("LVL_COMPLETED"), c.completedAfter) << c.completedBefore;
    EXPECT_EQ(m.prefs().getInt("RATE_ALERT_OPEN"), 1);
    // CAR_SOUND uses 1 for off, as SOUND does, so completing the level silences the car.
    EXPECT_EQ(m.prefs().getInt("CAR_SOUND"), 1);
    m.world.runFrame();
    EXPECT_EQ(m.text("LVLComp_TotalCoin_TXT"), std::to_string(paid));
    // The two spaces are part of the text the controller writes, and the comparison is exact.
    EXPECT_EQ(m.text("LVLComp_Track_TXT"), "Track  3");
    // Three seconds later the end screen goes silent.
    m.world.runSeconds(3.1f);
    EXPECT_FLOAT_EQ(m.world.audio().listenerVolume(), 0);
  }
}

// The random part is again 50 values wide, as on level 3, where the base runs from 250 to 299. The
// step up to 500 lies above level 3 and no higher than level 5.
TEST(PlayArea, HigherLevelsDrawTheirBaseFromFiveHundred) {
  LevelWorld m(5);
  m.open();
  m.complete();
  EXPECT_GE(m.state().LVL_Coin, 500);
  EXPECT_LE(m.state().LVL_Coin, 549);
}

TEST(PlayArea, CompletionFiresOnceAndWaitsThreeSecondsForItsScreen) {
  LevelWorld m;
  // SOUND at 0 means on. The completion sound has to be audible for the count further down to show
  // that it played once.
  m.prefs().setInt("SOUND", 0);
  m.open();
  // The flag is set by hand, as an objective would leave it, so the controller must notice it on a
  // frame of its own.
  m.state().CHK_LEVEL_Complete = 1;
  m.world.runSeconds(2.9f);
  EXPECT_FALSE(m.active("LVL_Complete_Can"));
  m.world.runSeconds(0.4f);
  EXPECT_TRUE(m.active("LVL_Complete_Can"));
  // Five more seconds of frames would show a second firing, as another sound or as a rate count of
  // 2.
  m.world.runSeconds(5);
  EXPECT_EQ(m.heard("LVL_Complete"), 1);
  EXPECT_EQ(m.prefs().getInt("RATE_ALERT_OPEN"), 1);
}

TEST(PlayArea, ATimeRunOutLeavesTheLevelOpenWithNoBonus) {
  LevelWorld m;
  m.prefs().setInt("CURRENT_GOLD", 0);
  m.open();
  m.state().timeLeft = 0.5f;
  // The time would reach -2.5 s if it ran on. It must stop at zero, since a negative rest would be
  // taken off the pay at completion.
  m.world.runSeconds(3);
  EXPECT_EQ(m.text("Time_TXT"), "00:00");
  EXPECT_FALSE(m.active("LVL_Failed_Can"));
  m.complete();
  EXPECT_EQ(m.state().Total_LVL_Coin, m.state().LVL_Coin);
  EXPECT_EQ(m.gold(), m.state().LVL_Coin);
}

TEST(PlayArea, HitAllowanceByCar) {
  const float allowance[] = {3, 5, 6};
  for (int car = 1; car <= 3; ++car) {
    LevelWorld m(1, car);
    m.open();
    EXPECT_FLOAT_EQ(m.state().Hit_count, allowance[car - 1]) << car;
  }
  LevelWorld m(1, 7);
  // Set before open(), because the question is whether the level start overwrites it. Cars 1 to 3
  // do get a fresh allowance there.
  m.state().Hit_count = 4;
  m.open();
  EXPECT_FLOAT_EQ(m.state().Hit_count, 4);  // any other car keeps the last allowance
}

TEST(PlayArea, FailureThenTwoContinuesThenNoMore) {
  LevelWorld m;
  m.open();
  m.state().CHK_GameOver = 1;
  // Three frames are 0.05 s, half of the delay. The 0.2 s that follow take the total to 0.25 s,
  // well past it.
  m.world.runFrames(3);
  EXPECT_FALSE(m.active("LVL_Failed_Can"));  // 0.1 s after the game-over sound
  m.world.runSeconds(0.2f);
  EXPECT_TRUE(m.active("LVL_Failed_Can"));
  EXPECT_EQ(m.state().CHK_ALERT_OPEN, 1);

  // Below the 30 s mark, so the continue lifts the time to 60. The second round uses 45 to take
  // the other branch.
  m.state().timeLeft = 25;
  m.level().Watch_Video_Continue_Car();
  EXPECT_FALSE(m.active("LVL_Failed_Can"));
  EXPECT_EQ(m.state().CHK_ALERT_OPEN, 0);
  EXPECT_FLOAT_EQ(m.state().timeLeft, 60);
  // One continue is left, so the button stays usable. The second continue switches it off.
  EXPECT_TRUE(m.button("WatchVideo_BT").interactable);

  m.state().CHK_GameOver = 1;  // the next counted hit fails again at once
  m.world.runSeconds(0.3f);
  EXPECT_TRUE(m.active("LVL_Failed_Can"));
  m.state().timeLeft = 45;
  m.level().Watch_Video_Continue_Car();
  EXPECT_FLOAT_EQ(m.state().timeLeft, 45);  // more than 30 s left: kept
  EXPECT_FALSE(m.button("WatchVideo_BT").interactable);
}

TEST(PlayArea, DoubleRewardPaysOnceMore) {
  LevelWorld m;
  m.prefs().setInt("CURRENT_GOLD", 0);
  m.open();
  m.complete();
  // Taken before the click, because doubling rewrites Total_LVL_Coin itself and a later read would
  // compare the new total with itself.
  const int total = m.state().Total_LVL_Coin;
  EXPECT_TRUE(m.click("DoubleCash_BT"));
  EXPECT_EQ(m.gold(), 2 * total);
  EXPECT_EQ(m.state().Total_LVL_Coin, 2 * total);
  EXPECT_FALSE(m.click("DoubleCash_BT"));
  // The direct call does not pass through the button, so the method needs a guard of its own
  // against paying twice.
  m.level().BT_DoubleCash();  // a second call by name pays nothing either
  EXPECT_EQ(m.gold(), 2 * total);
  m.world.runFrame();
  EXPECT_EQ(m.text("LVLComp_TotalCoin_TXT"), std::to_string(2 * total));
}

TEST(PlayArea, NextRestartAndHomeLeaveThroughLoading) {
  struct Case {
    int level;
    const char* press;
    int levelAfter, home;
  };
  // Next on level 4 stores 5, but level 10 is the last one: there Next keeps the number and goes
  // home instead of storing an 11 that has no track.
  for (const Case c : {Case{4, "BT_Next", 5, 0}, Case{10, "BT_Next", 10, 1},
                       Case{4, "BT_Restart_Complete", 4, 0}, Case{4, "BT_Home_Complete", 4, 1}}) {
    LevelWorld m(c.level);
    m.open();
    m.complete();
    // Leaves the level at half speed, so neither the scene change nor the loading screen may rely
    // on a time scale of 1.
    m.world.time().setTimeScale(0.5f);
    EXPECT_TRUE(m.click(c.press)) << c.press;
    m.world.runFrame();
    EXPECT_EQ(m.world.activeScene().name(), "Loading") << c.press;
    EXPECT_EQ(m.prefs().getInt("LVL_NO"), c.levelAfter) << c.press;
    // The loading screen reads the request at once and clears it.
    EXPECT_EQ(m.prefs().getInt("CHK_HOME"), 0) << c.press;
    m.world.runSeconds(4);
    // CHK_HOME has already been cleared by now, so the scene that opens is the evidence of which
    // way was asked for.
    EXPECT_EQ(m.world.activeScene().name(), c.home ? "Splash" : "PlayArea_Final") << c.press;
  }
}

TEST(PlayArea, TheThirdCompletionAsksForARatingOnce) {
  LevelWorld m(2);
  // RATE_ALERT_OPEN counts completions. Starting from 2 makes the next one the third.
  m.prefs().setInt("RATE_ALERT_OPEN", 2);
  m.open();
  m.complete();
  EXPECT_EQ(m.prefs().getInt("RATE_ALERT_OPEN"), 3);
  // This press is used up by the prompt: the count returns to 0 and LVL_NO stays at 2. Only the
  // next press, after the prompt is closed, moves on to level 3.
  m.click("BT_Next");
  EXPECT_TRUE(m.active("RateUS_Can"));
  EXPECT_EQ(m.prefs().getInt("RATE_ALERT_OPEN"), 0);
  EXPECT_EQ(m.prefs().getInt("LVL_NO"), 2);
  m.click("BT_RateUS_Never");
  EXPECT_FALSE(m.active("RateUS_Can"));
  EXPECT_EQ(m.prefs().getInt("RATE_CLICK"), 1);
  m.click("BT_Next");
  EXPECT_EQ(m.prefs().getInt("LVL_NO"), 3);
}

TEST(PlayArea, NeverAgainOnceRated) {
  LevelWorld m(2);
  // The count is well past three, so only RATE_CLICK can be holding the prompt back.
  m.prefs().setInt("RATE_ALERT_OPEN", 5);
  m.prefs().setInt("RATE_CLICK", 1);
  m.open();
  m.complete();
  m.click("BT_Next");
  EXPECT_FALSE(m.active("RateUS_Can"));
  EXPECT_EQ(m.prefs().getInt("LVL_NO"), 3);
}

TEST(PlayArea, ModeAndSoundSwitches) {
  LevelWorld m;
  m.open();
  m.click("BT_Mode_Change");
  EXPECT_EQ(m.prefs().getInt("MODE_TYPE"), 1);
  // MODE_TYPE doubles as the index into Mode_Img, so the picture and the saved mode have to change
  // together.
  EXPECT_EQ(m.level().Mode_Type->sprite, m.level().Mode_Img[1]);
  m.click("BT_Mode_Change");
  EXPECT_EQ(m.prefs().getInt("MODE_TYPE"), 0);

  m.level().BT_Pause();
  m.click("Sound_BT");
  EXPECT_EQ(m.prefs().getInt("SOUND"), 1);
  // The car's sound has its own key, and the switch must write both or the engine would go on
  // sounding with effects off.
  EXPECT_EQ(m.prefs().getInt("CAR_SOUND"), 1);
  EXPECT_EQ(m.level().Sound->sprite, m.level().Sound_OFF);
  m.click("Sound_BT");
  EXPECT_EQ(m.prefs().getInt("SOUND"), 0);
  EXPECT_EQ(m.prefs().getInt("CAR_SOUND"), 0);

  auto* sound = missions::Sound_Manager::find(m.world);
  ASSERT_NE(sound, nullptr);
  m.click("Music_BT");
  EXPECT_EQ(m.prefs().getInt("MUSIC"), 1);
  EXPECT_FLOAT_EQ(sound->Playarea_BG->volume, 0);
  m.click("Music_BT");
  EXPECT_EQ(m.prefs().getInt("MUSIC"), 0);
  // The level music returns at its own level of 0.1, without a new level start.
  EXPECT_FLOAT_EQ(sound->Playarea_BG->volume, 0.1f);
}

TEST(PlayArea, TheLevelMusicStartsThreeTenthsIn) {
  LevelWorld m;
  m.open();
  auto* sound = missions::Sound_Manager::find(m.world);
  ASSERT_NE(sound, nullptr);  // the level brought its own "SOUND" object
  // Silenced by hand, so that 0.1 afterwards can only come from the delayed start and not from a
  // volume that was there before.
  sound->Playarea_BG->volume = 0;
  m.world.runSeconds(0.4f);
  EXPECT_FLOAT_EQ(sound->Playarea_BG->volume, 0.1f);
  EXPECT_FLOAT_EQ(sound->BG_Sound->volume, 0);
}

TEST(PlayArea, SuspensionButtonsSetEveryWheel) {
  LevelWorld m;
  m.open();
  m.world.runFrame();
  EXPECT_FLOAT_EQ(missions::suspenceFront(m.world), missions::Suspence::kDefaultFront);
  struct Case {
    const char* press;
    float distance;
  };
  // Each case presses a button that the case before left usable. Middle comes last so that 0.3 has
  // to be set again after 0.15 and cannot be a leftover from the start.
  for (const Case c : {Case{"BT_Susp_Up", 0.5f}, Case{"BT_Susp_Down", 0.15f}, Case{"BT_Susp_Middle", 0.3f}}) {
    m.level().BT_Pause();
    EXPECT_TRUE(m.click(c.press)) << c.press;
    m.world.runFrame();
    for (const char* tag : kits::vehicle::kWheelTags)
      EXPECT_FLOAT_EQ(m.world.findWithTag(tag)->getComponent<engine::WheelCollider>()->suspensionDistance,
                      c.distance)
          << c.press;
    EXPECT_FALSE(m.button(c.press).interactable);
    int pressable = 0;
    for (const auto& b : m.level().Suspencen_BT) pressable += b->interactable;
    // Two usable buttons also prove that the one pressed before was released, not just that the
    // new one was locked.
    EXPECT_EQ(pressable, 2);
  }
}

TEST(PlayArea, NitroIsUsableOnlyWhenBought) {
  for (int bought : {0, 1}) {
    LevelWorld m(1, 2);
    // The key carries the car's number, so a purchase counts for car 2 alone. It is written before
    // open() because the button's state is read right after it.
    m.prefs().setInt("CAR_2_NITRO_BUY", bought);
    m.open();
    EXPECT_EQ(m.button("Nitro_BT").interactable, bought == 1);
    EXPECT_EQ(m.button("Nitro_BT").targetGraphic->raycastTarget, bought == 1);
  }
}

}  // namespace
