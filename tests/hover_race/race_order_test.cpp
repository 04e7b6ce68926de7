// The race order: lap waypoints and the 3 s guard, the finish line, the running place, the
// scoreboard (with repeated names), the result collection, the time limit and elimination.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/pref_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/raw_image.hpp"
#include "hover_race/ai/ai_controller.hpp"
#include "hover_race/ai/enemy_sensor.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_order/finish_line.hpp"
#include "hover_race/race_order/lap_checker.hpp"
#include "hover_race/race_order/lap_time_ui.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/race_time.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/race_order/way_point_value.hpp"
#include "hover_race/ship/player_input.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "tests/hover_race/race_world.hpp"

namespace hover_race {
namespace {

using testing::RaceOptions;
using testing::RaceWorld;

// The component lookup is dereferenced unchecked, so the path must name an object that carries a
// Collider. Tests pass the result straight to onTriggerEnter, which stands in for a physical
// overlap.
engine::Collider& colliderOf(RaceWorld& race, std::string_view path) {
  return *race.object(path).getComponent<engine::Collider>();
}

// --- laps ---------------------------------------------------------------------------------------

TEST(ShipLaps, LapPointCountsOncePerThreeSeconds) {
  RaceWorld race;
  race.startRace();
  Ship& ship = race.playerTracker();
  engine::Collider& lapPoint = colliderOf(race, "Course/Waypoint 3");
  // Waypoint 1 moves currentWayPoint but leaves the lap count alone; only the pass over Waypoint 3
  // below raises it.
  ship.onTriggerEnter(colliderOf(race, "Course/Waypoint 1"));
  EXPECT_EQ(ship.currentWayPoint, 1);
  EXPECT_EQ(ship.currentLap, 0);
  ship.onTriggerEnter(lapPoint);
  EXPECT_EQ(ship.currentLap, 1);
  EXPECT_EQ(ship.currentWayPoint, 3);
  race.runGameSeconds(2.9f);
  ship.onTriggerEnter(lapPoint);
  EXPECT_EQ(ship.currentLap, 1) << "a second pass within 3 s is not counted";
  // The guard runs from the last counted pass: 2.9 + 0.2 = 3.1 s have gone by since then. If the
  // refused pass at 2.9 s restarted it, only 0.2 s would have passed and this lap would not count.
  race.runGameSeconds(0.2f);
  ship.onTriggerEnter(lapPoint);
  EXPECT_EQ(ship.currentLap, 2);
}

TEST(ShipLaps, OnlyUntaggedWaypointsCount) {
  RaceWorld race;
  engine::GameObject& point = race.object("Course/Waypoint 3");
  // Waypoint 3 is the point that adds a lap elsewhere in these tests, so the changed tag alone
  // must keep both the lap and the waypoint number at 0.
  point.setTag("Respawn");
  race.playerTracker().onTriggerEnter(*point.getComponent<engine::Collider>());
  EXPECT_EQ(race.playerTracker().currentLap, 0);
  EXPECT_EQ(race.playerTracker().currentWayPoint, 0);
}

TEST(ShipLaps, PassingThePointBeforeTheFinishMarksIt) {
  RaceWorld race;
  race.playerTracker().onTriggerEnter(colliderOf(race, "Course/Waypoint 2"));
  EXPECT_TRUE(race.object("Course/Waypoint 2").getComponent<WayPointValue>()->test);
  race.aiTracker(0).onTriggerEnter(colliderOf(race, "Course/Waypoint 1"));
  EXPECT_FALSE(race.object("Course/Waypoint 1").getComponent<WayPointValue>()->test);
}

TEST(ShipLaps, PlayerPastTheLastLapReportsToTheController) {
  // With one lap to race, the first pass over Waypoint 3 fills the ship's own count and leaves the
  // controller's at 0. The next pass finds the count full, keeps it at 1 and ends the game through
  // the controller.
  RaceWorld race(RaceOptions{.laps = 1});
  race.startRace();
  engine::Collider& lapPoint = colliderOf(race, "Course/Waypoint 3");
  race.playerTracker().onTriggerEnter(lapPoint);
  EXPECT_EQ(race.playerTracker().currentLap, 1);
  EXPECT_EQ(race.gm->currentLap, 0);
  // More than the 3 s guard, so the next pass is judged by the lap limit and not dropped as a
  // repeat.
  race.runGameSeconds(3.1f);
  race.playerTracker().onTriggerEnter(lapPoint);
  EXPECT_EQ(race.playerTracker().currentLap, 1);
  EXPECT_TRUE(race.gm->isGameOver);
  race.runGameSeconds(3.1f);
  race.aiTracker(0).onTriggerEnter(lapPoint);
  // The same wait for the AI ship: its count must stay at 1 because the laps are used up, not
  // because the second pass came too soon.
  race.runGameSeconds(3.1f);
  race.aiTracker(0).onTriggerEnter(lapPoint);
  EXPECT_EQ(race.aiTracker(0).currentLap, 1);
}

// --- finish line --------------------------------------------------------------------------------

TEST(FinishLine, PlayerLapNeedsThePointBeforeAndTheLapChecker) {
  RaceWorld race;
  race.startRace();
  engine::Collider& sensor = colliderOf(race, "Ship-1/PlayerSensor");
  auto* before = race.object("Course/Waypoint 2").getComponent<WayPointValue>();
  auto* checker = race.object("Course/LapChecker").getComponent<LapChecker>();

  // A player's lap needs two things: isReady, armed by the lap checker, and the mark on the point
  // before the finish. Arming only the first shows that a crossing without the mark counts nothing
  // and leaves isReady armed.
  checker->onTriggerEnter(sensor);
  EXPECT_TRUE(race.finish->isReady);
  race.finish->onTriggerEnter(sensor);
  EXPECT_EQ(race.gm->currentLap, 0) << "not past the point before the finish";
  EXPECT_TRUE(race.finish->isReady);

  // Sets the mark directly instead of sending the ship over Waypoint 2. With both conditions met,
  // the crossing counts one lap and clears both, so the next lap has to earn them again.
  before->valueChnage();
  race.finish->onTriggerEnter(sensor);
  EXPECT_EQ(race.gm->currentLap, 1);
  EXPECT_FALSE(race.finish->isReady);
  EXPECT_FALSE(before->test);

  before->valueChnage();
  race.finish->onTriggerEnter(sensor);
  EXPECT_EQ(race.gm->currentLap, 1) << "the lap checker was not passed again";
  EXPECT_FALSE(before->test) << "the pass is used up all the same";

  // isReady is still false here, since the lap checker was passed only once, so the lap counted
  // below is due to debugMode alone.
  race.finish->debugMode = true;
  before->valueChnage();
  race.finish->onTriggerEnter(sensor);
  EXPECT_EQ(race.gm->currentLap, 2) << "debug mode counts every sensor crossing";
}

TEST(FinishLine, AiSensorCrossingTheFinishEndsItsRaceOnlyAfterTheLastLap) {
  RaceWorld race(RaceOptions{.laps = 1});
  race.startRace();
  race.runGameSeconds(2);
  AiController& pilot = race.aiPilot(0);
  engine::Collider& finishTrigger = colliderOf(race, "Course/FinishLine");
  // The sensor sits on the ship's first child, so the order of the children matters here. This
  // test enters from the sensor's side with the finish as the other collider, while the
  // elimination tests call the finish with the sensor.
  auto* sensor = race.aiShips[0]->transform().child(0)->gameObject().getComponent<EnemySensor>();
  sensor->onTriggerEnter(finishTrigger);
  EXPECT_EQ(pilot.finalTimeFloat, 0) << "crossing before the last lap records nothing";
  EXPECT_TRUE(pilot.isActiveGame);

  // Completes the only lap. The pilot picks this up while a frame runs, so GameOver is checked
  // after runFrame and not straight after the trigger.
  race.aiTracker(0).onTriggerEnter(colliderOf(race, "Course/Waypoint 3"));
  race.world.runFrame();
  EXPECT_TRUE(pilot.GameOver);
  const float clock = pilot.lapTimes[0];
  // Puts half a second between the last lap and the sensor's crossing. The final time must equal
  // the clock held at the lap, not the moment of the crossing.
  race.runGameSeconds(0.5f);
  EXPECT_EQ(pilot.lapTimes[0], clock) << "the clock stops at the last lap";
  sensor->onTriggerEnter(finishTrigger);
  EXPECT_FALSE(pilot.isActiveGame);
  EXPECT_FLOAT_EQ(pilot.finalTimeFloat, clock);
  EXPECT_EQ(pilot.FinalTimeString, ConvertTimeToString(clock));
}

// --- running place ------------------------------------------------------------------------------

TEST(RaceOrder, PlaceCountsAmongTheRacersThatReportedSinceTheLastClearing) {
  // The race is never started, so the reports made by hand are the only entries in the order; the
  // size of 3 checked further down relies on that.
  RaceWorld race(RaceOptions{.userName = "Racer"});
  race.world.runFrame();
  RaceManager1& order = *race.order;
  // The player shares its name with an AI racer; the place is still the player's own.
  order.Sum({3, 1}, "Racer", race.aiTracker(0));
  order.Sum({2, 0}, "Dolly", race.aiTracker(1));
  // The returned 1 is not the place. Progress {3, 1} and {2, 0} both beat {1, 0}, which makes the
  // player third, and the 5 counts all racers although only three have reported.
  EXPECT_EQ(order.Sum({1, 0}, "Racer", race.playerTracker()), 1);
  EXPECT_EQ(race.text("UI/rankInAllPlayer").text, "3/5");
  order.Sum({4, 2}, "Racer", race.playerTracker());
  EXPECT_EQ(race.text("UI/rankInAllPlayer").text, "1/5") << "a newer report replaces the older";
  // Four reports leave three entries: the player's second replaced its first, while the AI racer
  // also called "Racer" kept its own. Entries therefore belong to the racer, not to the name.
  EXPECT_EQ(order.playersPosition.size(), 3u);
  race.runGameSeconds(0.6f);
  EXPECT_TRUE(order.playersPosition.empty()) << "emptied every 0.5 s";
}

TEST(RaceOrder, ReportsStartAtTheSignalAndRankTheRacers) {
  RaceWorld race;
  race.startRace();
  race.playerTracker().onTriggerEnter(colliderOf(race, "Course/Waypoint 2"));
  race.runGameSeconds(1.0f);
  EXPECT_EQ(race.text("UI/rankInAllPlayer").text, "1/5");
  // The waypoint number lands in the first of four slots while the ship is on its first lap. The
  // other racers have passed nothing, which puts the player first.
  EXPECT_EQ(race.ship->gameObject().getComponent<PlayerInput>()->rank, (std::vector<int>{2, 0, 0, 0}));
}

// The place beside "Place" counts every racer through the line before the player as ahead, even
// when a finished ship's progress, lapping on, reads lower than the player's.
TEST(RaceOrder, RacersThroughTheLineFirstStayAheadOfThePlayer) {
  struct Case {
    int finishedAi;
    float playerTime;  // 0: still racing
    const char* place;
  };
  // The AI ships finish at 30, 31, 32 and 33 s. A player at 31.5 s has two of them ahead and is
  // third; at 45 s all four are ahead; at 20 s none is. While the player still races, each
  // finished ship counts as ahead, so two finishers make it third.
  for (const Case& c : {Case{0, 0, "1/5"}, Case{2, 0, "3/5"}, Case{4, 45, "5/5"}, Case{4, 31.5f, "3/5"},
                        Case{2, 20, "1/5"}}) {
    RaceWorld race;
    race.startRace();
    RaceManager1& order = *race.order;
    for (int i = 0; i < c.finishedAi; ++i) race.aiPilot(i).SetFinalTime(30.0f + static_cast<float>(i));
    if (c.playerTime > 0) race.lapTimes->SetFinalTime(c.playerTime);
    // The AI reports go in before the player's because the player's own report writes the label
    // from what is known by then. Its progress of 9 beats their 1, so any place below first must
    // come from the finish times.
    for (int i = 0; i < 4; ++i) order.Sum({1, 0, 0, 0}, "AI", race.aiTracker(i));
    order.Sum({9, 9, 9, 0}, "Pilot", race.playerTracker());
    EXPECT_EQ(race.text("UI/rankInAllPlayer").text, c.place)
        << c.finishedAi << " finished, player at " << c.playerTime;
  }
}

TEST(RaceOrder, AFinishedPlayersPlaceIsItsScoreBoardRow) {
  RaceWorld race;
  race.startRace();
  // The times 1.1 to 1.4 s are just above the 1 s a racer needs to be listed, and below the
  // player's, which finishes after at least 2 s of racing. All four rows above the player are thus
  // filled.
  for (int i = 0; i < 4; ++i) race.aiPilot(i).SetFinalTime(1.1f + 0.1f * static_cast<float>(i));
  race.runGameSeconds(2.0f);
  for (int lap = 0; lap < 3; ++lap) race.gm->PlayerCompletedLap();
  race.runGameSeconds(2.0f);
  // Rows count from 0 and the label from 1, so row 4 reads 5/5.
  ASSERT_EQ(race.order->playerRow(), 4);
  EXPECT_EQ(race.text("UI/rankInAllPlayer").text, "5/5");
}

// --- scoreboard ---------------------------------------------------------------------------------

class ScoreBoard : public ::testing::Test {
 protected:
  explicit ScoreBoard(RaceOptions options = RaceOptions{.userName = "Racer"}) : race(std::move(options)) {
    // Every AI draws the player's own name: only the racer tells the rows apart.
    race.order->playerNames = {"Racer"};
    // The names are replaced before the start because the AI names have been drawn from
    // playerNames by the time the race runs; a later change would miss them.
    race.startRace();
  }
  void finishAi(int index, float seconds) { race.aiPilot(index).SetFinalTime(seconds); }
  std::string row(int i) { return race.text("UI/scoreBoard/rows/rank" + std::to_string(i)).text; }
  std::string rowTime(int i) { return race.text("UI/scoreBoard/rows/time" + std::to_string(i)).text; }
  RaceWorld race;
};

TEST_F(ScoreBoard, RowsStartRunningAndThePlayerLeadsWithZeroUntilFinishing) {
  EXPECT_EQ(race.order->randomNames, (std::vector<std::string>(4, "Racer")));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(row(i), "Running..");
  // Gives the standings time to refresh. The unfinished player is then listed with a time of zero,
  // which sorts ahead of every finisher.
  race.runGameSeconds(0.5f);
  EXPECT_EQ(row(0), "Racer");
  EXPECT_EQ(rowTime(0), "00:00.000");
  for (int i = 1; i < 5; ++i) EXPECT_EQ(row(i), "Running..");
  finishAi(2, 0.9f);  // not above 1 s: never listed
  race.runGameSeconds(1.0f);
  EXPECT_EQ(row(1), "Running..");
  EXPECT_EQ(race.order->playerRow(), 0);
}

TEST_F(ScoreBoard, RowsOrderByTimeAndKeepEveryRacerDespiteRepeatedNames) {
  finishAi(0, 50);
  finishAi(1, 0.5f);
  finishAi(2, 40);
  finishAi(3, 60);
  // The player's time comes from lapTimes, the AI times from their pilots, and both end up in one
  // sorted list. AI 1 with 0.5 s is not listed, so 40, 45, 50 and 60 s fill four rows and the
  // fifth keeps running.
  race.lapTimes->SetFinalTime(45);
  race.runGameSeconds(1.0f);
  // All racers here share one name, so a list keyed by name would shrink to a single entry.
  EXPECT_EQ(race.order->timeStore1.size(), 4u);
  const std::vector<std::string> times = {"00:40.000", "00:45.000", "00:50.000", "01:00.000", "Running.."};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rowTime(i), times[static_cast<std::size_t>(i)]) << "row " << i;
  EXPECT_EQ(row(3), "Racer");
  EXPECT_EQ(race.order->playerRow(), 1);
  EXPECT_TRUE(race.order->timeStore1[1].isPlayer);
}

TEST_F(ScoreBoard, CollectingPaysTheRewardOfThePlayersOwnRowOnly) {
  for (int i = 0; i < 4; ++i) finishAi(i, 30.0f + static_cast<float>(i));
  race.lapTimes->SetFinalTime(45);
  race.runGameSeconds(1.0f);
  ASSERT_EQ(race.order->playerRow(), 4);
  EXPECT_EQ(race.text("UI/scoreBoard/rows/rowReward4").text, "1");
  // A starting balance other than zero shows that the reward is added to it: 7 + 1 = 8.
  race.world.prefs().setInt("PlayAreaDiamond", 7);
  race.gm->PauseAlertManager(3);
  EXPECT_EQ(race.world.prefs().getInt("PlayAreaDiamond"), 8) << "place 5 pays its label's 1, nothing else";
  EXPECT_EQ(race.world.prefs().getInt("Marcury"), 10);
  // The stored place counts from 1, so row 4 is saved as 5.
  EXPECT_EQ(race.world.prefs().getInt("levelNo3Position"), 5);
  EXPECT_EQ(race.world.prefs().getInt("AfterRaceFinish"), 10);
}

TEST_F(ScoreBoard, ThePlaceRewardClampsAtTheTopOfTheIntRange) {
  race.lapTimes->SetFinalTime(45);
  race.runGameSeconds(1.0f);
  ASSERT_EQ(race.order->playerRow(), 0);
  // This is 7 below the largest int, so a reward above 7 cannot be added as a plain int. Signed
  // overflow is undefined in C++, so the sum has to be limited before it is formed.
  race.world.prefs().setInt("PlayAreaDiamond", 2147483640);
  race.gm->PauseAlertManager(3);
  EXPECT_EQ(race.world.prefs().getInt("PlayAreaDiamond"), std::numeric_limits<int>::max())
      << "not wrapped to a negative sum";
}

TEST(ScoreBoardNames, PlayerNameInsideAnotherRacersNameCollectsOnlyItsOwnReward) {
  // "Ra" is contained in "Racer", the name of the AI in the row above. Finding the player's row by
  // searching for its name in the text would match both rows and pay both rewards.
  RaceWorld race(RaceOptions{.userName = "Ra"});
  race.order->playerNames = {"Racer"};
  race.startRace();
  race.aiPilot(0).SetFinalTime(20);
  race.lapTimes->SetFinalTime(25);
  race.runGameSeconds(1.0f);
  ASSERT_EQ(race.order->playerRow(), 1);
  race.gm->PauseAlertManager(3);
  EXPECT_EQ(race.world.prefs().getInt("PlayAreaDiamond"), 20) << "second place in Marcury pays 20 only";
  EXPECT_EQ(race.world.prefs().getInt("levelNo3Position"), 2);
}

TEST(ScoreBoardNames, BestPlaceOnlyImproves) {
  struct Case {
    int stored, expected;
  };
  // The player finishes second each time. A stored 0 means no place yet and is replaced by 2, a
  // stored 3 is improved to 2, and a stored 1 stays because it is better.
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
    RaceWorld race;
    race.world.prefs().setInt("levelNo3Position", c.stored);
    race.startRace();
    race.aiPilot(0).SetFinalTime(20);
    race.lapTimes->SetFinalTime(25);
    race.runGameSeconds(1.0f);
    race.gm->PauseAlertManager(3);
    EXPECT_EQ(race.world.prefs().getInt("levelNo3Position"), c.expected) << "stored " << c.stored;
  }
}

