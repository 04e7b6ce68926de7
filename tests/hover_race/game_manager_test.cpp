// The race controller: set-up from the hangar's keys, the lap clock, nitro and shield with their
// cool-downs, the pause menu, the race end and what leaving the race writes for the hangar.
#include "hover_race/race_control/game_manager.hpp"

#include <gtest/gtest.h>

#include "engine/animation/timeline.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "hover_race/ai/ai_controller.hpp"
#include "hover_race/effects/vehicle_avfx.hpp"
#include "hover_race/race_order/lap_time_ui.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/race_time.hpp"
#include "hover_race/ship/player_input.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "hover_race/sound/play_area_sound_manager.hpp"
#include "tests/hover_race/race_world.hpp"

namespace hover_race {
namespace {

using testing::RaceOptions;
using testing::RaceWorld;

// No frame is run before the checks, so the controller must have done all of this while the race
// was being built. The stored index is the ship's place in the list, which is why Ship-4 gives 1.
TEST(GameManager, SetUpActivatesTheChosenShipAndWritesTheScene) {
  struct Case {
    std::string ship;
    int index;
  };
  for (const Case& c : {Case{"Ship-1", 0}, Case{"Ship-4", 1}}) {
    RaceWorld race(RaceOptions{.selectedShip = c.ship});
    EXPECT_TRUE(race.world.findPath(c.ship)->activeSelf());
    EXPECT_FALSE(race.world.findPath(c.index == 0 ? "Ship-4" : "Ship-1")->activeSelf());
    EXPECT_EQ(race.gm->finalShipName, "Pilot");
    EXPECT_EQ(race.world.prefs().getInt("SelectShipInt"), c.index);
    EXPECT_EQ(race.world.prefs().getString("CurrentScene"), "Marcury");
    EXPECT_EQ(&race.ship->gameObject(), race.world.findPath(c.ship));
    EXPECT_FALSE(race.active("UI/warpSystem"));
    EXPECT_TRUE(race.gm->nitroBool && race.gm->shieldBool);
  }
}

// Two neighbouring levels share a planet: 1 and 2 give the first, 3 starts the second, and 6, 8
// and 10 each close a pair. Levels 0 and 11 lie outside the table, yet their number is still
// written to the label.
TEST(GameManager, PlanetPictureGoesByPairsOfLevels) {
  struct Case {
    int level;
    const char* picture;
  };
  for (const Case& c : {Case{1, "Marcury"}, Case{2, "Marcury"}, Case{3, "Venus"}, Case{6, "Earth"},
                        Case{8, "Mars"}, Case{10, "Jupiter"}, Case{0, ""}, Case{11, ""}}) {
    RaceWorld race(RaceOptions{.level = c.level});
    EXPECT_EQ(race.object("UI/beforeGameStart/planetName").getComponent<engine::Image>()->sprite.name,
              c.picture)
        << "level " << c.level;
    EXPECT_EQ(race.text("UI/beforeGameStart/levelNo").text, std::to_string(c.level));
  }
}

TEST(GameManager, FirstRaceHintIsHiddenOnceAndRemembered) {
  RaceWorld first;
  EXPECT_FALSE(first.object("UI/beforeGameStart/hint").activeSelf());
  // The stored 100 is the marker that the hint has been dealt with. It lives in the preferences,
  // so it outlasts this race.
  EXPECT_EQ(first.world.prefs().getInt("firsttimeNotShow"), 100);
  EXPECT_EQ(first.text("UI/beforeGameStart/Totallaps").text, "3");
}

// A stored value that names no mode, such as 7, falls back to touch. The second half shows that
// the toggle does not simply flip the present mode: starting in touch, the first press stays there
// and the second changes to tilt.
TEST(GameManager, ControlModeComesFromTheHangarAndTheButtonToggles) {
  struct Case {
    int control;
    MyControl mode;
    bool touchShown;
    const char* icon;
  };
  for (const Case& c : {Case{0, MyControl::touch, true, "touchIcon"},
                        Case{1, MyControl::acce, false, "tiltIcon"}, Case{7, MyControl::touch, true, ""}}) {
    RaceWorld race(RaceOptions{.control = c.control});
    EXPECT_EQ(race.gm->controls, c.mode) << "Control " << c.control;
    EXPECT_EQ(race.active("UI/touchControl"), c.touchShown);
    EXPECT_EQ(race.object("UI/controlIconChange").getComponent<engine::Image>()->sprite.name, c.icon);
  }
  RaceWorld race(RaceOptions{.control = 0});
  race.gm->ControlChange();
  EXPECT_EQ(race.gm->controls, MyControl::touch) << "the first press always selects touch";
  EXPECT_TRUE(race.active("UI/touchControl"));
  race.gm->ControlChange();
  EXPECT_EQ(race.gm->controls, MyControl::acce);
  EXPECT_FALSE(race.active("UI/touchControl"));
  EXPECT_EQ(race.object("UI/controlIconChange").getComponent<engine::Image>()->sprite.name, "tiltIcon");
  // The button changes only the running race, so the preference must still hold what the hangar
  // wrote.
  EXPECT_EQ(race.world.prefs().getInt("Control"), 0) << "the choice is not stored";
}

// Every racer is timed from 0.6 s after "Go!": the player's clock and the AI pilots' start in
// the same frame, however long the intro takes.
TEST(GameManager, RaceClockStartsWithTheAiPilotsClocks) {
  RaceWorld race;
  race.world.runFrame();
  EXPECT_EQ(race.text("UI/ShipUI/currentLapText").text, "1/3");
  // Five seconds without a signal show that the clock waits for the event itself and not for a
  // fixed time after the scene opens.
  race.runGameSeconds(5);
  EXPECT_FALSE(race.gm->raceHasBegun) << "not before the start signal";
  race.go();
  // This stops just short of the 0.6 s delay. The loop then goes on frame by frame, because
  // comparing the two flags after each frame is the only way to catch a start that is one frame
  // apart.
  race.runGameSeconds(0.55f);
  EXPECT_FALSE(race.gm->IsActiveGame());
  EXPECT_FALSE(race.aiPilot(0).isActiveGame);
  for (int i = 0; i < 6 && !race.gm->IsActiveGame(); ++i) {
    race.world.runFrame();
    EXPECT_EQ(race.gm->IsActiveGame(), race.aiPilot(0).isActiveGame) << "frame " << i;
  }
  // Both checks stop the test on failure, since the lap times are indexed next. There is one entry
  // per lap, three by default.
  ASSERT_TRUE(race.gm->IsActiveGame());
  ASSERT_EQ(race.gm->lapTimes.size(), 3u);
  race.runGameSeconds(1.0f);
  EXPECT_NEAR(race.gm->lapTimes[0], 1.0f, 0.04f);
  // Both clocks add the same frame times from the same frame onwards, so they must agree almost to
  // the last bit, while the check against 1 s has to allow for whole frames.
  EXPECT_FLOAT_EQ(race.gm->lapTimes[0], race.aiPilot(0).lapTimes[0]) << "one clock for every racer";
  EXPECT_EQ(race.text("UI/LapTimeUI/lapTime0").text, ConvertTimeToString(race.gm->lapTimes[0]));
}

TEST(GameManager, RaceClockWithoutACountdownStartsATenthAfterTheSceneOpens) {
  RaceWorld race;
  // Clearing the countdown label and the go sound leaves the clock with no start signal to wait
  // for. It must then fall back to its own short delay instead of waiting for ever.
  race.ship->timerText = {};
  race.world.instance<PlayAreaSoundManager>()->go = {};
  race.gm->setEnabled(false);
  // The sequence began when the race was built, with the label and sound still in place, so it has
  // to be started again to see them gone.
  race.gm->setEnabled(true);  // restarts the clock sequence
  race.world.runFrame();
  EXPECT_FALSE(race.gm->raceHasBegun);
  // The first frame is too early and 0.15 s is past the tenth of a second, so the start is
  // bracketed from both sides.
  race.runGameSeconds(0.15f);
  EXPECT_TRUE(race.gm->IsActiveGame());
}

TEST(GameManager, RewardLabelsFollowTheSceneName) {
  struct Case {
    const char* scene;
    std::vector<std::string> shown;
  };
  // The second scene of the planet pays double, place for place: 30, 20, 10 become 60, 40, 20.
  for (const Case& c : {Case{"Marcury", {"30", "20", "10"}}, Case{"Marcury1", {"60", "40", "20"}}}) {
    RaceWorld race(RaceOptions{.scene = c.scene});
    race.world.runFrame();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(race.text("UI/beforeGameStart/reward" + std::to_string(i)).text,
                c.shown[static_cast<std::size_t>(i)])
          << c.scene;
  }
}

TEST(GameManager, NitroLocksItsButtonForTenSecondsOfGameTime) {
  RaceWorld race;
  // One press takes one from the stock. Starting at 2 leaves 1 behind, so the later lock of the
  // button comes from the cool-down and not from running out.
  race.world.prefs().setInt("useNitro", 2);
  race.startRace();
  engine::Button& button = *race.gm->NitroObj;
  auto* picture = race.object("UI/raceControls/NitroObj/NitroObjPicture").getComponent<engine::Image>();
  EXPECT_TRUE(button.click()) << "the scene binds the button; a direct call stands in for the binding";
  race.gm->Nitro();
  EXPECT_EQ(race.world.prefs().getInt("useNitro"), 1);
  EXPECT_EQ(race.text("UI/raceControls/nitroRemaining").text, "1");
  EXPECT_FALSE(button.interactable);
  EXPECT_FALSE(picture->enabled());
  EXPECT_FLOAT_EQ(race.world.instance<VehicleAVFX>()->currentLifeTime, 0.3f);
  // The base drive force is 40 and nitro adds 75, making 115 for as long as the boost lasts.
  EXPECT_FLOAT_EQ(race.ship->forwardSpeed, 40 + 75);
  EXPECT_FALSE(button.click()) << "a press during the cool-down does nothing";

  // The slider fills in step with the cool-down, so 5 s of 10 gives 0.5. The checks after that
  // fall at 9.85 s and 10.05 s, on either side of the unlock.
  race.runGameSeconds(5.0f);
  EXPECT_NEAR(race.gm->NitroSlider->fillAmount(), 0.5f, 0.02f);
  race.runGameSeconds(4.85f);
  EXPECT_FALSE(button.interactable);
  race.runGameSeconds(0.2f);
  EXPECT_TRUE(button.interactable);
  EXPECT_TRUE(picture->enabled());
  // Slider and counter have to return to zero, or the next cool-down would start partly filled and
  // end too early. nitroBool, true since set-up, reads false from here on.
  EXPECT_EQ(race.gm->NitroSlider->fillAmount(), 0);
  EXPECT_EQ(race.gm->countTime, 0);
  EXPECT_FALSE(race.gm->nitroBool);
  EXPECT_FLOAT_EQ(race.world.instance<VehicleAVFX>()->currentLifeTime, 0.1f);
}

// The shield uses the same ten-second lock, but the flame life must stay at its normal 0.1. The
// last unit is spent here, and the button still comes back after the cool-down although the stock
// is 0.
TEST(GameManager, ShieldCoolDownMirrorsNitroWithoutTouchingTheExhaust) {
  RaceWorld race;
  race.world.prefs().setInt("useShield", 1);
  race.startRace();
  race.gm->Shield();
  EXPECT_EQ(race.world.prefs().getInt("useShield"), 0);
  EXPECT_FALSE(race.gm->ShieldObj->interactable);
  EXPECT_FLOAT_EQ(race.world.instance<VehicleAVFX>()->currentLifeTime, 0.1f);
  race.runGameSeconds(10.1f);
  EXPECT_TRUE(race.gm->ShieldObj->interactable);
  EXPECT_EQ(race.gm->sliderShield->fillAmount(), 0);
}

TEST(GameManager, EmptyStockOnlyLogsAndRefreshesTheLabels) {
  struct Case {
    // A pointer to the member function lets one loop press either button, so both share the same
    // checks.
    void (GameManager::*press)();
    const char* line;
    const char* key;
  };
  for (const Case& c : {Case{&GameManager::Nitro, "NO eNOUGH nITRO", "useNitro"},
                        Case{&GameManager::Shield, "NO eNOUGH sHIELD", "useShield"}}) {
    RaceWorld race;
    race.world.prefs().setInt("useShield", 0);
    race.world.prefs().setInt("useNitro", 0);
    race.startRace();
    // The label is spoiled on purpose. Without that, a press that refreshed nothing would pass,
    // because the label would already read 0.
    race.text("UI/raceControls/nitroRemaining").text = "stale";
    (race.gm->*c.press)();
    EXPECT_TRUE(race.world.log().contains(c.line)) << c.line;
    EXPECT_EQ(race.world.prefs().getInt(c.key), 0);
    // An empty press must not start a cool-down or a boost: both buttons stay usable and the drive
    // force stays at its base of 40.
    EXPECT_TRUE(race.gm->NitroObj->interactable);
    EXPECT_TRUE(race.gm->ShieldObj->interactable);
    EXPECT_EQ(race.text("UI/raceControls/nitroRemaining").text, "0");
    EXPECT_FLOAT_EQ(race.ship->forwardSpeed, 40);
  }
}

TEST(GameManager, PauseStopsTimeAndResumeRestoresIt) {
  RaceWorld race;
  race.startRace();
  race.gm->Pause();
  EXPECT_EQ(race.world.time().timeScale(), 0);
  EXPECT_TRUE(race.active("UI/pauseAlert"));
  EXPECT_EQ(race.world.audio().listenerVolume(), 0);
  EXPECT_FALSE(race.gm->raceControls->enabled());
  EXPECT_FALSE(race.gm->lapUI->enabled());
  EXPECT_FALSE(race.active("UI/minimap"));
  const float clock = race.gm->lapTimes[0];
  race.runGameSeconds(0);  // no game time passes while paused
  // Frames still run while the time scale is 0, but each adds no game time, so the lap clock is
  // compared for exact equality and not within a tolerance.
  for (int i = 0; i < 30; ++i) race.world.runFrame();
  EXPECT_EQ(race.gm->lapTimes[0], clock);

  // The value 1 is the resume choice. It has to undo every step of Pause: time, sound, the alert,
  // the controls and the minimap.
  race.gm->PauseAlertButton(1);
  EXPECT_EQ(race.world.time().timeScale(), 1);
  EXPECT_FALSE(race.active("UI/pauseAlert"));
  EXPECT_EQ(race.world.audio().listenerVolume(), 1);
  EXPECT_TRUE(race.gm->raceControls->enabled());
  EXPECT_TRUE(race.active("UI/minimap"));
}

TEST(GameManager, LeavingTheRaceLoadsLoadingWithTheRightFlags) {
  struct Case {
    int value;
    bool loads;
    const char* flag;
    float timeScale;
  };
  // Values 0 and 2 both load without a flag, but only 0 sets time running again. Values 4 and 3
  // each leave a mark of 10 under their own key for the hangar. An unknown value such as 9 does
  // nothing, not even the button sound.
  for (const Case& c : {Case{0, true, nullptr, 1}, Case{2, true, nullptr, 0}, Case{4, true, "AfterCrach", 1},
                        Case{3, true, "AfterRaceFinish", 1}, Case{9, false, nullptr, 0}}) {
    RaceWorld race;
    // The loading scene has to be registered here so that there is something to switch to. An
    // empty builder is enough, since only the scene's name is checked.
    race.world.sceneRegistry().add("loading", [](engine::World&) {});
    race.startRace();
    // Time is stopped first, as it is when the pause menu is open. That makes it visible which
    // values restore the time scale and which leave it at 0.
    race.world.time().setTimeScale(0);
    race.gm->PauseAlertManager(c.value);
    EXPECT_EQ(race.world.time().timeScale(), c.timeScale) << "value " << c.value;
    EXPECT_EQ(race.buttonSoundPlays(4), c.loads ? 1 : 0);
    if (c.flag) {
      EXPECT_EQ(race.world.prefs().getInt(c.flag), 10);
    }
    // The switch of scenes happens in the next frame, so everything that belongs to the race, such
    // as the button sound, is read before this line.
    race.world.runFrame();
    EXPECT_EQ(race.world.activeScene().name(), c.loads ? "loading" : "Marcury") << "value " << c.value;
  }
}

// All three results are checked straight after the call, with no frame between: the intro panel is
// hidden, the countdown text is set and the timeline is moved to 11 s.
TEST(GameManager, SkipDemoJumpsTheIntroToTheStartSignal) {
  RaceWorld race;
  race.gm->SkipDemo();
  EXPECT_FALSE(race.active("UI/beforeGameStart"));
  EXPECT_EQ(race.countdown->text, "Go!");
  EXPECT_DOUBLE_EQ(race.object("cutSceneManager").getComponent<engine::Timeline>()->time(), 11.0);
}

// The first two laps only advance the label. The third must end the race within the same call,
// switching off the ship, its input and effects and the controls, and putting up the score board
// without its buttons.
TEST(GameManager, LastLapEndsTheRaceAndRevealsTheScoreBoardAfterTheBanner) {
  RaceWorld race;
  race.startRace();
  race.runGameSeconds(1);
  race.gm->PlayerCompletedLap();
  EXPECT_EQ(race.text("UI/ShipUI/currentLapText").text, "2/3");
  race.runGameSeconds(1);
  race.gm->PlayerCompletedLap();
  EXPECT_EQ(race.text("UI/ShipUI/currentLapText").text, "3/3");
  race.runGameSeconds(1);
  race.gm->PlayerCompletedLap();
  EXPECT_EQ(race.text("UI/ShipUI/currentLapText").text, "3/3") << "lap 4 of 3 is not shown";
  EXPECT_TRUE(race.gm->isGameOver);
  // The laps are added up by hand to check that the stored final time is their sum. Three runs of
  // 1 s plus the 0.1 s the clock had already counted give 3.1 s.
  const float total = race.gm->lapTimes[0] + race.gm->lapTimes[1] + race.gm->lapTimes[2];
  EXPECT_NEAR(total, 3.1f, 0.05f) << "three seconds after a clock that began 0.1 s before";
  EXPECT_FLOAT_EQ(race.lapTimes->playerfinalTime, total);
  EXPECT_EQ(race.text("UI/LapTimeUI/finalTimeLabel").text, ConvertTimeToString(total));
  EXPECT_FALSE(race.ship->enabled());
  EXPECT_FALSE(race.playerShip->getComponent<PlayerInput>()->enabled());
  EXPECT_FALSE(race.playerShip->getComponent<VehicleAVFX>()->enabled());
  EXPECT_FALSE(race.gm->raceControls->enabled());
  EXPECT_FALSE(race.active("UI/minimap"));
  EXPECT_TRUE(race.active("UI/scoreBoard"));
  EXPECT_TRUE(race.active("UI/gameOverUI"));
  EXPECT_FALSE(race.active("UI/scoreBoard/buttons"));

  race.gm->PlayerCompletedLap();
  EXPECT_EQ(race.gm->currentLap, 3) << "laps after the end are ignored";
  // The rigid body is only queued for removal at the finish, so a frame has to pass before it is
  // gone.
  race.world.runFrame();
  EXPECT_EQ(race.playerShip->getComponent<engine::Rigidbody>(), nullptr) << "the body is removed";
  EXPECT_FALSE(race.gm->IsActiveGame());

  race.runGameSeconds(0.3f);
  EXPECT_EQ(race.world.time().timeScale(), 2) << "the others finish at double speed";
  // With the 0.3 s above this makes about 3.05 s. It is counted in game time, so the doubled time
  // scale shortens the real wait but not the banner's 3 s.
  race.runGameSeconds(2.75f);  // 3 s of game time after the end
  EXPECT_TRUE(race.active("UI/scoreBoard/buttons"));
  EXPECT_FALSE(race.active("UI/gameOverUI"));
}

TEST(GameManager, StoresHealthPercentCutTowardZero) {
  struct Case {
    int health, full, percent;
  };
  // The fraction is dropped, not rounded: 2 of 3 is 66.7 percent and is stored as 66. Nothing is
  // clamped either, so -5 and 150 pass through as they are.
  for (const Case& c :
       {Case{73, 100, 73}, Case{1, 3, 33}, Case{2, 3, 66}, Case{-5, 100, -5}, Case{150, 100, 150}}) {
    RaceWorld race(RaceOptions{.health = c.full});
    race.world.runFrame();
    race.ship->health = c.health;
    race.gm->CurrentHealth();
    // Despite its name, the key holds the health that is left, not the damage taken: 73 of 100 is
    // stored as 73.
    EXPECT_EQ(race.world.prefs().getInt("DamageShip-1"), c.percent) << c.health << "/" << c.full;
  }
}

TEST(GameManager, OutOfTimeStopsTheRaceAndRemovesTheShip) {
  RaceWorld race;
  race.startRace();
  race.gm->RunOutOfTime();
  EXPECT_EQ(race.world.time().timeScale(), 0);
  EXPECT_TRUE(race.active("UI/crashPanel"));
  EXPECT_EQ(race.object("UI/crashPanel/crash_out_title").getComponent<engine::RawImage>()->texture.name,
            "outOfTime");
  EXPECT_TRUE(race.active("UI/crashPanel/crashChild3"));
  EXPECT_FALSE(race.gm->raceControls->enabled());
  // Objects are still destroyed while the time scale is 0, so one ordinary frame is enough for the
  // ship to go.
  race.world.runFrame();
  EXPECT_FALSE(race.playerShip);
  // The controller's ship is gone by now, so the second call must not reach through it, and the
  // panel has to stay up.
  race.gm->RunOutOfTime();  // again, with the ship gone
  EXPECT_TRUE(race.active("UI/crashPanel"));
}

// The key is built from the level number, so each level has its own entry. A level without a
// stored result reads 0, which callers have to take as no position yet.
TEST(GameManager, BestPositionsAreReadAndWrittenPerLevel) {
  RaceWorld race;
  race.gm->setPositionCalculate(4, 2);
  EXPECT_EQ(race.world.prefs().getInt("levelNo4Position"), 2);
  EXPECT_EQ(race.gm->getPositionCalculate(4), 2);
  EXPECT_EQ(race.gm->getPositionCalculate(5), 0);
}

TEST(GameManager, ButtonsReachItsOperationsByName) {
  RaceWorld race;
  race.world.prefs().setInt("useNitro", 1);
  race.startRace();
  EXPECT_TRUE(race.gm->call("Nitro"));
  EXPECT_EQ(race.world.prefs().getInt("useNitro"), 0);
  // The call returns true because the name was found, even though 9 is a choice the menu does not
  // know. The result says nothing about whether the operation had any effect.
  EXPECT_TRUE(race.gm->call("PauseAlertButton", 9));
  EXPECT_TRUE(race.gm->call("Pause"));
  // This has to follow Pause, since it is the return of the time scale from 0 to 1 that shows the
  // argument reached the operation.
  EXPECT_TRUE(race.gm->call("PauseAlertManager", 1));
  EXPECT_EQ(race.world.time().timeScale(), 1);
  for (const char* op : {"Shield", "Fire", "SkipDemo", "ControlChange"}) EXPECT_TRUE(race.gm->call(op)) << op;
}

}  // namespace
}  // namespace hover_race
