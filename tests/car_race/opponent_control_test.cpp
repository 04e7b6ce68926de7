// The opponents' driver in a tiny world: a flat ground, the race manager with a straight path,
// and one opponent car (no wheels: the driver's inputs and state are what is tested), plus the
// career level where the opponents drive on their wheels.
#include "car_race/opponents/opponent_control.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "car_race/opponents/enemy_manager.hpp"
#include "core/layers.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world.hpp"
#include "kits/racing/bike_controller.hpp"
#include "kits/racing/brake_zone.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/rank_manager.hpp"

namespace {

namespace kit = kits::racing;
using car_race::AiDifficulty;
using car_race::CatchUp;
using car_race::OpponentControl;
using engine::Vec3;

struct Track {
  engine::World world;
  kit::RaceManager* race = nullptr;
  OpponentControl* ai = nullptr;
  kit::CarController* car = nullptr;
  engine::GameObject* opponent = nullptr;

  kit::BikeController* bike = nullptr;

  explicit Track(bool onBike = false) {
    core::layers::applyCollisionMatrix(world);
    engine::GameObject& ground = world.createObject("ground");
    ground.setLayer(core::layers::Ground);
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {4000, 1, 4000}});
    engine::GameObject& kitObject = world.createObject("RaceManager");
    race = &kitObject.addComponent<kit::RaceManager>();
    race->loadRaceSettings = false;
    race->autoStartRace = false;
    auto& ranks = kitObject.addComponent<kit::RankManager>();
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& node = world.createObject("node");
      node.transform().setPosition({0, 0, 100.0f * static_cast<float>(i + 1)});
      race->pathNodes.emplace_back(&node);
    }
    opponent = &world.createObject("Opponent");
    opponent->setTag("Opponent");
    opponent->setLayer(core::layers::Vehicle);
    opponent->transform().setPosition({0, 1, 0});
    opponent->addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = onBike ? 250.0f : 1500.0f});
    opponent->addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.9f, 1.1f, 4.2f}});
    ranks.addRacer(opponent->addComponent<kit::RacerStatistics>());
    if (onBike)
      bike = &opponent->addComponent<kit::BikeController>();
    else
      car = &opponent->addComponent<kit::CarController>();
    auto& enemy = opponent->addComponent<car_race::EnemyManager>();
    engine::GameObject& com = world.createObject("com", opponent);
    // At the nose, inside the car's own box: rays that start inside a collider do not see it.
    com.transform().setLocalPosition({0, 0, 1.8f});
    enemy.com = engine::Ref<engine::GameObject>(&com);
    ai = &opponent->addComponent<OpponentControl>();
    world.runFrames(2);
  }

  engine::GameObject& box(Vec3 at, Vec3 size, int layer = core::layers::Wall) {
    engine::GameObject& b = world.createObject("box");
    b.setLayer(layer);
    b.transform().setPosition(at);
    b.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = size});
    world.physics().syncTransforms();
    return b;
  }
};

TEST(OpponentControl, DifficultyTableSetsSensitivitiesWanderAndNitroChance) {
  struct Row {
    AiDifficulty difficulty;
    float sensitivity, wanderLo, wanderHi, nitroLo, nitroHi;
  };
  for (const Row& row : {Row{AiDifficulty::Easy, 0.5f, 0.5f, 0.75f, 0, 0.25f},
                         Row{AiDifficulty::Meduim, 6, 0, 0, 3, 6}, Row{AiDifficulty::Hard, 8, 0, 0, 4, 7}}) {
    Track t;
    t.ai->SetDifficulty(row.difficulty);
    EXPECT_EQ(t.ai->difficulty, row.difficulty);
    EXPECT_EQ(t.ai->accelerationSensitivity, row.sensitivity);
    EXPECT_EQ(t.ai->brakeSensitivity, row.sensitivity);
    EXPECT_GE(t.ai->accelerationWander, row.wanderLo);
    EXPECT_LE(t.ai->accelerationWander, row.wanderHi);
    EXPECT_GE(t.ai->nitroProbability, row.nitroLo);
    EXPECT_LE(t.ai->nitroProbability, row.nitroHi);
  }
  Track t;
  t.ai->accelerationSensitivity = 42;
  t.ai->SetDifficulty(AiDifficulty::Custom);
  EXPECT_EQ(t.ai->accelerationSensitivity, 42);
  EXPECT_EQ(t.ai->difficulty, AiDifficulty::Meduim);
}