TEST(ScoreBoardNames, BannerShowsThePlayersOwnPlaceAndTime) {
  RaceWorld race(RaceOptions{.userName = "Ship-2"});
  race.order->playerNames = {"Shipwright"};
  race.startRace();
  // Two AI ships finish before the player, which completes its three laps after the 2 s run below,
  // so its place is third.
  race.aiPilot(0).SetFinalTime(1.1f);
  race.aiPilot(1).SetFinalTime(1.2f);
  race.runGameSeconds(2);
  race.gm->PlayerCompletedLap();
  race.gm->PlayerCompletedLap();
  race.gm->PlayerCompletedLap();
  // Too short for the standings to have taken in the finish, so the banner stays empty and
  // showRank stays set. The further second below brings the refresh that fills the banner and
  // clears the flag.
  race.runGameSeconds(0.2f);
  EXPECT_TRUE(race.order->showRank) << "the banner waits for standings that hold the player's finish";
  EXPECT_EQ(race.text("UI/gameOverUI/bannerPlace").text, "");
  race.runGameSeconds(1.0f);
  EXPECT_EQ(race.text("UI/gameOverUI/bannerPlace").text, "3");
  EXPECT_EQ(race.text("UI/gameOverUI/bannerTime").text, race.text("UI/LapTimeUI/finalTimeLabel").text);
  EXPECT_FALSE(race.order->showRank);
}

