/*
 * Builds the same physics scene from scratch in each call, steps it for 200 frames and flattens
 * the state of its active bodies into one float array. The test runs this twice with one seed and
 * compares the arrays byte for byte, then once with another seed to show that the comparison can
 * fail. World and random generator are local to a call, so a difference between equal seeds would
 * come from the simulation, not from leftovers in the test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/random.hpp"
#include "physics_fixtures.hpp"

namespace {

using engine::Vec3;

// A pile of mixed bodies dropped on a mesh, a car driving and turning through it, and a trigger
// switching things off: every pose and velocity of every step, as raw floats.
std::vector<float> trajectories(std::uint64_t seed) {
  engine::World world(physics_test::stepPerFrame());
  engine::Random random(seed);
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
  physics_test::flatGrid(30, 12, 0, vertices, indices);
  // Bends the flat grid into waves of at most 0.3 either way, before the collider is built from
  // the vertices.
  for (Vec3& v : vertices) v.y = 0.3f * std::sin(v.x * 0.4f) * std::cos(v.z * 0.3f);
  world.createObject("track").addComponent<engine::MeshCollider>(vertices, indices);

  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 30; ++i) {
    auto& o = world.createObject("body" + std::to_string(i));
    // Braced values are evaluated left to right, so x is drawn before z. Heights run from 1 to
    // 18.4, which staggers the landings.
    o.transform().setPosition({random.range(-3.0f, 3.0f), 1 + i * 0.6f, random.range(-3.0f, 3.0f)});
    o.transform().setRotation(
        engine::angleAxis(random.range(0.0f, 360.0f), {random.value(), 1, random.value()}));
    switch (i % 3) {
      case 0:
        o.addComponent<engine::SphereCollider>();
        break;
      case 1:
        o.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 0.5f, 0.8f}});
        break;
      default:
        o.addComponent<engine::CapsuleCollider>(engine::CapsuleColliderDef{.radius = 0.3f, .height = 1.2f});
        break;
    }
    bodies.push_back(
        &o.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = random.range(0.5f, 3.0f)}));
  }
  auto& car = world.createObject("car");
  car.transform().setPosition({0, 1.5f, -12});
  car.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 0.4f, 0}, .size = {1.8f, 0.4f, 4}});
  bodies.push_back(&car.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 1000}));
  std::vector<engine::WheelCollider*> wheels;
  for (Vec3 at : {Vec3(-0.8f, 0, 1.4f), Vec3(0.8f, 0, 1.4f), Vec3(-0.8f, 0, -1.4f), Vec3(0.8f, 0, -1.4f)}) {
    auto& w = world.createObject("wheel", &car);
    w.transform().setLocalPosition(at);
    wheels.push_back(&w.addComponent<engine::WheelCollider>(engine::WheelColliderDef{.radius = 0.35f}));
  }

  std::vector<float> out;
  for (int frame = 0; frame < 200; ++frame) {
    for (auto* w : wheels) w->motorTorque = 600;
    // Wheels 0 and 1 are the pair at z = 1.4. The sine repeats after about 126 frames, so the car
    // steers both ways within the run.
    wheels[0]->steerAngle = wheels[1]->steerAngle = 10 * std::sin(frame * 0.05f);
    // Tied to the frame number, not the seed: body 4, a box, adds samples for frames 0 to 119
    // only, and array lengths still match across seeds.
    if (frame == 120) bodies[4]->gameObject().setActive(false);
    world.runFrame();
    for (auto* b : bodies) {
      if (!b->isActiveAndEnabled()) continue;
      const Vec3 p = b->transform().position();
      const engine::Quat q = b->transform().rotation();
      const Vec3 v = b->velocity();
      const Vec3 w = b->angularVelocity();
      out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z});
    }
  }
  return out;
}

TEST(Determinism, SameInputsAndSeedGiveTheSameTrajectoriesToTheLastBit) {
  const std::vector<float> first = trajectories(7);
  const std::vector<float> second = trajectories(7);
  // Equal lengths must be established first, since memcmp reads first.size() floats from both
  // arrays.
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats: 0 and -0 count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The scene is not trivially still: another seed moves things differently.
  const std::vector<float> other = trajectories(8);
  ASSERT_EQ(other.size(), first.size());
  EXPECT_NE(std::memcmp(first.data(), other.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
