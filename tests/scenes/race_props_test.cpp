// Where the props of each level stand, and the aliens' missile launchers.
#include "scenes/space/race_props.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/world.hpp"
#include "hover_race/combat/enemy_alien.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "race_world.hpp"
#include "scenes/space/alien_missile_launcher.hpp"
#include "scenes/space/race_levels.hpp"
#include "scenes/space/race_templates.hpp"
#include "scenes/space/race_track.hpp"

namespace {

using scenes::space::PropKind;
using scenes::space::PropPlacement;

TEST(PropPlan, EveryLevelGetsItsPropsAwayFromTheStartAndInTheirStrips) {
  const scenes::space::TrackDimensions dims;
  const auto plan = scenes::space::planTrack(2000, dims);
  const float aiInner = plan.aiLanes[3], aiOuter = plan.aiLanes[4];
  const float shipHalfWidth = 1.2f;
  for (const auto& level : scenes::space::raceLevels()) {
    SCOPED_TRACE(level.scene);
    const scenes::space::CentreLine line(level.shape, 4);
    const auto props = scenes::space::planProps(line.length(), level, dims);
    std::map<PropKind, int> counts;
    float last = -1;
    for (const PropPlacement& p : props) {
      ++counts[p.kind];
      EXPECT_GE(p.along, scenes::space::kStartAreaAhead);
      EXPECT_LE(p.along, line.length() - scenes::space::kStartAreaBehind);
      EXPECT_GT(p.along, last) << "one prop a slot, in lap order";
      last = p.along;
      const float across = std::abs(p.across);
      EXPECT_LT(across, dims.halfWidth) << "inside the walls";
      switch (p.kind) {
        case PropKind::Crystal:  // on the racing line
          EXPECT_LE(across, 3);
          break;
        case PropKind::Alien:  // over the lanes, where a missile from the racing line can reach it
          EXPECT_GE(across, scenes::space::kAlienAcrossMin);
          EXPECT_LE(across, scenes::space::kAlienAcrossMax);
          break;
        case PropKind::Block:
        case PropKind::TurningObstacle:
        case PropKind::Rock:  // by the walls, clear of the outer AI lane
          EXPECT_GT(across - 1.2f, aiOuter + shipHalfWidth);
          break;
        case PropKind::SlowPad:  // off the middle, where the autopilot drives
          EXPECT_GT(across - 3, 3.0f);
          break;
        default:
          break;
      }
      if (p.kind == PropKind::Block) {
        EXPECT_GT(across, aiInner);
      }
    }
    EXPECT_EQ(counts[PropKind::Crystal], level.crystals);
    EXPECT_EQ(counts[PropKind::Diamond], level.diamonds);
    EXPECT_EQ(counts[PropKind::Alien], level.aliens);
    EXPECT_EQ(counts[PropKind::Block], level.blocks);
    EXPECT_EQ(counts[PropKind::Rock], level.fallingRock ? 1 : 0);
    // Content, not chance: the same plan every time the level is built.
    const auto again = scenes::space::planProps(line.length(), level, dims);
    ASSERT_EQ(again.size(), props.size());
    for (std::size_t i = 0; i < props.size(); ++i) EXPECT_EQ(again[i].along, props[i].along);
  }
}

// An alien on its own with a launcher, and a target ship some distance in front of it.
struct Launcher : ::testing::Test {
  engine::World world;
  hover_race::EnemyAlien* alien = nullptr;
  scenes::space::AlienMissileLauncher* launcher = nullptr;
  engine::GameObject* ship = nullptr;