TEST(ScoreBoardNames, CrashedPlayerLeavesTheScoreBoard) {
  RaceWorld race;
  race.startRace();
  race.aiPilot(0).SetFinalTime(20);
  race.runGameSeconds(1.0f);
  EXPECT_EQ(race.text("UI/scoreBoard/rows/rank0").text, "Pilot");
  race.world.destroy(*race.playerShip);
  race.runGameSeconds(1.0f);
  // playerRow gives -1 when the player has no row. The AI ship moves up from row 1 to row 0, and
  // the row it leaves must go back to "Running.." instead of keeping the old name.
  EXPECT_EQ(race.order->playerRow(), -1);
  EXPECT_NE(race.text("UI/scoreBoard/rows/rank0").text, "Pilot");
  EXPECT_EQ(race.text("UI/scoreBoard/rows/rank1").text, "Running..");
}

TEST(RaceClock, ShowsTheRaceSoFarNotTheLap) {
  RaceWorld race;
  race.startRace();
  race.lapTimes->SetLapTime(0, 40);
  race.lapTimes->SetLapTime(1, 5.5f);
  // Each lap label shows its own lap while the timer adds them up: 40 + 5.5 = 45.5 s, then 10 more
  // make 55.5 s.
  EXPECT_EQ(race.text("UI/LapTimeUI/lapTime1").text, "00:05.500");
  EXPECT_EQ(race.text("UI/LapTimeUI/timer").text, "00:45.500");
  race.lapTimes->SetLapTime(2, 10);
  EXPECT_EQ(race.text("UI/LapTimeUI/timer").text, "00:55.500");
}

