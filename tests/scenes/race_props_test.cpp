// Where the props of each level stand, and the aliens' missile launchers.
#include "scenes/space/race_props.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/world.hpp"
#include "hover_race/enemy_alien.hpp"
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
        case PropKind::Block:
        case PropKind::TurningObstacle:
        case PropKind::Rock:
        case PropKind::Alien:  // by the walls, clear of the outer AI lane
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
