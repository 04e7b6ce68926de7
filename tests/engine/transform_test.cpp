// Transform conventions: +x right, +y up, +z forward; Euler degrees applied about z, then x, then y.
#include "engine/transform.hpp"

#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace {

using engine::Space;
using engine::Vec3;

void expectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(Transform, EulerAnglesTurnTheAxesAsHandWorked) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
    Vec3 right;
    Vec3 up;
  };
  // Yaw 90 turns forward to the right; pitch 90 turns forward down; roll 90 turns right up.
  // (90, 90, 0): pitch first makes forward point down, then yaw leaves it down and turns right
  // to -z.  (0, 90, 90): roll makes right point up, yaw turns up-facing right into place and
  // forward to +x, so up ends at -z.
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  engine::World world;
  engine::Transform& t = world.createObject("t").transform();
  for (const Case& c : cases) {
    t.setEulerAngles(c.euler);
    expectNear(t.forward(), c.forward, "forward");
    expectNear(t.right(), c.right, "right");
    expectNear(t.up(), c.up, "up");
  }
}

TEST(Transform, EulerAnglesReadBackFrom0To360) {
  engine::World world;
  engine::Transform& t = world.createObject("t").transform();
  t.setEulerAngles({-30, -90, 370});
  expectNear(t.eulerAngles(), {330, 270, 10}, "euler");
}

TEST(Transform, ChildFollowsParentAndConvertsPoints) {
  engine::World world;
  engine::GameObject& parent = world.createObject("parent");
  engine::GameObject& child = world.createObject("child", &parent);
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {12, 0, 0}, "child's world position");
  expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1}, "inverse point");
  expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0}, "direction ignores scale");
  expectNear(parent.transform().transformVector({0, 0, 1}), {2, 0, 0}, "vector keeps scale");

  child.transform().setParent(nullptr, true);
  expectNear(child.transform().position(), {12, 0, 0}, "kept world position");
  expectNear(child.transform().lossyScale(), {2, 2, 2}, "kept world scale");
}

TEST(Transform, RotateInSelfAndWorldSpaceAndLookAt) {
  engine::World world;
  engine::Transform& t = world.createObject("t").transform();
  t.setEulerAngles({0, 0, 90});              // rolled: local up points to -x
  t.rotate(Vec3(0, 1, 0), 90, Space::Self);  // about local up
  expectNear(t.forward(), {0, 1, 0}, "self-space turn about the rolled up axis");
  t.setEulerAngles({0, 0, 90});
  t.rotate(Vec3(0, 1, 0), 90, Space::World);
  expectNear(t.forward(), {1, 0, 0}, "world-space turn about +y");

  t.setPosition({0, 0, 0});
  t.lookAt(Vec3(0, 5, 5));
  expectNear(t.forward(), glm::normalize(Vec3(0, 1, 1)), "looks at the target");
  EXPECT_NEAR(t.eulerAngles().x, 315, 1e-3f);
}

}  // namespace
