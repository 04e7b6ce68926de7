// The demo driver: its steering law on its own, the switch that hands the axes over and back,
// the scenario verb and condition, and the demo run's commentary.
#include "scenes/space/demo_autopilot.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/input.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/ui/text.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "race_world.hpp"
#include "scenes/scenes.hpp"
#include "scenes/space/demo_race.hpp"
#include "scenes/space/scoreboard_rows.hpp"

namespace {

using engine::Vec3;
using scenes::space::AutopilotCommand;
using scenes::space::DemoAutopilot;

// A 1000 x 400 rounded rectangle run counter-clockwise seen from above (+x, then +z): long
// straights joined by bends of radius 100.
std::vector<Vec3> stadium() {
  std::vector<Vec3> line;
  const float r = 100;
  auto arc = [&](Vec3 centre, float from) {
    for (int i = 0; i <= 16; ++i) {
      const float a = (from + 90.0f * static_cast<float>(i) / 16) * engine::kDegToRad;
      line.push_back(centre + Vec3(std::cos(a), 0, std::sin(a)) * r);
    }
  };
  for (float x = -400; x < 400; x += 20) line.push_back({x, 0, -200});
  arc({400, 0, -100}, -90);
  arc({400, 0, 100}, 0);
  for (float x = 400; x > -400; x -= 20) line.push_back({x, 0, 200});
  arc({-400, 0, 100}, 90);
  arc({-400, 0, -100}, 180);
  return line;
}

struct Pilot : ::testing::Test {
  engine::World world;
  DemoAutopilot* pilot = nullptr;
  void SetUp() override {
    world.build([&] {
      pilot = &world.createObject("pilot").addComponent<DemoAutopilot>();
      pilot->racingLine = stadium();
    });
  }
};

TEST_F(Pilot, HoldsAStraightAndOpensTheThrottleBelowCruisingSpeed) {
  const AutopilotCommand c = pilot->steer({0, 0, -200}, {1, 0, 0}, 60);
  EXPECT_NEAR(c.steer, 0, 0.02f);
  EXPECT_GT(c.thrust, 0.9f);
}

TEST_F(Pilot, SteersBackTowardTheLineFromEitherSide) {
  // Driving along +x the driver's right is -z: a ship on the +z side of the line is left of it
  // and must steer right (positive), one on the -z side steer left.
  const AutopilotCommand fromLeft = pilot->steer({-100, 0, -190}, {1, 0, 0}, 60);
  const AutopilotCommand fromRight = pilot->steer({-100, 0, -210}, {1, 0, 0}, 60);
  EXPECT_GT(fromLeft.steer, 0.1f);
  EXPECT_LT(fromRight.steer, -0.1f);
}

TEST_F(Pilot, TurnsIntoTheBendAndEasesOffForItAtSpeed) {
  // At the end of the first straight, where the line turns from +x toward +z: a turn to the
  // left (a negative turn about +y).
  const AutopilotCommand c = pilot->steer({400, 0, -200}, {1, 0, 0}, 110);
  EXPECT_LT(c.steer, -0.3f);
  EXPECT_EQ(c.thrust, 0) << "100 units of radius hold about 80 units a second";
  const AutopilotCommand slow = pilot->steer({400, 0, -200}, {1, 0, 0}, 50);
  EXPECT_GT(slow.thrust, 0.5f);
}

TEST_F(Pilot, FindsTheShipAgainAfterItJumpsFarAlongTheLine) {
  pilot->steer({-300, 0, -200}, {1, 0, 0}, 60);
  // Now on the far straight, running -x: the line ahead is to the ship's nose.
  const AutopilotCommand c = pilot->steer({0, 0, 200}, {-1, 0, 0}, 60);
  EXPECT_NEAR(c.steer, 0, 0.05f);
  EXPECT_GT(c.thrust, 0.9f);
}

TEST(AutopilotSwitch, DrivesThePlayersAxesOnlyWhileOnAndAfterGo) {
  auto world = race_test::raceWorld("Marcury");
  scenes::setAutopilot(*world, true);
  world->runSeconds(5);
  EXPECT_EQ(world->input().getAxis("Vertical"), 0) << "held on the grid before the start";
  race_test::runUntil(*world, 10,
                      [&] { return world->find("timerText")->getComponent<engine::Text>()->text == "Go!"; });
  world->runSeconds(1);
  EXPECT_GT(world->input().getAxis("Vertical"), 0.5f);
  // Switched off, the axes go back to their keys (none held: they glide back to 0 as from a
  // released key).
  scenes::setAutopilot(*world, false);
  world->runSeconds(0.5f);
  EXPECT_EQ(world->input().getAxis("Vertical"), 0);
  EXPECT_EQ(world->input().getAxis("Horizontal"), 0);
}

TEST(AutopilotVerb, ScriptsSwitchItAndReadTheScoreboard) {
  auto world = race_test::raceWorld("");
  std::ostringstream out;
  engine::scenario::Driver driver(*world, out);
  scenes::addScenarioVerbs(driver);
  EXPECT_TRUE(driver.run("autopilot on"));
  EXPECT_TRUE(scenes::autopilotOn(*world));
  EXPECT_TRUE(driver.run("autopilot off"));
  EXPECT_FALSE(scenes::autopilotOn(*world));
  EXPECT_EQ(driver.run("autopilot maybe").exitCode(), 2);
  EXPECT_EQ(driver.run("expect scoreboard").exitCode(), 2);

  EXPECT_TRUE(driver.run("scene Marcury"));
  EXPECT_TRUE(driver.run("expect scoreboard 0"));
  EXPECT_TRUE(driver.run("seconds 2"));
  // The player's own row is listed (at 0) from the first collection on.
  EXPECT_TRUE(driver.run("expect scoreboard 1"));
  EXPECT_EQ(driver.run("expect scoreboard 5").exitCode(), 1);
}

TEST(DemoRace, TellsTheCountdownEveryLapTheFinishAndTheScoreboard) {
  auto world = race_test::raceWorld("");
  std::ostringstream out;
  ASSERT_TRUE(scenes::space::runDemoRace(*world, out));
  const std::string told = out.str();
  for (const char* line : {"Hover race on Marcury (level 1), 3 laps: Demo Pilot flies Ship-1\n",
                           "Countdown: 3\n", "Countdown: 2\n", "Countdown: 1\n", "Go!\n",
                           "Lap 1 of 3: ", "Lap 2 of 3: ", "Lap 3 of 3: ", "Finish: ", "Scoreboard:\n",
                           "  1. Demo Pilot ", "  5. ", "reward 25\n", "reward 1\n",
                           "Collected: PlayAreaDiamond = 25, best place on level 1 = 1\n"}) {
    EXPECT_NE(told.find(line), std::string::npos) << line << "\nin:\n" << told;
  }
  EXPECT_EQ(told.find(scenes::space::kRowRunning), std::string::npos)
      << "every racer finished before the scoreboard was told";
  EXPECT_LT(told.find("Countdown: 3"), told.find("Lap 1 of 3"));
  EXPECT_LT(told.find("Lap 3 of 3"), told.find("Scoreboard:"));
  EXPECT_EQ(world->prefs().getInt("AfterRaceFinish"), 10);
}

// A knock-out race leaves three finishers on the board and the two knocked out below them: the
// demo tells it once the finishers are in, without waiting out the stragglers' allowance for
// racers that left.
TEST(DemoRace, AKnockOutRaceIsToldOnceTheFinishersAreIn) {
  auto world = race_test::raceWorld("", "Ship-1", 4);
  world->setSeed(4);
  std::ostringstream out;
  ASSERT_TRUE(scenes::space::runDemoRace(*world, out, {.scene = "Venus1"}));
  const std::string told = out.str();
  EXPECT_NE(told.find("  3. "), std::string::npos) << told;
  // The two knocked out fill the bottom rows, by name, as out.
  for (const char* row : {"  4. ", "  5. "}) {
    const std::size_t line = told.find(row);
    ASSERT_NE(line, std::string::npos) << told;
    const std::string text = told.substr(line, told.find('\n', line) - line);
    EXPECT_NE(text.find(" Out "), std::string::npos) << text;
    EXPECT_EQ(text.find(scenes::space::kRowRunning), std::string::npos) << text;
  }
  // The player's finish as told ("Finish: MM:SS.mmm"); the race itself has gone to "loading".
  const std::size_t at = told.find("Finish: ");
  ASSERT_NE(at, std::string::npos) << told;
  const float finish = std::stof(told.substr(at + 8, 2)) * 60 + std::stof(told.substr(at + 11, 6));
  EXPECT_LT(world->time().time() - (11.6f + finish), 30) << "told when the last finisher was in";
}

TEST(DemoRace, AnUnknownSceneIsToldAndNothingRuns) {
  auto world = race_test::raceWorld("");
  std::ostringstream out;
  EXPECT_FALSE(scenes::space::runDemoRace(*world, out, {.scene = "Pluto"}));
  EXPECT_EQ(out.str(), "No race scene \"Pluto\"\n");
}

}  // namespace

namespace {

// Left idle after "Go!", the forward push carries the ship into a wall, where the wall rule
// pins it (its velocity is set every step it touches); switched on then, the autopilot sees it
// make no way, works it off the wall and flies the race to the end. Tracks with the ship pinned
// against an inner wall and against an outer one.
TEST(AutopilotRecovery, AShipPinnedOnAWallIsFlownOffItAndFinishes) {
  for (const char* scene : {"Earth1", "Marcury"}) {
    SCOPED_TRACE(scene);
    auto world = race_test::raceWorld(scene);
    auto& game = *world->instance<hover_race::GameManager>();
    game.SkipDemo();
    world->runSeconds(20);
    const engine::Vec3 pinned = game.vehicleMovement->transform().position();
    world->runSeconds(3);
    EXPECT_LT(engine::distance(game.vehicleMovement->transform().position(), pinned), 40)
        << "idle, the ship makes little way";
    scenes::setAutopilot(*world, true);
    EXPECT_TRUE(race_test::runUntil(*world, 150, [&] { return game.isGameOver; }));
    EXPECT_EQ(game.currentLap, 3);
  }
}

}  // namespace
