/*
 * Runs whole races in a simulated world and checks the manager's state, the racers' standings, the
 * stored preferences and the events announced. Many of the tests build a Race, run one frame so
 * that the racers stand on the grid, set their speeds with pace, and call startRacing to get
 * through the countdown. From there they step the world by seconds, or until a condition holds.
 * The recorder keeps announcements as text, so tests look for lines such as "ended:Finished".
 * Values set on the manager or in the preferences go in before the first frame.
 */
#include "kits/racing/race_manager.hpp"

#include <gtest/gtest.h>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/pref_store.hpp"
#include "kits/racing/racer_driver.hpp"
#include "kits/racing/racing_keys.hpp"
#include "race_fixture.hpp"

namespace {

using namespace racing_test;
using kit::RaceManager;
using kit::RaceState;
using kit::RaceType;

// Fields are minutes, seconds and hundredths: 61.25 s is 1 min, 1 s and 25 hundredths, "01:01:25".
// Minutes do not roll over into hours, so 3600 s gives "60:00:00".
TEST(FormatTime, MinutesSecondsHundredths) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "00:00:00"}, Case{-3, "00:00:00"}, Case{9.5f, "00:09:50"},
                        Case{61.25f, "01:01:25"}, Case{599.99f, "09:59:99"}, Case{3600, "60:00:00"}}) {
    // Negative time formats as zero, so -3 comes back from the parser as 0, hence the max on the
    // next line. The 0.011 tolerance allows for the hundredth that is lost when the text is cut to
    // two digits.
    EXPECT_EQ(RaceManager::FormatTime(c.seconds), c.text) << c.seconds;
    EXPECT_NEAR(*RaceManager::parseTime(c.text), std::max(0.0f, c.seconds), 0.011f) << c.text;
  }
  // Parsing yields an empty result for an empty text, the dashes placeholder, one-digit fields,
  // seconds above 59 and a letter among the digits.
  for (const char* bad : {"", "--:--:--", "1:2:3", "00:61:00", "00:0a:00"})
    EXPECT_FALSE(RaceManager::parseTime(bad)) << bad;
}

TEST(Countdown, StepsOneSecondApartThenTheRaceStarts) {
  Race race;
  race.world.runFrame();
  EXPECT_EQ(race.manager->raceState, RaceState::StartingGrid);
  EXPECT_EQ(race.racers().size(), 3u);
  EXPECT_TRUE(race.recorder->saw("spawned"));
  race.startRacing();
  const std::vector<std::string> steps = {"count:3", "count:2", "count:1", "count:GO!"};
  std::vector<std::string> got;
  // Keeps the lines that begin with "count:". Since "count:cleared" begins that way too, the exact
  // comparison below also fails if the text was cleared before startRacing returned.
  for (const auto& l : race.recorder->lines)
    if (l.rfind("count:", 0) == 0) got.push_back(l);
  EXPECT_EQ(got, steps);
  // A fatal check, because the loop below indexes entries 0 to 3.
  ASSERT_EQ(race.recorder->countdownAt.size(), 4u);
  for (int i = 1; i < 4; ++i)
    EXPECT_NEAR(race.recorder->countdownAt[i] - race.recorder->countdownAt[i - 1], 1.0, 0.05);
  EXPECT_TRUE(race.manager->raceStarted);
  EXPECT_TRUE(race.recorder->saw("state:Racing"));
  // "GO!" leaves the screen a second into the race.
  EXPECT_FALSE(race.recorder->saw("count:cleared"));
  race.world.runSeconds(1.1f);
  EXPECT_TRUE(race.recorder->saw("count:cleared"));
  EXPECT_EQ(race.player().gameObject().tag(), "Player");
  EXPECT_EQ(race.player().racerName, "Tester");
}