  void make(float distance) {
    scenes::space::registerRaceTemplates(world);
    world.build([&] {
      ship = &world.createObject("Target");
      ship->setTag("Player");
      ship->transform().setPosition({0, 0, distance});
      ship->addComponent<engine::Rigidbody>(engine::RigidbodyDef{.useGravity = false, .isKinematic = true});
      ship->addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 1.2f});
      engine::GameObject& a = world.createObject("Alien");
      a.transform().setPosition({0, 0, 0});
      alien = &a.addComponent<hover_race::EnemyAlien>();
      launcher = &a.addComponent<scenes::space::AlienMissileLauncher>();
      launcher->alien = engine::Ref(alien);
      launcher->missile = engine::Template{scenes::space::kEnemyMissileTemplate};
      launcher->period = 2;
    });
    world.runFrames(2);
    alien->player = engine::Ref(ship);
    alien->canAttack = true;  // what "Go!" does
  }
  // Runs frames, noting every missile that appears; returns how many appeared in all. (Refs, as
  // a new missile may take the memory of one already gone.)
  std::vector<engine::Ref<engine::GameObject>> seen;
  std::size_t launchedAfter(float seconds) {
    const int frames = static_cast<int>(seconds / world.frameTime());
    for (int i = 0; i < frames; ++i) {
      world.runFrame();
      for (const auto& o : world.objects())
        if (o->name() == scenes::space::kEnemyMissileTemplate &&
            std::none_of(seen.begin(), seen.end(), [&](const auto& r) { return r.get() == o.get(); }))
          seen.emplace_back(o.get());
    }
    return seen.size();
  }
};

TEST_F(Launcher, FiresAtAShipInRangeEveryPeriod) {
  make(40);
  ASSERT_EQ(launchedAfter(world.frameTime()), 1u);
  // Launched outside the alien, flying at the ship.
  engine::GameObject* shot = seen.front().get();
  auto* warhead = shot->getComponentInChildren<engine::Rigidbody>();
  ASSERT_TRUE(warhead);
  EXPECT_GT(engine::dot(warhead->velocity(), {0, 0, 1}), 60);
  EXPECT_GE(engine::distance(shot->transform().position(), {0, 0, 0}), launcher->clearance - 1e-3f);
  EXPECT_EQ(launchedAfter(1.8f), 1u) << "none more before the period is up";
  EXPECT_EQ(launchedAfter(0.4f), 2u);
  EXPECT_EQ(launchedAfter(2), 3u);
}

TEST_F(Launcher, HoldsFireOutOfRangeBeforeTheStartAndOnceDead) {
  make(100);
  EXPECT_EQ(launchedAfter(3), 0u) << "beyond range";
  ship->transform().setPosition({0, 0, 30});
  alien->canAttack = false;
  EXPECT_EQ(launchedAfter(3), 0u) << "before the start";
  alien->canAttack = true;
  alien->health = 0;
  EXPECT_EQ(launchedAfter(3), 0u) << "a dead alien";
}

}  // namespace

namespace {

// In a real race scene: the ship lined up 60 units behind an alien, on the track, shoots it down
// with the race's "Fire" button; the alien's body clears the ship as it passes under.
TEST(AliensInTheRace, AMissileFromAShipLinedUpBehindOneShootsItDown) {
  auto world = race_test::raceWorld("Marcury1");
  world->runFrame();
  engine::GameObject* alien = world->find("Alien 1");
  ASSERT_NE(alien, nullptr);
  const engine::Vec3 along = alien->transform().forward();  // the track's way, until it turns to the ship
  const engine::Vec3 at = alien->transform().position();
  auto& game = *world->instance<hover_race::GameManager>();
  game.SkipDemo();
  world->runSeconds(0.7f);
  ASSERT_TRUE(game.IsActiveGame());
  engine::GameObject& ship = game.vehicleMovement->gameObject();
  const float surface = at.y - 4.5f;
  EXPECT_GT(at.y - 2 - surface, 2.2f) << "the body clears a hovering hull";
  ship.transform().setPositionAndRotation(at - along * 60.0f + engine::Vec3(0, surface + 1.5f - at.y, 0),
                                          engine::lookRotation(along, engine::kUp));
  ship.getComponent<engine::Rigidbody>()->setVelocity(engine::kZero3);
  world->runFrame();
  engine::Ref<engine::GameObject> target(alien);
  game.Fire();
  EXPECT_TRUE(race_test::runUntil(*world, 2, [&] { return !target; })) << "shot down";
  EXPECT_EQ(world->audio().countClip("Alien Down"), 1);
}

}  // namespace
