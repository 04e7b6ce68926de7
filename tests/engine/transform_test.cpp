// Transform conventions: +x right, +y up, +z forward; Euler degrees applied about z, then x, then y.
#include "engine/transform.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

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

namespace {

// The world values a grandchild reports after each kind of change up its chain, read back with
// the cache warm (read before the change) and compared with the same chain built fresh.
TEST(TransformCache, EveryChangeUpTheChainReachesACachedDescendant) {
  struct Change {
    const char* what;
    std::function<void(engine::Transform& root, engine::Transform& mid, engine::Transform& other)> apply;
  };
  const std::vector<Change> changes = {
      {"root position",
       [](auto& root, auto&, auto&) {
         root.setPosition({1, 2, 3});
       }},
      {"root rotation",
       [](auto& root, auto&, auto&) {
         root.setEulerAngles({0, 90, 0});
       }},
      {"root local scale",
       [](auto& root, auto&, auto&) {
         root.setLocalScale({2, 3, 4});
       }},
      {"middle local position",
       [](auto&, auto& mid, auto&) {
         mid.setLocalPosition({0, 5, 0});
       }},
      {"middle local rotation",
       [](auto&, auto& mid, auto&) { mid.setLocalRotation(engine::Quat(glm::radians(Vec3(30, 0, 0)))); }},
      {"middle local euler",
       [](auto&, auto& mid, auto&) {
         mid.setLocalEulerAngles({0, 0, 45});
       }},
      {"middle rotated", [](auto&, auto& mid, auto&) { mid.rotate(Vec3(0, 1, 0), 30, Space::World); }},
      {"middle re-parented", [](auto&, auto& mid, auto& other) { mid.setParent(&other, false); }},
      {"middle detached", [](auto&, auto& mid, auto&) { mid.setParent(nullptr, false); }},
  };
  for (const Change& change : changes) {
    engine::World world;
    auto& root = world.createObject("root").transform();
    auto& other = world.createObject("other").transform();
    other.setPosition({-4, 0, 0});
    other.setEulerAngles({10, 20, 30});
    auto& mid = world.createObject("mid", &root.gameObject()).transform();
    auto& leaf = world.createObject("leaf", &mid.gameObject()).transform();
    root.setPosition({0, 0, 1});
    mid.setLocalPosition({1, 0, 0});
    leaf.setLocalPosition({0, 0, 2});
    // Warm every cache.
    (void)mid.position();
    (void)leaf.position();
    (void)leaf.rotation();
    (void)leaf.lossyScale();
    (void)leaf.worldToLocal();
    change.apply(root, mid, other);

    // The same values by an explicit walk of the locals.
    auto walk = [](const engine::Transform& from) {
      glm::mat4 m(1);
      for (const engine::Transform* t = &from; t; t = t->parent())
        m = glm::translate(glm::mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
            glm::scale(glm::mat4(1), t->localScale()) * m;
      return m;
    };
    const glm::mat4 expected = walk(leaf);
    engine::Quat rotation(1, 0, 0, 0);
    for (const engine::Transform* t = &leaf; t; t = t->parent()) rotation = t->localRotation() * rotation;
    // The changed transform's own position too (a turn of its own leaves it where it was).
    expectNear(mid.position(), Vec3(walk(mid)[3]), change.what);
    expectNear(leaf.position(), Vec3(expected[3]), change.what);
    expectNear(leaf.forward(), rotation * Vec3(0, 0, 1), change.what);
    expectNear(leaf.inverseTransformPoint(Vec3(expected[3])), {0, 0, 0}, change.what);
  }
}

}  // namespace