// --- time limit ---------------------------------------------------------------------------------

TEST(TimeLimit, RunningOutStopsTheRaceInTheTimeLimitScenes) {
  RaceWorld race(RaceOptions{.scene = "Venus"});
  race.order->timeLeft = 2;
  race.startRace();
  // In a time-limit scene the timer shows the time left instead of the race time.
  EXPECT_EQ(race.text("UI/LapTimeUI/timer").text, ConvertTimeToString(race.order->timeLeft));
  EXPECT_NE(race.text("UI/LapTimeUI/lapTime0").text, "") << "lap labels still run";
  race.runGameSeconds(1.0f);
  EXPECT_EQ(race.world.time().timeScale(), 1);
  race.runGameSeconds(0.5f);
  EXPECT_EQ(race.world.time().timeScale(), 0);
  // timeLeft itself is not clamped and ends a little below zero; only the text is held at zero, so
  // code that reads the field must expect a negative value.
  EXPECT_LT(race.order->timeLeft, 0) << "the last step overshoots";
  EXPECT_EQ(race.text("UI/LapTimeUI/timer").text, "00:00.000") << "the time left never reads negative";
  EXPECT_FALSE(race.gm->raceControls->enabled());
  EXPECT_EQ(race.object("UI/crashPanel/crash_out_title").getComponent<engine::RawImage>()->texture.name,
            "outOfTime");
  race.world.runFrame();
  EXPECT_FALSE(race.playerShip);
}