TEST(Circuit, LapsCountAtTheFinishAndThePlayerFinishCompletesTheRace) {
  Race race({.laps = 2, .opponents = 1});
  // Rewards are listed by finishing place, so the winner's is entry 0 and the test expects
  // "reward:500".
  race.manager->raceRewards = {{500, "", ""}, {100, "", ""}};
  race.world.runFrame();
  // At 20 and 10 m/s on the 200 m lap, the player ends its two laps after about 20 s, when the
  // opponent has covered about 200 m, one lap.
  race.pace({20, 10});
  race.startRacing();
  kit::RacerStatistics& p = race.player();
  // One lap of 200 m at 20 m/s: lap 2 after about 10 s.
  race.runUntil([&] { return p.lap == 2; }, 15);
  EXPECT_EQ(p.lap, 2);
  EXPECT_NEAR(p.prevLapSeconds, 10, 1.0);
  // After a single completed lap, the best lap and the previous one are the same.
  EXPECT_EQ(p.bestLapTime, p.prevLapTime);
  EXPECT_EQ(race.manager->raceState, RaceState::Racing);
  race.runUntil([&] { return p.finishedRace; }, 15);
  EXPECT_TRUE(p.finishedRace);
  EXPECT_EQ(p.finishPosition, 1);
  EXPECT_EQ(p.rank, 1);
  EXPECT_EQ(race.manager->raceState, RaceState::Complete);
  EXPECT_TRUE(race.recorder->saw("finish"));
  EXPECT_TRUE(race.recorder->saw("ended:Finished"));
  EXPECT_TRUE(race.recorder->saw("reward:500"));
  // The best lap is stored as formatted text under a key made from the track's name.
  EXPECT_EQ(race.world.prefs().getString(kit::keys::bestTimeKey("TestTrack")), p.bestLapTime);
  // The slower racer is still running and ranks behind.
  EXPECT_FALSE(race.racers()[1]->finishedRace);
  EXPECT_EQ(race.racers()[1]->rank, 2);
}

// A car out of the race (finished, or knocked out) stops where it is; a car still racing that
// meets it passes through, or one stopped on the racing line would hold the others up for good.
// A ball dropped on each racer stands for the car that meets it.
TEST(Circuit, ACarOutOfTheRaceNoLongerHoldsUpTheCarsStillRacing) {
  Race race({.type = RaceType::LapKnockout, .laps = 2, .opponents = 2});
  race.world.runFrame();
  // The leader completes lap 1 at about 10 s, which knocks out the 5 m/s car, then finishes at
  // about 20 s with the 10 m/s car still on the track. That gives one finished, one racing and one
  // knocked-out car for the balls.
  race.pace({20, 10, 5});
  race.startRacing();
  const auto racers = race.racers();
  race.runUntil([&] { return racers[0]->finishedRace; }, 30);
  ASSERT_TRUE(racers[0]->finishedRace);
  ASSERT_TRUE(racers[2]->knockedOut);
  ASSERT_FALSE(racers[1]->finishedRace || racers[1]->knockedOut);
  std::vector<engine::GameObject*> balls;
  for (kit::RacerStatistics* racer : racers) {
    // Holds the cars still, so that the ball stays over its car while it falls and the heights are
    // measured against a standing car.
    racer->gameObject().getComponent<kits::widgets::PathFollower>()->Pause();
    engine::GameObject& ball = race.world.createObject("ball");
    ball.transform().setPosition(racer->transform().position() + Vec3(0, 2, 0));
    ball.addComponent<engine::SphereCollider>();
    ball.addComponent<engine::Rigidbody>();
    balls.push_back(&ball);
  }
  race.world.runSeconds(1.5f);
  // Balls were added in the order of the racers, so one index picks a ball and the car beneath it.
  // A ball that is held settles about 1 above the car's origin, while one let through drops below
  // it.
  const auto heightAbove = [&](std::size_t i) {
    return balls[i]->transform().position().y - racers[i]->transform().position().y;
  };
  EXPECT_LT(heightAbove(0), -2) << "the finished car held the ball";
  EXPECT_NEAR(heightAbove(1), 1.0f, 0.1f) << "the car still racing let the ball through";
  EXPECT_LT(heightAbove(2), -2) << "the knocked-out car held the ball";
}

TEST(Circuit, CrossingTheLineWithoutDrivingTheLapCountsNothing) {
  // With a single lap to drive, one wrongly counted crossing would finish the race at once, so the
  // lap number and the finish flag both expose it.
  Race race({.laps = 1, .opponents = 0});
  race.world.runFrame();
  race.startRacing();
  kit::RacerStatistics& p = race.player();
  // Carried back over the line from the grid, the racer has passed no nodes.
  p.gameObject().getComponent<kits::widgets::PathFollower>()->Pause();
  race.manager->racerCrossedFinish(p);
  EXPECT_EQ(p.lap, 1);
  EXPECT_FALSE(p.finishedRace);
}

TEST(BestTime, OnlyABetterLapReplacesTheStoredOne) {
  Race race({.laps = 1, .opponents = 0});
  race.world.prefs().setString(kit::keys::bestTimeKey("TestTrack"), "00:05:00");
  race.world.runFrame();
  // One lap of 200 m at 20 m/s takes about 10 s, which is slower than the stored 5 s, so the
  // stored text has to survive the finish.
  race.pace({20});
  race.startRacing();
  race.runUntil([&] { return race.player().finishedRace; }, 20);
  EXPECT_EQ(race.world.prefs().getString(kit::keys::bestTimeKey("TestTrack")), "00:05:00");
}