TEST(OpponentControl, CatchUpPushesTheCarsBehindALeadingPlayer) {
  // Rows: player's rank; columns: the opponent's rank 1..6.
  const CatchUp P = CatchUp::Push, H = CatchUp::Hold, N = CatchUp::Normal;
  const CatchUp table[6][6] = {{P, P, P, P, P, P}, {H, H, P, P, P, H}, {H, H, H, P, P, H},
                               {H, H, H, H, P, H}, {N, N, N, N, N, N}, {N, N, N, N, N, N}};
  for (int p = 1; p <= 6; ++p)
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(car_race::catchUpRule(p, r), table[p - 1][r - 1]) << p << " " << r;
}

TEST(OpponentControl, SevenRaysSeeWallsAheadAndToTheSidesAndRacersSteerItAway) {
  Track t;
  t.ai->sense();
  EXPECT_FALSE(t.ai->somethingFront || t.ai->somethingLeft || t.ai->somethingRight);
  // A wall 10 m ahead: the forward rays (18 m).
  engine::GameObject& wall = t.box({0, 1, 13}, {20, 3, 1});
  t.ai->sense();
  EXPECT_TRUE(t.ai->somethingFront);
  EXPECT_FALSE(t.ai->frontSide_Player_Detect);
  EXPECT_EQ(t.ai->avoidanceSteer, 0);
  wall.setActive(false);
  // A racer close on the right, at the side ray (2.5 m), steers left; a plain wall on the left
  // only counts as something there.
  engine::GameObject& rival = t.box({2.2f, 1, 1.8f}, {1, 1, 1}, core::layers::Vehicle);
  rival.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 1000, .isKinematic = true});
  rival.addComponent<kit::RacerStatistics>();
  t.box({-2.2f, 1, 1.8f}, {1, 1, 1});
  t.world.runFrames(1);
  t.ai->sense();
  EXPECT_TRUE(t.ai->somethingRight);
  EXPECT_TRUE(t.ai->somethingLeft);
  EXPECT_FALSE(t.ai->somethingFront);
  EXPECT_FLOAT_EQ(t.ai->avoidanceSteer, -0.5f * t.ai->avoidanceSensitivity);
}

TEST(OpponentControl, AnOpponentAheadStartsAnOvertakeThatEndsAfterFiveSeconds) {
  Track t;
  engine::GameObject& rival = t.box({0.5f, 1, 12}, {1.9f, 1.1f, 4.2f}, core::layers::Vehicle);
  rival.setTag("Opponent");
  rival.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 1000, .isKinematic = true});
  rival.addComponent<kit::RacerStatistics>();
  t.world.runFrames(2);
  EXPECT_TRUE(t.ai->overtakeNow);
  EXPECT_EQ(t.ai->aiState, car_race::AiState::Overtaking);
  EXPECT_TRUE(t.ai->frontSide_Player_Detect);
  // The target on the right: the car aims to its left.
  EXPECT_FLOAT_EQ(t.ai->avoidOffset, -t.ai->overtakeStrength);
  // Close ahead all along, the overtake still ends after 5 s (and the sensors start another).
  t.world.runSeconds(5.05f);
  EXPECT_LT(t.ai->overtakeCounter, 0.2f);
}

TEST(OpponentControl, GoesStraightForEightSecondsFromTheStart) {
  Track t;
  t.race->StartCountdown(0);
  t.world.runSeconds(3.1f);  // "3", "2", "1", "GO!"
  ASSERT_TRUE(t.race->raceStarted);
  t.opponent->transform().setEulerAngles({0, 60, 0});
  t.world.runSeconds(7.8f);
  EXPECT_FALSE(t.ai->goAi);
  EXPECT_EQ(t.car->steerInput, 0);
  t.world.runSeconds(0.3f);
  EXPECT_TRUE(t.ai->goAi);
  EXPECT_GT(std::abs(t.ai->newSteer), 0.3f);
}

