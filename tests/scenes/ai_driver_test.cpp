// How the AI ships race: the pace drawn per race from the seed, the catch-up bounds, passing a
// slower ship in a free lane (or following it), and a difficulty that rises from the first
// planet to "Jupiter1".
#include "hover_race/ai/ai_driver.hpp"

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "kits/widgets/path_follower.hpp"
#include "race_world.hpp"
#include "scenes/space/race_levels.hpp"
#include "scenes/space/sweep.hpp"

namespace {

using hover_race::AiDriver;
using hover_race::catchUpFactor;
using hover_race::drawnPace;

TEST(AiPace, TheDrawSpansThePaceGivenOrTaken) {
  EXPECT_FLOAT_EQ(drawnPace(90, 0.07f, 0), 90 * 0.93f);
  EXPECT_FLOAT_EQ(drawnPace(90, 0.07f, 0.5f), 90);
  EXPECT_FLOAT_EQ(drawnPace(90, 0.07f, 1), 90 * 1.07f);
}

TEST(AiPace, CatchUpEasesOffAheadAndPushesBehindWithinBounds) {
  struct Case {
    float gap, factor;
  };
  // Dead zone 40, full effect 160 further, ease 6 %, push 5 %.
  for (const Case& c : {Case{0, 1}, Case{40, 1}, Case{-40, 1}, Case{120, 0.97f}, Case{200, 0.94f},
                        Case{5000, 0.94f}, Case{-120, 1.025f}, Case{-200, 1.05f}, Case{-5000, 1.05f}}) {
    EXPECT_NEAR(catchUpFactor(c.gap, 40, 160, 0.06f, 0.05f), c.factor, 1e-5f) << "gap " << c.gap;
  }
}

TEST(AiPace, EachRaceDrawsItsOwnPaceAndOneSeedTheSame) {
  auto pacesOf = [](std::uint64_t seed) {
    auto world = race_test::raceWorld("Marcury", "Ship-1", seed);
    world->setSeed(seed);
    world->loadSceneNow("Marcury");
    world->runFrame();
    std::vector<float> paces;
    for (AiDriver* d : world->findObjectsOfType<AiDriver>()) {
      EXPECT_GE(d->racePace, d->pace * (1 - d->paceSpread) - 1e-3f);
      EXPECT_LE(d->racePace, d->pace * (1 + d->paceSpread) + 1e-3f);
      paces.push_back(d->racePace);
    }
    return paces;
  };
  const auto first = pacesOf(5);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(pacesOf(5), first);
  EXPECT_NE(pacesOf(6), first);
}

// Two AI ships on a long straight loop: a faster one 15 units behind a slower one in its lane.
struct Traffic : ::testing::Test {
  engine::World world;
  AiDriver* fast = nullptr;
  AiDriver* slow = nullptr;
  AiDriver& ship(const char* name, float start, float pace) {
    engine::GameObject& o = world.createObject(name);
    auto& follower = o.addComponent<kits::widgets::PathFollower>();
    follower.points = {{0, 0, 0}, {2000, 0, 0}, {2000, 0, 100}, {0, 0, 100}};
    follower.startDistance = start;
    auto& driver = o.addComponent<AiDriver>();
    driver.follower = engine::Ref(&follower);
    driver.pace = pace;
    driver.paceSpread = 0;
    driver.lane = 0;
    return driver;
  }
  void build(std::vector<float> lanes) {
    world.build([&] {
      fast = &ship("fast", 0, 60);
      slow = &ship("slow", 15, 30);
      for (AiDriver* d : {fast, slow}) {
        d->lanes = lanes;
        d->rivals = {engine::Ref(fast), engine::Ref(slow)};
      }
    });
    world.runFrame();
  }
};

TEST_F(Traffic, AFasterShipPassesInAFreeLane) {
  build({-5, 0, 5});
  world.runSeconds(0.2f);
  EXPECT_NE(fast->targetLane, 0);
  EXPECT_FLOAT_EQ(fast->targetSpeed, 60) << "passing keeps its pace";
  world.runSeconds(3);
  EXPECT_GT(fast->progress(), slow->progress()) << "past it";
  EXPECT_NEAR(std::abs(fast->transform().position().z - slow->transform().position().z), 5, 0.01f)
      << "a lane apart, across the track";
}

TEST_F(Traffic, WithNoFreeLaneItFollows) {
  build({0});
  world.runSeconds(0.5f);
  EXPECT_EQ(fast->targetLane, 0);
  EXPECT_NEAR(fast->targetSpeed, slow->speed(), 1e-3f);
  world.runSeconds(3);
  EXPECT_LT(fast->progress(), slow->progress()) << "still behind";
}

// The difficulty rises across the ten levels: the demo autopilot, the same pilot every race,
// wins most races on the first planet and few on "Jupiter1".
TEST(AiDifficulty, FirstPlacesFallFromTheFirstPlanetToJupiter1) {
  auto wins = [](const char* scene) {
    int first = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      const auto race = scenes::space::runSweepRace(scene, seed, "Ship-1");
      EXPECT_EQ(race.outcome, scenes::space::SweepOutcome::Finished) << scene << " seed " << seed;
      first += race.place == 1;
    }
    return first;
  };
  const int easy = wins("Marcury");
  const int hard = wins("Jupiter1");
  EXPECT_GE(easy, 6);
  EXPECT_LE(hard, 4);
  EXPECT_LT(hard, easy);
  for (const auto& level : scenes::space::raceLevels())
    for (int i = 1; i < 4; ++i) EXPECT_LT(aiPace(level, i - 1), aiPace(level, i)) << level.scene;
  EXPECT_LT(scenes::space::raceLevels().front().aiPace, scenes::space::raceLevels().back().aiPace);
}

}  // namespace