TEST(TimeLimit, ClockStopsOnceThePlayerHasFinished) {
  RaceWorld race(RaceOptions{.scene = "Earth", .laps = 1});
  race.order->timeLeft = 30;
  race.startRace();
  race.gm->PlayerCompletedLap();
  const float left = race.order->timeLeft;
  race.runGameSeconds(2);
  // An exact comparison is right here, since not a single step may be taken off after the finish.
  // The time scale stays above zero because the other racers are still under way.
  EXPECT_EQ(race.order->timeLeft, left);
  EXPECT_NE(race.world.time().timeScale(), 0);
}

TEST(TimeLimit, OtherScenesHaveNone) {
  // "Venus1" begins with the name of the time-limit scene "Venus", so the scene must be matched by
  // its whole name. The limit of 0.5 s would run out within the second played if it applied.
  for (const char* scene : {"Marcury", "Venus1", "Jupiter"}) {
    RaceWorld race(RaceOptions{.scene = scene});
    race.order->timeLeft = 0.5f;
    race.startRace();
    race.runGameSeconds(1);
    EXPECT_FLOAT_EQ(race.order->timeLeft, 0.5f) << scene;
    EXPECT_EQ(race.world.time().timeScale(), 1);
    // Only the first lap has run, so the race total on the timer and the first lap's label are the
    // same number.
    EXPECT_EQ(race.text("UI/LapTimeUI/timer").text, race.text("UI/LapTimeUI/lapTime0").text)
        << "outside the time-limit scenes the clock shows the lap";
  }
}