TEST(LapKnockout, TheLastRacerGoesOutEachTimeTheLeaderCompletesALap) {
  Race race({.type = RaceType::LapKnockout, .laps = 3, .opponents = 2});
  race.world.runFrame();
  // When the leader completes lap 1 at 10 s, the others have covered about 180 m and 100 m, so the
  // third car goes out. At 20 s they would stand at 400 m and 360 m, so the second goes out.
  race.pace({20, 18, 10});
  race.startRacing();
  const auto all = race.racers();
  race.runUntil([&] { return race.player().lap == 2; }, 15);
  // One more frame after the lap number changes, so that the knock-out which follows from the lap
  // has taken effect before it is checked.
  race.world.runFrame();
  EXPECT_TRUE(all[2]->knockedOut);
  EXPECT_FALSE(all[1]->knockedOut);
  EXPECT_EQ(all[2]->rank, 3);
  // Lap 3 begins when lap 2 is complete, so the race ends here with one of its three laps still
  // undriven.
  race.runUntil([&] { return race.player().lap == 3; }, 15);
  race.world.runFrame();
  // With one racer left the player wins.
  EXPECT_TRUE(all[1]->knockedOut);
  EXPECT_TRUE(race.player().finishedRace);
  EXPECT_EQ(race.manager->raceState, RaceState::Complete);
}

TEST(Elimination, TheClockKnocksOutTheLastRacerAndThePlayerOutEndsTheRace) {
  Race race({.type = RaceType::Elimination, .laps = 5, .opponents = 2});
  race.manager->eliminationTime = 4;
  race.world.runFrame();
  // At the 4 s mark the player has covered about 32 m against 80 m and 60 m, so it is last when
  // the clock strikes. It ranks third because both opponents are still in, and the race ends
  // without waiting for them.
  race.pace({8, 20, 15});
  race.startRacing();
  race.runUntil([&] { return race.player().knockedOut; }, 6);
  EXPECT_TRUE(race.player().knockedOut);
  EXPECT_EQ(race.manager->raceState, RaceState::KnockedOut);
  EXPECT_TRUE(race.recorder->saw("fail:Knocked Out"));
  EXPECT_TRUE(race.recorder->saw("ended:Knocked Out"));
  EXPECT_EQ(race.player().rank, 3);
}

TEST(Checkpoints, TheClockRunningOutKnocksThePlayerOut) {
  Race race({.type = RaceType::Checkpoints, .laps = 1, .opponents = 0});
  // The clock starts at 3 s. After 2 s the checkpoint adds 15, leaving about 16: the next 10 s
  // leave about 6, and the 8 s after that run it out. Without the bonus the player would be out at
  // 3 s.
  race.manager->initialCheckpointTime = 3;
  race.world.runFrame();
  race.startRacing();
  race.world.runSeconds(2);
  race.manager->racerPassedCheckpoint(race.player());
  EXPECT_TRUE(race.recorder->saw("info:Checkpoint! +15 seconds"));
  EXPECT_EQ(race.player().checkpoint, 1);
  race.world.runSeconds(10);
  EXPECT_FALSE(race.player().knockedOut);
  race.world.runSeconds(8);
  EXPECT_TRUE(race.player().knockedOut);
  EXPECT_EQ(race.manager->raceState, RaceState::KnockedOut);
}

TEST(SoloRaces, PutNoOpponentsOnTheGrid) {
  for (RaceType type : {RaceType::TimeTrial, RaceType::Drift}) {
    // Three opponents are asked for, yet these two race types leave the player alone on the grid.
    Race race({.type = type, .opponents = 3});
    race.world.runFrame();
    EXPECT_EQ(race.racers().size(), 1u) << kit::raceTypeName(type);
  }
}

TEST(Pause, StopsTimeAndResumesTheStateItPaused) {
  Race race({.opponents = 0});
  race.world.runFrame();
  race.startRacing();
  race.world.runSeconds(1);
  const float total = race.player().totalSeconds;
  // PauseRace is a toggle: the first call sets the time scale to 0 and the second restores both
  // the scale and the state that was paused.
  race.manager->PauseRace();
  EXPECT_EQ(race.manager->raceState, RaceState::Paused);
  EXPECT_EQ(race.world.time().timeScale(), 0);
  // Running the world for 2 s at time scale 0 must leave the player's race time as it was.
  race.world.runSeconds(2);
  EXPECT_FLOAT_EQ(race.player().totalSeconds, total);
  race.manager->PauseRace();
  EXPECT_EQ(race.manager->raceState, RaceState::Racing);
  EXPECT_EQ(race.world.time().timeScale(), 1);
  EXPECT_TRUE(race.recorder->saw("paused"));
  EXPECT_TRUE(race.recorder->saw("resumed"));
}

