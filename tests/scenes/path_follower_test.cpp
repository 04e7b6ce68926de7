// The path follower widget: arc-length queries on a closed polyline, and an object carried round
// it at a speed in physics steps. (It lives in kits/widgets; its tests sit with the scenes that
// use it until kits has a test folder of its own.)
#include "kits/widgets/path_follower.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "engine/world.hpp"

namespace {

using engine::Vec3;
using kits::widgets::ClosedPath;
using kits::widgets::PathFollower;

// A 100 x 50 rectangle in the ground plane, run x first: length 300.
std::vector<Vec3> rectangle() { return {{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}}; }

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(ClosedPath, MeasuresTheLoopWithItsClosingSegment) {
  const ClosedPath path(rectangle());
  EXPECT_FLOAT_EQ(path.length(), 300);
  struct Case {
    float distance;
    Vec3 point;
    Vec3 direction;
  };
  const Case cases[] = {
      {0, {0, 0, 0}, {1, 0, 0}},     {50, {50, 0, 0}, {1, 0, 0}}, {125, {100, 0, 25}, {0, 0, 1}},
      {275, {0, 0, 25}, {0, 0, -1}}, {300, {0, 0, 0}, {1, 0, 0}}, {-25, {0, 0, 25}, {0, 0, -1}},
      {650, {50, 0, 0}, {1, 0, 0}},  // two loops on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    expectNear(path.pointAt(c.distance), c.point);
    expectNear(path.directionAt(c.distance), c.direction);
  }
}

TEST(ClosedPath, NearestDistanceFindsThePartOfTheLoopClosestToAPoint) {
  const ClosedPath path(rectangle());
  EXPECT_NEAR(path.nearestDistance({30, 5, -4}), 30, 1e-3f);
  EXPECT_NEAR(path.nearestDistance({104, 0, 10}), 110, 1e-3f);
  EXPECT_NEAR(path.nearestDistance({-3, 0, 40}), 260, 1e-3f);
}

TEST(ClosedPath, DropsRepeatedCornersAndStaysUsableWhenDegenerate) {
  const ClosedPath path({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(path.corners().size(), 2u);
  EXPECT_FLOAT_EQ(path.length(), 20);

  const ClosedPath single({{4, 5, 6}, {4, 5, 6}});
  EXPECT_TRUE(single.empty());
  expectNear(single.pointAt(12), {4, 5, 6});
  expectNear(single.directionAt(12), {0, 0, 0});
  EXPECT_TRUE(ClosedPath(std::vector<Vec3>{}).empty());
}

// A walk that passes its last segment as a hint gets the very answers of a fresh search, from
// any hint: behind, ahead, far behind, out of range or none; across the loop's end; on corners
// so close that their distances round to the same float.
TEST(ClosedPath, AHintedSearchAnswersAsAFreshOne) {
  std::vector<Vec3> corners;
  for (int i = 0; i < 40; ++i)
    corners.push_back({static_cast<float>(i * i % 17) * 9, 0, 2000.0f * static_cast<float>(i % 2)});
  corners.push_back({1e-4f, 0, 2000});  // two corners 1e-4 apart far from the start
  const ClosedPath path(corners);
  const std::size_t n = path.corners().size();
  auto bits = [](const Vec3& v) {
    return std::array{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                      std::bit_cast<std::uint32_t>(v.z)};
  };
  int compared = 0;
  for (float d = -150; d < path.length() * 2; d += path.length() / 997) {
    const float wrapped = engine::repeat(d, path.length());
    for (std::size_t hint : {std::size_t{0}, n / 2, n - 1, n, n + 7, ClosedPath::kNoSegment,
                             path.segmentAt(wrapped) > 0 ? path.segmentAt(wrapped) - 1 : 0}) {
      ASSERT_EQ(path.segmentAt(wrapped, hint), path.segmentAt(wrapped)) << d << " from " << hint;
      std::size_t walked = hint;
      ASSERT_EQ(bits(path.pointAt(d, &walked)), bits(path.pointAt(d))) << d << " from " << hint;
      EXPECT_EQ(walked, path.segmentAt(wrapped));
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
}

struct FollowerWorld : ::testing::Test {
  engine::World world;
  PathFollower* made = nullptr;
  // Scene fields are set before the component is created, as a scene builder does.
  void make(float speed, float start, float acceleration = 0) {
    world.build([&] {
      made = &world.createObject("ship").addComponent<PathFollower>();
      made->points = rectangle();
      made->speed = speed;
      made->startDistance = start;
      made->acceleration = acceleration;
    });
  }
  void steps(int count) {
    // One physics step per frame: a frame time of exactly the fixed step.
    world.setFrameTime(world.time().fixedDeltaTime());
    world.runFrames(count);
  }
  Vec3 position() const { return made->transform().position(); }
};

TEST_F(FollowerWorld, IsPlacedAtItsStartDistanceFacingAlongThePath) {
  make(10, 110);
  expectNear(position(), {100, 0, 10});
  expectNear(made->transform().forward(), {0, 0, 1});
  EXPECT_FLOAT_EQ(made->travelled(), 0);
}

TEST_F(FollowerWorld, CoversSpeedTimesGameTimeAndWrapsRoundTheLoop) {
  make(50, 0);
  steps(50);  // one second
  EXPECT_NEAR(made->travelled(), 50, 1e-3f);
  expectNear(position(), {50, 0, 0}, 1e-2f);
  steps(300);  // six more seconds: 350 in all, 50 past the start
  EXPECT_NEAR(made->travelled(), 350, 1e-2f);
  EXPECT_NEAR(made->distance(), 50, 1e-2f);
  expectNear(position(), {50, 0, 0}, 2e-2f);
}

TEST_F(FollowerWorld, TurnsIntoTheNextSideBeforeReachingTheCorner) {
  make(10, 99);  // one unit before the corner, with the nose aimed 3 units ahead
  const Vec3 nose = made->transform().forward();
  EXPECT_GT(nose.z, 0.5f);
  EXPECT_GT(nose.x, 0.2f);
}

TEST_F(FollowerWorld, StandsStillWhilePausedAndAtTimeScaleZero) {
  make(20, 0);
  made->Pause();
  steps(25);
  EXPECT_FLOAT_EQ(made->travelled(), 0);
  made->Play();
  world.time().setTimeScale(0);
  steps(25);
  EXPECT_FLOAT_EQ(made->travelled(), 0);
  world.time().setTimeScale(1);
  steps(25);
  EXPECT_NEAR(made->travelled(), 10, 1e-3f);
}

TEST_F(FollowerWorld, AccelerationRampsUpToTheCruisingSpeed) {
  make(20, 0, 10);  // 2 s to full speed
  steps(50);
  EXPECT_NEAR(made->currentSpeed(), 10, 1e-3f);
  EXPECT_NEAR(made->travelled(), 5, 0.15f);
  steps(100);
  EXPECT_NEAR(made->currentSpeed(), 20, 1e-3f);
  EXPECT_NEAR(made->travelled(), 20 + 20, 0.3f);  // 20 in the ramp, then 20 per second
}

TEST_F(FollowerWorld, NewPointsKeepTheDistanceAlongTheLoop) {
  make(10, 40);
  made->setPoints({{0, 0, 0}, {0, 0, 200}, {10, 0, 200}, {10, 0, 0}});
  expectNear(position(), {0, 0, 40});
  expectNear(made->transform().forward(), {0, 0, 1});
}

TEST_F(FollowerWorld, OperationsAreCallableByName) {
  make(10, 0);
  EXPECT_TRUE(made->call("Pause"));
  EXPECT_FALSE(made->playing);
  EXPECT_TRUE(made->call("Play"));
  EXPECT_TRUE(made->playing);
}

}  // namespace