// --- elimination --------------------------------------------------------------------------------

// One crossing of the finish by racer `who` of `race`: -1 the player, else AI index.
void crossOn(RaceWorld& race, int who) {
  if (who < 0) {
    // A player's crossing counts only with this mark set, and a crossing uses it up, so it is set
    // anew each time. AI ships need no mark.
    race.object("Course/Waypoint 2").getComponent<WayPointValue>()->valueChnage();
    race.finish->onTriggerEnter(colliderOf(race, "Ship-1/PlayerSensor"));
  } else {
    engine::GameObject& sensor =
        race.aiShips[static_cast<std::size_t>(who)]->transform().child(0)->gameObject();
    race.finish->onTriggerEnter(*sensor.getComponent<engine::Collider>());
  }
}

class Elimination : public ::testing::Test {
 protected:
  Elimination() : race(RaceOptions{.scene = "Venus1"}) { race.startRace(); }
  void cross(int who) { crossOn(race, who); }
  RaceWorld race;
};

// The knock-out: each lap but the last, the last racer through the line goes. Crossings are
// given as racers (-1 the player, 0 to 3 the AI ships) and kWait, 10.1 s for the line to re-arm.
constexpr int kWait = 99;

struct KnockOut {
  const char* what;
  std::vector<int> crossings;
  std::vector<int> out;  // racers knocked out, in order
};

TEST(KnockOut, TheLastOfEachPassButTheFinalOneGoes) {
  // In "a lapped racer closes its pass late", racer 3 makes its first crossing after three others
  // made their second. It is fifth through pass one and goes; racer 2 is then the last of four in
  // pass two and goes as well. In "the last lap takes nobody", two are out after two passes, and
  // the three left cross once more without loss.
  const KnockOut cases[] = {
      {"lap 1: the last through goes", {-1, 0, 1, 2, 3}, {3}},
      {"lap 1: the player last", {0, 1, 2, 3, -1}, {-1}},
      {"laps 1 and 2 take one each", {-1, 0, 1, 2, 3, kWait, 0, -1, 1, 2}, {3, 2}},
      {"the player last of lap 2", {-1, 0, 1, 2, 3, kWait, 0, 1, 2, -1}, {3, -1}},
      {"the last lap takes nobody", {-1, 0, 1, 2, 3, kWait, 0, 1, -1, 2, kWait, 0, 1, -1}, {3, 2}},
      {"a lapped racer closes its pass late", {-1, 0, 1, 2, kWait, -1, 0, 1, 3, 2}, {3, 2}},
      {"a crossing within 10 s is not counted", {-1, -1, 0, 1, 2, 3}, {3}},
      // A player a lap behind closes the first pass after every AI made its second: the player
      // goes, and with it gone the second pass is complete and its last AI goes too.
      {"a player a lap behind", {0, 1, 2, 3, kWait, 0, 1, 2, 3, -1}, {-1, 3}},
      {"an AI a lap behind", {-1, 0, 1, 2, kWait, -1, 1, 0, 2, kWait, 3}, {3, 2}},
  };
  for (const KnockOut& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own world, because counters, eliminated ships and re-arm times carry
    // over from one crossing to the next.
    RaceWorld fresh(RaceOptions{.scene = "Venus1"});
    fresh.startRace();
    std::vector<int> out;
    auto shipOf = [&](int who) -> engine::GameObject& {
      return who < 0 ? *fresh.playerShip : *fresh.aiShips[static_cast<std::size_t>(who)];
    };
    for (int who : c.crossings) {
      if (who == kWait) {
        // Game time stands still at a time scale of 0, and the line re-arms only after 10 s of
        // game time, so the scale is set to 1 before waiting.
        fresh.world.time().setTimeScale(1);
        fresh.runGameSeconds(10.1f);
        continue;
      }
      crossOn(fresh, who);
    }
    // In the order they went, as the race order recorded them for the scoreboard.
    for (const RacerTime& gone : fresh.order->knockedOut)
      for (int who = -1; who < 4; ++who)
        if (gone.racer.get() == (who < 0 ? &fresh.playerTracker() : &fresh.aiTracker(who)))
          out.push_back(who);
    EXPECT_EQ(out, c.out);
    // Every racer is asked, not only those expected out, so a survivor wrongly marked as
    // eliminated is found too.
    for (int who = -1; who < 4; ++who)
      EXPECT_EQ(fresh.finish->isEliminated(shipOf(who)), std::find(out.begin(), out.end(), who) != out.end())
          << "racer " << who;
    EXPECT_EQ(fresh.finish->DestroyedShip, static_cast<int>(c.out.size()));
    EXPECT_EQ(fresh.finish->remainingPlayer, 5 - static_cast<int>(c.out.size()));
    // A knocked-out ship is switched off, not destroyed, which is why shipOf can still reach it
    // here.
    for (int who : c.out) EXPECT_FALSE(shipOf(who).activeSelf()) << "racer " << who << " leaves the race";
  }
}

