// The AI pilots: the hover, the lap clock and the progress reports.
#include "hover_race/ai/ai_controller.hpp"

#include <gtest/gtest.h>

#include "engine/math.hpp"
#include "engine/render/particle_system.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/race_time.hpp"
#include "hover_race/race_order/ship.hpp"
#include "tests/hover_race/race_world.hpp"

namespace hover_race {
namespace {

using testing::RaceOptions;
using testing::RaceWorld;

// The ship is put 3 units up at z 0, and six seconds give the hover time to settle within 0.3 of
// hoverHeight. The z check needs that whole run, since a slow forward drift would not show after a
// frame or two.
TEST(AiController, HoversAtItsHeightWithoutMovingForward) {
  RaceWorld race(RaceOptions{.aiShips = 1, .dynamicAi = true});
  race.aiShips[0]->transform().setPosition({10, 3, 0});
  race.runGameSeconds(6);
  AiController& pilot = race.aiPilot(0);
  EXPECT_TRUE(pilot.isOnGround);
  EXPECT_NEAR(pilot.height, pilot.hoverHeight, 0.3f);
  EXPECT_NEAR(race.aiShips[0]->transform().position().z, 0, 0.05f)
      << "the path follower moves it, not the pilot";
}

TEST(AiController, ClockRunsFromTheSignalUntilTheLastLap) {
  RaceWorld race(RaceOptions{.laps = 2});
  AiController& pilot = race.aiPilot(0);
  race.go();
  // The two runs straddle the 0.6 s start delay: at 0.5 s the clock is idle and lapTimes is still
  // empty, at 0.7 s it runs and the list has one slot per lap. rank gets one slot more than there
  // are laps.
  race.runGameSeconds(0.5f);
  EXPECT_FALSE(pilot.isActiveGame);
  EXPECT_TRUE(pilot.lapTimes.empty());
  race.runGameSeconds(0.2f);
  EXPECT_TRUE(pilot.isActiveGame);
  ASSERT_EQ(pilot.lapTimes.size(), 2u);
  ASSERT_EQ(pilot.rank.size(), 3u);
  race.runGameSeconds(1);
  // 0.5 + 0.2 + 1 = 1.7 s have passed since the signal, and 1.7 - 0.6 leaves 1.1.
  EXPECT_NEAR(pilot.lapTimes[0], 1.1f, 0.05f) << "counted from 0.6 s after Go!";
  EXPECT_EQ(pilot.lapTimeString, ConvertTimeToString(pilot.lapTimes[0]));
  // Moving the tracker by hand stands in for crossing the line. The second lap is timed from zero,
  // so half a second later its slot holds 0.5 and not 1.6.
  race.aiTracker(0).currentLap = 1;
  race.runGameSeconds(0.5f);
  EXPECT_NEAR(pilot.lapTimes[1], 0.5f, 0.05f);
  race.aiTracker(0).currentLap = 2;
  race.world.runFrame();
  EXPECT_TRUE(pilot.GameOver);
  EXPECT_TRUE(pilot.isActiveGame) << "the clock stops; the finish is still to be crossed";
}

TEST(AiController, ReportsItsProgressUnderItsObjectName) {
  RaceWorld race(RaceOptions{.aiShips = 2});
  race.startRace();
  // Ship names count from one, so index 1 reports as Enemy2. Its waypoint is set by hand to give
  // the sum a known value.
  race.aiTracker(1).currentWayPoint = 2;
  race.runGameSeconds(1.05f);
  const auto& positions = race.order->playersPosition;
  auto reported = std::find_if(positions.begin(), positions.end(),
                               [](const RacerProgress& p) { return p.name == "Enemy2"; });
  ASSERT_NE(reported, positions.end());
  EXPECT_EQ(reported->sum, 2);
  EXPECT_EQ(race.aiPilot(1).rank[0], 2);
}

TEST(AiController, ThrustersAreSetToLoop) {
  RaceWorld race(RaceOptions{.aiShips = 1});
  engine::GameObject& left = race.world.createObject("ThrusterL", race.aiShips[0]);
  auto& flame = left.addComponent<engine::ParticleSystem>();
  flame.loop = false;
  // loop is switched off before the pilot gets the flame, so a true value after one frame can only
  // come from the pilot.
  race.aiPilot(0).engineThrusterL = engine::Ref<engine::ParticleSystem>(flame);
  race.world.runFrame();
  EXPECT_TRUE(flame.loop);
}

}  // namespace
}  // namespace hover_race