TEST(Respawn, PutsTheRacerAtItsLastPassedNodeFacingTheNext) {
  Race race({.opponents = 0});
  race.world.runFrame();
  race.pace({20});
  race.startRacing();
  race.runUntil([&] { return race.player().lastPassedNode == 2; }, 10);
  kit::RacerStatistics& p = race.player();
  p.gameObject().getComponent<kits::widgets::PathFollower>()->Pause();
  // Moves the car well away from the path, so that its place afterwards can only come from the
  // respawn.
  p.gameObject().transform().setPosition({200, 0, 200});
  race.manager->RespawnRacer(p.gameObject());
  const Vec3 node = race.manager->pathNodes[2]->transform().position();
  // The car is set down 0.5 above the node, not on it.
  EXPECT_NEAR(engine::distance(p.transform().position(), node + Vec3(0, 0.5f, 0)), 0, 0.01f);
  const Vec3 next = race.manager->pathNodes[3]->transform().position();
  // A dot product above 0.99 between unit vectors means the car points within about 8 degrees of
  // the direction to the next node.
  EXPECT_GT(engine::dot(p.transform().forward(), engine::normalized(next - node)), 0.99f);
  EXPECT_EQ(p.target.get(), race.manager->pathNodes[3].get());
}

// A driver that only counts the kit's respawn calls and puts its car back through the kit.
struct CountingDriver : engine::Component, kit::RacerDriver {
  int respawns = 0;
  void SetDifficulty(kit::AiDifficulty) override {}
  void GoStarightAi() override {}
  void RespawnRacer() override {
    ++respawns;
    world().instance<RaceManager>()->RespawnRacer(gameObject());
  }
};

// The kit's too-slow check: an opponent that passes no path node for tooSlowSeconds (wedged, or
// going round in circles on the spot) is put back through its driver, again each time it stays
// stuck; one that keeps passing nodes is left alone.
TEST(Respawn, AnOpponentThatPassesNoNodeForAWhileIsPutBackThroughItsDriver) {
  Race race({.laps = 9, .opponents = 2});
  race.world.runFrame();
  // The third racer gets speed 0, so it passes no nodes, while the second keeps moving as the
  // comparison.
  race.pace({20, 20, 0});
  const auto racers = race.racers();
  auto& moving = racers[1]->gameObject().addComponent<CountingDriver>();
  auto& stopped = racers[2]->gameObject().addComponent<CountingDriver>();
  race.startRacing();
  // Checked 1 s before the limit, counted from the start. The time spent in the countdown must not
  // count, or the car would already have been put back.
  race.world.runSeconds(race.manager->tooSlowSeconds - 1);
  EXPECT_EQ(stopped.respawns, 0);
  // Now 1 s past the limit: one respawn has happened and the time since the last node has started
  // again from it, so it reads about 1 s.
  race.world.runSeconds(2);
  EXPECT_EQ(stopped.respawns, 1);
  EXPECT_NEAR(racers[2]->secondsSinceNode, 0, 1.5f);
  // A further full limit brings the second respawn, as the count restarts with each one.
  race.world.runSeconds(race.manager->tooSlowSeconds);
  EXPECT_EQ(stopped.respawns, 2);
  EXPECT_EQ(moving.respawns, 0);
  EXPECT_LT(racers[1]->secondsSinceNode, 3);
}

TEST(Respawn, APlayerFallenOffTheTrackIsPutBackAtItsLastPassedNode) {
  Race race({.opponents = 0});
  race.world.runFrame();
  race.pace({20});
  race.startRacing();
  race.runUntil([&] { return race.player().lastPassedNode == 2; }, 10);
  kit::RacerStatistics& p = race.player();
  // With the follower paused, the frames run below do not drive the car along the path, so a
  // change in its place comes from the manager's fall check.
  p.gameObject().getComponent<kits::widgets::PathFollower>()->Pause();
  const Vec3 node = race.manager->pathNodes[2]->transform().position();
  // A little below the track (a dip, a jump's landing) is left alone.
  p.gameObject().transform().setPosition(node + Vec3(0, -10, 0));
  race.world.runFrame();
  EXPECT_NEAR(p.transform().position().y, node.y - 10, 0.01f);
  // Well below it, the car has left the track and comes back at the node.
  p.gameObject().transform().setPosition(node + Vec3(0, -40, 0));
  race.world.runFrame();
  EXPECT_NEAR(engine::distance(p.transform().position(), node + Vec3(0, 0.5f, 0)), 0, 0.01f);
  EXPECT_EQ(p.target.get(), race.manager->pathNodes[3].get());
}