TEST_F(Elimination, AnAiKnockedOutLeavesWhileThePlayerRacesOn) {
  EXPECT_FALSE(race.active("UI/ShipUI/currentSpeedText")) << "no speed or lap labels in elimination races";
  for (int who : {-1, 0, 1, 2, 3}) cross(who);
  EXPECT_TRUE(race.world.log().contains("des enemy"));
  EXPECT_FALSE(race.aiShips[3]->activeSelf());
  EXPECT_EQ(race.finish->lastObj.get(), race.aiShips[3]);
  EXPECT_FALSE(race.active("UI/crashPanel")) << "no crash panel over the player's race";
  EXPECT_TRUE(race.gm->raceControls->enabled());
  EXPECT_TRUE(race.gm->IsActiveGame());
  // Five seconds is above the 1 s needed for listing, so only the elimination can keep this racer
  // out of the standings.
  race.aiPilot(3).SetFinalTime(5);
  race.runGameSeconds(1.1f);
  for (const RacerTime& t : race.order->timeStore1) EXPECT_NE(t.racer.get(), &race.aiTracker(3));
}

TEST_F(Elimination, PlayerLastInTheFirstPassSeesTheScoreBoardAndCanLeave) {
  for (int who : {0, 1, 2, 3}) cross(who);
  cross(-1);
  // The log tells the two ways out apart: "Last player" in the first pass, "des player" in a later
  // one.
  EXPECT_TRUE(race.world.log().contains("Last player"));
  EXPECT_FALSE(race.playerShip->activeSelf());
  EXPECT_TRUE(race.gm->isGameOver);
  EXPECT_TRUE(race.active("UI/scoreBoard"));
  EXPECT_FALSE(race.gm->raceControls->enabled());
  race.runGameSeconds(3.5f);
  EXPECT_NE(race.world.time().timeScale(), 0) << "the race runs on to fill the scoreboard";
  EXPECT_TRUE(race.active("UI/scoreBoard/buttons")) << "a way out";
  race.runGameSeconds(1.1f);
  EXPECT_EQ(race.order->playerRow(), -1) << "an eliminated player takes no place in the standings";
}

TEST_F(Elimination, PlayerLastOfALaterPassIsEliminated) {
  for (int who : {-1, 0, 1, 2, 3}) cross(who);
  race.runGameSeconds(10.1f);
  // One AI ship went in the first pass, so four racers remain and the fourth crossing closes this
  // one.
  for (int who : {0, 1, 2, -1}) cross(who);
  EXPECT_TRUE(race.world.log().contains("des player"));
  EXPECT_FALSE(race.playerShip->activeSelf());
  EXPECT_TRUE(race.gm->isGameOver);
  race.runGameSeconds(3.5f);
  EXPECT_TRUE(race.active("UI/scoreBoard/buttons"));
}

