// Triggers found by the overlap of their shapes: where each pair of shapes starts to touch,
// compound parts one by one, the static meshes a body's trigger meets only when asked, and the
// track meshes shared between worlds and threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/physics/capsule_collider.hpp"
#include "physics_fixtures.hpp"

namespace {

using engine::BoxCollider;
using engine::BoxColliderDef;
using engine::CapsuleCollider;
using engine::CapsuleColliderDef;
using engine::MeshCollider;
using engine::Rigidbody;
using engine::RigidbodyDef;
using engine::SphereCollider;
using engine::SphereColliderDef;
using engine::Vec3;
using physics_test::Probe;
using physics_test::stepPerFrame;

enum class Shape { Sphere, Box, Capsule };

// A unit-sized collider of the shape: a sphere of radius 0.5, a 1 m box, a capsule of radius 0.5
// and height 2 along y; each reaches 0.5 m from its centre along x.
engine::Collider& addShape(engine::GameObject& object, Shape shape, bool trigger) {
  switch (shape) {
    case Shape::Sphere:
      return object.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.5f, .isTrigger = trigger});
    case Shape::Box:
      return object.addComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 1}, .isTrigger = trigger});
    case Shape::Capsule:
      return object.addComponent<CapsuleCollider>(CapsuleColliderDef{.isTrigger = trigger});
  }
  return object.addComponent<SphereCollider>();
}

TEST(TriggerOverlap, EachPairOfShapesTouchesWhereTheirSurfacesMeet) {
  const Shape shapes[] = {Shape::Sphere, Shape::Box, Shape::Capsule};
  for (Shape trigger : shapes) {
    for (Shape other : shapes) {
      // Face to face along x: the surfaces meet at a gap of 1 m between the centres.
      for (const auto& [gap, touching] : std::vector<std::pair<float, bool>>{{0.98f, true}, {1.02f, false}}) {
        SCOPED_TRACE(testing::Message() << "trigger " << static_cast<int>(trigger) << " other "
                                        << static_cast<int>(other) << " gap " << gap);
        engine::World world(stepPerFrame());
        auto& zone = world.createObject("zone");
        addShape(zone, trigger, true);
        auto& probe = zone.addComponent<Probe>();
        auto& mover = world.createObject("mover");
        mover.transform().setPosition({gap, 0, 0});
        addShape(mover, other, false);
        mover.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
        world.runFrames(3);
        EXPECT_EQ(probe.count("TriggerEnter:mover"), touching ? 1 : 0) << probe.folded();
      }
    }
  }
}

TEST(TriggerOverlap, ATriggerDeepInsideABigBoxStillOverlapsIt) {
  engine::World world(stepPerFrame());
  auto& area = world.createObject("area");
  area.addComponent<BoxCollider>(BoxColliderDef{.size = {80, 20, 80}, .isTrigger = true});
  auto& probe = area.addComponent<Probe>();
  auto& ship = world.createObject("ship");
  ship.transform().setPosition({3, 2, -5});
  ship.addComponent<SphereCollider>(SphereColliderDef{.radius = 1.2f});
  ship.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  world.runFrames(4);
  EXPECT_EQ(probe.folded(), "TriggerEnter:ship TriggerStay:ship*");
}

TEST(TriggerOverlap, CompoundPartsReportOneByOne) {
  engine::World world(stepPerFrame());
  auto& gate = world.createObject("gate");
  gate.addComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 1}, .isTrigger = true});
  auto& gateProbe = gate.addComponent<Probe>();
  // A body of two parts: only the nose reaches into the gate.
  auto& car = world.createObject("car");
  car.transform().setPosition({2, 0, 0});
  car.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  auto& nose = world.createObject("nose", &car);
  nose.transform().setLocalPosition({-1.2f, 0, 0});
  nose.addComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 1}});
  auto& tail = world.createObject("tail", &car);
  tail.transform().setLocalPosition({1, 0, 0});
  tail.addComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 1}});
  world.runFrames(3);
  EXPECT_EQ(gateProbe.count("TriggerEnter:nose"), 1) << gateProbe.folded();
  EXPECT_EQ(gateProbe.count("TriggerEnter:tail"), 0) << gateProbe.folded();
}