TEST(Settings, TheMenusPrefsOverrideTheScenesValuesWhenInRange) {
  engine::World world;
  world.prefs().setInt(kit::keys::RaceType, 5);
  world.prefs().setInt(kit::keys::RaceLaps, 4);
  world.prefs().setInt(kit::keys::AiCount, 99);  // out of range: kept
  world.prefs().setString(kit::keys::PlayerName, "Ada");
  // The preferences are written first because the manager takes them in as the component is added;
  // no frame is run before the checks.
  auto& race = world.createObject("RaceManager").addComponent<RaceManager>();
  EXPECT_EQ(race.raceType, RaceType::Elimination);
  EXPECT_EQ(race.totalLaps, 4);
  EXPECT_EQ(race.opponentCount, 3);
  EXPECT_EQ(race.playerName, "Ada");
}

}  // namespace

namespace {

using namespace racing_test;

TEST(Replay, PlaysThePlayersDriveBackThenReturnsToTheResults) {
  Race race({.laps = 1, .opponents = 0});
  race.world.runFrame();
  // At 25 m/s the 200 m lap lasts 8 s, so 4 s of replay is about half way and 9 s is past the end.
  race.pace({25});
  race.manager->StartReplay();  // nothing to replay before the race is over
  EXPECT_EQ(race.manager->raceState, kit::RaceState::StartingGrid);
  race.startRacing();
  race.runUntil([&] { return race.player().finishedRace; }, 20);
  ASSERT_EQ(race.manager->raceState, kit::RaceState::Complete);
  // Stops the follower, so that it does not move the car while the replay does.
  race.player().gameObject().getComponent<kits::widgets::PathFollower>()->Pause();
  race.manager->StartReplay();
  EXPECT_EQ(race.manager->raceState, kit::RaceState::Replay);
  race.world.runSeconds(4);
  EXPECT_GT(race.manager->replayProgress, 0.3f);
  EXPECT_LT(race.manager->replayProgress, 0.7f);
  // Half way through an 8 s lap of the square, the car is on its far side.
  EXPECT_GT(race.player().transform().position().x + race.player().transform().position().z, 40);
  race.world.runSeconds(5);
  EXPECT_EQ(race.manager->raceState, kit::RaceState::Complete);
  EXPECT_FLOAT_EQ(race.manager->replayProgress, 1);
}

}  // namespace

namespace {

using namespace racing_test;

// Alone on the track, two laps at 25 m/s finish the race whatever its type; each type adds its own.
class Finish : public ::testing::TestWithParam<kit::RaceType> {};

TEST_P(Finish, TwoLapsAloneCompleteTheRace) {
  const kit::RaceType type = GetParam();
  Race race({.type = type, .laps = 2, .opponents = 0});
  // Far longer than the 16 s the race takes, so the Checkpoints type cannot knock the racer out on
  // time.
  race.manager->initialCheckpointTime = 60;
  race.world.runFrame();
  race.pace({25});
  race.startRacing();
  race.runUntil([&] { return race.player().finishedRace; }, 30);
  EXPECT_TRUE(race.player().finishedRace) << kit::raceTypeName(type);
  EXPECT_EQ(race.manager->raceState, kit::RaceState::Complete);
  // The lap number starts at 1 and goes up at each completed lap, so it stands one above the total
  // once the race is finished.
  EXPECT_EQ(race.player().lap, 3);
  // Two laps of 200 m at 25 m/s make 400 m in 16 s.
  EXPECT_NEAR(race.player().totalSeconds, 16, 1);
  if (type == kit::RaceType::SpeedTrap) {
    // Two passes at 25 m/s (56 mph) each.
    EXPECT_NEAR(race.player().speedRecord, 112, 2);
  } else {
    EXPECT_EQ(race.player().speedRecord, 0);
  }
  if (type == kit::RaceType::TimeTrial) {
    EXPECT_TRUE(race.recorder->saw("info:New Best Lap " + race.player().bestLapTime));
  }
}

// The two knock-out types are not in the list; they have tests of their own above. The last
// argument turns the type's name into the test's suffix, so that name must be unique and hold
// nothing but letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(RaceTypes, Finish,
                         ::testing::Values(kit::RaceType::Circuit, kit::RaceType::TimeTrial,
                                           kit::RaceType::SpeedTrap, kit::RaceType::Checkpoints,
                                           kit::RaceType::Drift),
                         [](const auto& info) { return std::string(kit::raceTypeName(info.param)); });

}  // namespace