// Knocked out after the first lap, the player's board fills as the others finish: their names
// and times from the top, the player's name as out at the bottom, and the AI ship knocked out
// at the end of the second lap just above it.
TEST_F(Elimination, AKnockedOutPlayerSeesTheFinishersAndItselfOut) {
  for (int who : {0, 1, 2, 3, -1}) cross(who);
  ASSERT_TRUE(race.gm->playerEliminated);
  race.runGameSeconds(10.1f);
  // The second pass runs among the four AI ships alone; racer 3 is the last through and joins the
  // player among those out.
  for (int who : {0, 1, 2, 3}) cross(who);
  ASSERT_FALSE(race.aiShips[3]->activeSelf());
  race.aiPilot(1).SetFinalTime(70);
  race.aiPilot(0).SetFinalTime(72.5f);
  race.aiPilot(2).SetFinalTime(80);
  race.runGameSeconds(1.2f);
  const auto& o = *race.order;
  // Finishers are sorted by time, so AI 1 with 70 s leads AI 0 with 72.5 s. Those out fill up from
  // the bottom in the order they went: the player from lap one is last, AI 3 from lap two is above
  // it.
  const std::string rows[5][2] = {{o.randomNames[1], "01:10.000"},
                                  {o.randomNames[0], "01:12.500"},
                                  {o.randomNames[2], "01:20.000"},
                                  {o.randomNames[3], "Out"},
                                  {"Pilot", "Out"}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(o.textRanks[i]->text, rows[i][0]) << "row " << i;
    EXPECT_EQ(o.time[i]->text, rows[i][1]) << "row " << i;
  }
  EXPECT_EQ(o.playerRow(), -1) << "out, the player still takes no place";
}

// A player knocked out in the first pass or a later one is paid no place, has nothing marked
// finished, and still hands over to the hangar.
TEST(EliminationPay, AnEliminatedPlayerCollectsNoPlaceReward) {
  const std::vector<int> orders[] = {{0, 1, 2, 3, -1}, {-1, 0, 1, 2, 3, kWait, 0, 1, 2, -1}};
  for (const auto& order : orders) {
    RaceWorld race(RaceOptions{.scene = "Venus1"});
    race.startRace();
    for (int who : order) {
      if (who == kWait)
        race.runGameSeconds(10.1f);
      else
        crossOn(race, who);
    }
    ASSERT_TRUE(race.gm->playerEliminated);
    // A starting balance of 4 that is still 4 after collecting shows that no reward was added, not
    // even a small one.
    race.world.prefs().setInt("PlayAreaDiamond", 4);
    race.runGameSeconds(1.0f);
    race.gm->PauseAlertManager(3);
    EXPECT_EQ(race.world.prefs().getInt("PlayAreaDiamond"), 4);
    EXPECT_EQ(race.world.prefs().getInt("Venus1"), 0);
    EXPECT_EQ(race.gm->getPositionCalculate(race.gm->CurrentLevel), 0);
    EXPECT_EQ(race.world.prefs().getInt("AfterRaceFinish"), 10);
  }
}

// A player who leads every pass and finishes the last lap wins: nobody takes the place, and the
// collected reward is the first place's.
TEST(EliminationPay, PlayerWhoLeadsEveryPassWinsTheRace) {
  RaceWorld race(RaceOptions{.scene = "Venus1"});
  race.startRace();
  // Pass one takes racer 3 and pass two racer 2. The player's crossing in the third pass comes
  // first and takes nobody.
  for (int who : {-1, 0, 1, 2, 3, kWait, -1, 0, 1, 2, kWait, -1}) {
    if (who == kWait)
      race.runGameSeconds(10.1f);
    else
      crossOn(race, who);
  }
  EXPECT_FALSE(race.gm->playerEliminated);
  EXPECT_TRUE(race.playerShip->activeSelf());
  // The race itself is finished through the controller, three laps completing it. AI 0 gets 500 s,
  // far behind the player, so the player holds row 0.
  race.gm->PlayerCompletedLap();
  race.gm->PlayerCompletedLap();
  race.gm->PlayerCompletedLap();
  race.aiPilot(0).SetFinalTime(500);
  race.runGameSeconds(1.1f);
  EXPECT_EQ(race.order->playerRow(), 0);
  race.gm->PauseAlertManager(3);
  EXPECT_EQ(race.world.prefs().getInt("PlayAreaDiamond"), 60) << "the first place's reward";
  EXPECT_EQ(race.gm->getPositionCalculate(race.gm->CurrentLevel), 1);
}

TEST_F(Elimination, PlayerWithoutThePointBeforeTheFinishIsNotCounted) {
  // The finish is called directly because crossOn would set the point's mark first and make the
  // crossing count.
  race.finish->onTriggerEnter(colliderOf(race, "Ship-1/PlayerSensor"));
  EXPECT_EQ(race.finish->playerCounter, 0);
  EXPECT_EQ(race.playerTracker().triggerValue, 1);
}

TEST(EliminationScenes, OtherScenesNeverEliminate) {
  RaceWorld race;
  race.startRace();
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& sensor =
        race.aiShips[static_cast<std::size_t>(i)]->transform().child(0)->gameObject();
    race.finish->onTriggerEnter(*sensor.getComponent<engine::Collider>());
  }
  // Four crossings of five racers would not close a pass in any scene, so it is the counter
  // staying at 0 that shows crossings are not counted here at all.
  EXPECT_EQ(race.finish->playerCounter, 0);
  for (auto* ai : race.aiShips) EXPECT_TRUE(ai->activeSelf());
}

}  // namespace
}  // namespace hover_race