// A flat square of two triangles, 20 m across, at height 0 (scaled by the object).
engine::GameObject& addFloorMesh(engine::World& world, float scale = 1) {
  auto& floor = world.createObject("floor");
  floor.transform().setLocalScale(Vec3(scale));
  floor.addComponent<MeshCollider>(std::vector<Vec3>{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
                                   std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
  return floor;
}

TEST(TriggerOverlap, ABodysTriggerMeetsStaticMeshesOnlyWhenItAsks) {
  for (bool asks : {false, true}) {
    SCOPED_TRACE(asks);
    engine::World world(stepPerFrame());
    addFloorMesh(world);
    auto& missile = world.createObject("missile");
    missile.transform().setPosition({0, 0.3f, 0});
    missile.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
    auto& fuse = missile.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.5f, .isTrigger = true});
    fuse.setMeetsStaticGeometry(asks);
    auto& probe = missile.addComponent<Probe>();
    world.runFrames(3);
    EXPECT_EQ(probe.count("TriggerEnter:floor"), asks ? 1 : 0) << probe.folded();
    // Queries see the mesh either way.
    EXPECT_TRUE(world.physics().raycast({0, 5, 0}, {0, -1, 0}, 10, engine::kAllLayers).has_value());
  }
}

TEST(TriggerOverlap, MeshesOfTheSameTrianglesAtOtherScalesAreTheirOwn) {
  // Big enough to be kept for the process: a grid of 10 x 10 squares.
  const auto grid = [](engine::World& world, float scale) {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int z = 0; z <= 10; ++z)
      for (int x = 0; x <= 10; ++x)
        vertices.push_back({static_cast<float>(x - 5), 1, static_cast<float>(z - 5)});
    for (std::uint32_t z = 0; z < 10; ++z) {
      for (std::uint32_t x = 0; x < 10; ++x) {
        const std::uint32_t a = z * 11 + x;
        indices.insert(indices.end(), {a, a + 11, a + 12, a, a + 12, a + 1});
      }
    }
    auto& floor = world.createObject("grid");
    floor.transform().setLocalScale(Vec3(scale));
    floor.addComponent<MeshCollider>(vertices, indices);
  };
  // Several worlds at once, as sweep threads build them; each sees its own scale's surface.
  std::vector<float> heights(8, -1);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    threads.emplace_back([&, i] {
      engine::World world(stepPerFrame());
      grid(world, i % 2 == 0 ? 1.0f : 2.0f);
      const auto hit = world.physics().raycast({0.3f, 10, 0.2f}, {0, -1, 0}, 20, engine::kAllLayers);
      heights[i] = hit ? 10 - hit->distance : -1;
    });
  }
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < heights.size(); ++i)
    EXPECT_NEAR(heights[i], i % 2 == 0 ? 1.0f : 2.0f, 1e-4f) << "world " << i;
}

TEST(TriggerOverlap, ATriggerFollowsAKinematicBodyMovedByMovePosition) {
  engine::World world(stepPerFrame());
  auto& lift = world.createObject("lift");
  auto& body = lift.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  auto& sensor = world.createObject("sensor", &lift);
  sensor.transform().setLocalPosition({0, 1, 0});
  auto& box = sensor.addComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 1}, .isTrigger = true});
  world.runFrame();
  body.movePosition({10, 0, 0});
  world.runFrames(3);
  EXPECT_NEAR(lift.transform().position().x, 10, 1e-4f);
  const auto found = world.physics().overlapSphere({10, 1, 0}, 0.1f);
  ASSERT_EQ(found.size(), 1u) << "the trigger stayed where the body was";
  EXPECT_EQ(found.front(), &box);
  EXPECT_TRUE(world.physics().overlapSphere({0, 1, 0}, 0.1f).empty());
}

}  // namespace