TEST(OpponentControl, BlockedByAWallItReversesAfterThreeSecondsAndRespawnsAfterTen) {
  Track t;
  t.race->StartCountdown(0);
  t.world.runSeconds(3.1f);
  t.opponent->getComponent<engine::Rigidbody>()->setIsKinematic(true);  // pinned against the wall
  t.box({0, 1, 5}, {20, 3, 1});
  t.world.runSeconds(2.9f);
  EXPECT_FALSE(t.ai->reverse);
  t.world.runSeconds(0.2f);
  EXPECT_TRUE(t.ai->reverse);
  t.world.runFrames(2);
  EXPECT_EQ(t.car->motorInput, -1);
  t.world.runSeconds(3);
  // Reversing lasts 3 s; still stuck with the wall ahead, the next one starts.
  EXPECT_LT(t.ai->reverseTimer, 0.5f);
  t.world.runSeconds(3.7f);
  EXPECT_GT(t.ai->stuckTimer, 9.5f);
  t.world.runSeconds(0.4f);
  EXPECT_LT(t.ai->stuckTimer, 1);
  // Put back at the last passed node (none yet: the last node), facing the next.
  EXPECT_NEAR(t.opponent->transform().position().z, 400, 1);
}

TEST(OpponentControl, NitroTriggersFireByDifficulty) {
  for (const AiDifficulty d : {AiDifficulty::Easy, AiDifficulty::Meduim, AiDifficulty::Hard}) {
    Track t;
    t.ai->SetDifficulty(d);
    engine::GameObject& trigger = t.world.createObject("nitro");
    trigger.setTag("NitroTrigger");
    auto& collider = trigger.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 1, 1}});
    collider.setIsTrigger(true);
    int fired = 0;
    for (int i = 0; i < 200; ++i) {
      t.car->usingNitro = false;
      t.ai->onTriggerEnter(collider);
      fired += t.car->usingNitro ? 1 : 0;
    }
    if (d == AiDifficulty::Easy) {
      EXPECT_LT(fired, 200 / 4 + 20);
    } else {
      EXPECT_EQ(fired, 200);
    }
  }
}

TEST(OpponentControl, ABrakeZoneCapsTheSpeedWantedToItsTarget) {
  Track t;
  engine::GameObject& zone = t.world.createObject("zone");
  auto& brake = zone.addComponent<kit::BrakeZone>();
  brake.targetSpeed = 70;
  auto& collider = zone.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 1, 1}});
  t.ai->onTriggerStay(collider);
  t.world.runFrames(2);
  EXPECT_TRUE(t.ai->brakezone);
  EXPECT_EQ(t.ai->topSpeed, 70);
  t.ai->onTriggerExit(collider);
  t.world.runFrames(2);
  EXPECT_EQ(t.ai->topSpeed, t.car->topSpeed);
}

// On a motorbike the driver works the bike's throttle and brake: full brake while reversing, the
// bike's own speed as is.
TEST(OpponentControl, OnABikeItDrivesTheBikesThrottleAndBrake) {
  Track t(true);
  t.race->StartCountdown(0);
  t.world.runSeconds(5);
  EXPECT_GT(t.bike->motorInput, 0.5f);
  EXPECT_EQ(t.bike->brakeInput, 0);
  EXPECT_GT(t.bike->speed, 5);
  EXPECT_FLOAT_EQ(t.ai->currentSpeed, t.bike->speed);
  t.ai->startReverse();
  t.world.runFrames(2);
  EXPECT_EQ(t.bike->motorInput, 0);
  EXPECT_EQ(t.bike->brakeInput, 1);
  // Its nitro burst runs only when it is not already boosting, for the burst's length.
  t.ai->nitroStarting = false;
  t.bike->usingNitro = false;
  t.ai->nitroBurst(1);
  EXPECT_TRUE(t.bike->usingNitro);
  t.world.runSeconds(1.1f);
  EXPECT_FALSE(t.bike->usingNitro);
}

}  // namespace
