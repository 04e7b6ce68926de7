/*
 * Covers how a Rigidbody moves: forces, gravity and drag, coming to rest, kinematic motion,
 * teleports, compounds, activation and removal, and the refusal of bad values. Setters and forces
 * are called between frames, and world.runFrame carries out one 0.02 s step, after which the
 * Transform and the body's velocities are compared with numbers worked out by hand. Most bodies
 * have gravity switched off, so that the effect under test is the only thing moving them.
 * Parameterized suites run the same scene over force modes, shapes and ways of moving a kinematic
 * body.
 */
#include "engine/physics/rigidbody.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "physics_fixtures.hpp"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyDef;
using engine::Vec3;
using physics_test::addBall;
using physics_test::addGround;
using physics_test::stepPerFrame;

// Has to equal the frame time set by stepPerFrame, because the expected speeds and distances are
// computed from it.
constexpr float kStep = 0.02f;

struct ModeCase {
  ForceMode mode;
  float expectedChange;  // for a push of 4 on a body of mass 2 (inertia 0.2 for torque)
  float expectedSpin;    // for a twist of 0.1
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModes, ChangeVelocityOfAMassTwoBodyOverOneStep) {
  engine::World world(stepPerFrame());
  // A ball of radius 0.5 and mass 2: inertia 2/5 m r^2 = 0.2 about every axis.
  auto& ball =
      addBall(world, "ball", {0, 10, 0}, RigidbodyDef{.mass = 2, .angularDrag = 0, .useGravity = false});
  auto& body = *ball.getComponent<Rigidbody>();
  // Keeps the spin limit far above the largest expected spin, 0.5, so that clamping cannot affect
  // the result.
  body.setMaxAngularVelocity(100);
  // One step before any force: it shows that the body is at rest by itself, and the inertia is
  // read once the body has been through a step.
  world.runFrame();
  ASSERT_EQ(body.velocity(), Vec3(0));
  EXPECT_NEAR(body.inertiaTensor().x, 0.2f, 1e-5f);

  body.addForce({4, 0, 0}, GetParam().mode);
  body.addTorque({0, 0.1f, 0}, GetParam().mode);
  world.runFrame();
  EXPECT_NEAR(body.velocity().x, GetParam().expectedChange, 1e-5f);
  EXPECT_EQ(body.velocity().y, 0);
  EXPECT_NEAR(body.angularVelocity().y, GetParam().expectedSpin, 1e-5f);
  // The new velocity already moved the body during that step.
  EXPECT_NEAR(ball.transform().position().x, GetParam().expectedChange * kStep, 1e-5f);

  // Forces do not linger: the next step changes nothing.
  world.runFrame();
  EXPECT_NEAR(body.velocity().x, GetParam().expectedChange, 1e-5f);
}

// Force is divided by mass and spread over the step, 4 / 2 * 0.02 = 0.04; Acceleration leaves out
// the mass, 4 * 0.02 = 0.08; Impulse leaves out the time, 4 / 2 = 2; VelocityChange leaves out
// both and gives 4. Torque follows the same pattern with the inertia 0.2 in place of the mass:
// 0.01, 0.002, 0.5 and 0.1.
INSTANTIATE_TEST_SUITE_P(AllModes, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 4.0f / 2 * kStep, 0.1f / 0.2f * kStep},
                                           ModeCase{ForceMode::Acceleration, 4.0f * kStep, 0.1f * kStep},
                                           ModeCase{ForceMode::Impulse, 4.0f / 2, 0.1f / 0.2f},
                                           ModeCase{ForceMode::VelocityChange, 4.0f, 0.1f}));

TEST(Rigidbody, RelativeForceActsInTheBodysAxes) {
  engine::World world(stepPerFrame());
  auto& ball = addBall(world, "ball", {0, 10, 0}, RigidbodyDef{.useGravity = false});
  ball.transform().setRotation(engine::angleAxis(90, engine::kUp));  // forward is world +x
  auto& body = *ball.getComponent<Rigidbody>();
  // VelocityChange makes the result independent of mass: 3 along the body's own z must come out as
  // 3 along world x.
  body.addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  world.runFrame();
  EXPECT_NEAR(body.velocity().x, 3, 1e-5f);
  EXPECT_NEAR(body.velocity().z, 0, 1e-5f);
}

TEST(Rigidbody, GravityAndDragFollowTheStepRule) {
  engine::World world(stepPerFrame());
  auto& ball = addBall(world, "ball", {0, 100, 0}, RigidbodyDef{.drag = 2});
  auto& body = *ball.getComponent<Rigidbody>();
  float expected = 0;
  for (int i = 0; i < 10; ++i) {
    world.runFrame();
    // Gravity is added first, then the sum is divided by 1 + step * drag. The first step gives
    // -0.1962 / 1.04 = -0.1887, the second (-0.1887 - 0.1962) / 1.04 = -0.3700. Multiplying by 1 -
    // step * drag instead would give -0.1884 at once, which the tolerance of 1e-4 rejects.
    expected = (expected - 9.81f * kStep) / (1 + kStep * 2);
    ASSERT_NEAR(body.velocity().y, expected, 1e-4f) << "step " << i;
  }
  // With gravity off and the speed cleared, the body must stay at exactly zero, so no earlier
  // gravity may carry over.
  body.setUseGravity(false);
  body.setVelocity({0, 0, 0});
  world.runFrame();
  EXPECT_EQ(body.velocity(), Vec3(0));
}

// The name does three jobs: it selects the collider in the test body, names the object and forms
// part of the test's name. A name the test body does not know would leave the object without a
// collider, and it would fall through.
struct RestCase {
  const char* name;
  float restHeight;  // centre height above the ground when resting
  bool meshGround;
};

class FallingBody : public ::testing::TestWithParam<RestCase> {};

TEST_P(FallingBody, ComesToRestOnThePlane) {
  engine::World world(stepPerFrame());
  if (GetParam().meshGround) {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    // Eight cells over 40 units make them 5 wide, with a vertex at the origin. The body is dropped
    // slightly to the side of it, onto the inside of a triangle.
    physics_test::flatGrid(20, 8, 0, vertices, indices);
    world.createObject("ground").addComponent<engine::MeshCollider>(vertices, indices);
  } else {
    addGround(world);
  }
  auto& falling = world.createObject(GetParam().name);
  falling.transform().setPosition({0.3f, 3, -0.2f});
  const std::string shape = GetParam().name;
  if (shape == "box") falling.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 0.6f, 2}});
  if (shape == "sphere") falling.addComponent<engine::SphereCollider>();
  if (shape == "capsule")
    falling.addComponent<engine::CapsuleCollider>(engine::CapsuleColliderDef{.direction = 0});
  auto& body = falling.addComponent<Rigidbody>(RigidbodyDef{.mass = 3});
  world.runSeconds(4);
  EXPECT_NEAR(falling.transform().position().y, GetParam().restHeight, 0.02f);
  // Height alone could be right in passing; low linear and angular speeds show that the body has
  // really settled.
  EXPECT_LT(glm::length(body.velocity()), 0.05f);
  EXPECT_LT(glm::length(body.angularVelocity()), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FallingBody,
                         ::testing::Values(RestCase{"box", 0.3f, false}, RestCase{"sphere", 0.5f, false},
                                           RestCase{"capsule", 0.5f, false}, RestCase{"box", 0.3f, true},
                                           RestCase{"sphere", 0.5f, true}),
                         [](const auto& info) {
                           // Shape and ground together keep the names distinct, since "box" and
                           // "sphere" each appear twice.
                           return std::string(info.param.name) + (info.param.meshGround ? "OnMesh" : "OnBox");
                         });

TEST(Rigidbody, FreezeRotationKeepsTheBodyUpright) {
  engine::World world(stepPerFrame());
  addGround(world);
  auto& box = world.createObject("box");
  box.transform().setPosition({0, 0.5f, 0});
  box.addComponent<engine::BoxCollider>();
  auto& body = box.addComponent<Rigidbody>();
  body.setFreezeRotation(true);
  // The push acts at the top of the box, 0.5 above its centre, so without the freeze it would also
  // start the box spinning.
  body.addForceAtPosition({0, 0, 50}, box.transform().position() + Vec3(0, 0.5f, 0), ForceMode::Impulse);
  world.runSeconds(1);
  EXPECT_EQ(body.angularVelocity(), Vec3(0));
  EXPECT_NEAR(engine::angle(box.transform().rotation(), engine::kIdentity), 0, 1e-3f);
  EXPECT_GT(box.transform().position().z, 1);  // the push still moved it
}

class KinematicPush : public ::testing::TestWithParam<bool> {};

TEST_P(KinematicPush, BodyPushesAndIsNotPushed) {
  const bool byTransform = GetParam();
  engine::World world(stepPerFrame());
  auto& pusher = world.createObject("pusher");
  pusher.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 1, 1}});
  auto& pusherBody = pusher.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  // The pusher's face starts at 0.5 and the ball's near side at 1.2 - 0.5 = 0.7, so the first 0.2
  // m, five frames, pass before they touch.
  auto& ball = addBall(world, "ball", {1.2f, 0, 0}, RigidbodyDef{.useGravity = false});
  // 25 frames of 0.04 m bring the pusher to x = 1. Its face is then at 1.5, so the ball's centre
  // has to be at about 2 or beyond.
  for (int i = 0; i < 25; ++i) {
    const Vec3 next = pusher.transform().position() + Vec3(0.04f, 0, 0);  // 2 m/s
    if (byTransform) {
      pusher.transform().setPosition(next);  // moved by game code, as scene obstacles are
    } else {
      pusherBody.movePosition(next);
    }
    world.runFrame();
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
  EXPECT_EQ(pusher.transform().position().y, 0);
  EXPECT_GT(ball.transform().position().x, 1.9f);  // pushed ahead of the pusher
  EXPECT_GT(ball.getComponent<Rigidbody>()->velocity().x, 1.0f);
  // 0.04 m in 0.02 s is 2 m/s, and it must be reported for both ways of moving, though no velocity
  // was ever set.
  EXPECT_NEAR(pusherBody.velocity().x, 2, 1e-3f);  // a kinematic body's velocity follows its moves
}

INSTANTIATE_TEST_SUITE_P(MovedBy, KinematicPush, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Transform" : "MovePosition"; });

TEST(Rigidbody, KinematicTurnedDynamicFalls) {
  engine::World world(stepPerFrame());
  addGround(world);
  auto& rock = addBall(world, "rock", {0, 5, 0}, RigidbodyDef{.isKinematic = true});
  world.runSeconds(0.5f);
  // Half a second of free fall would have lowered it by about 1.2 m, so the exact height shows
  // that gravity leaves a kinematic body alone.
  EXPECT_EQ(rock.transform().position().y, 5);
  rock.getComponent<Rigidbody>()->setIsKinematic(false);
  world.runSeconds(2);
  EXPECT_NEAR(rock.transform().position().y, 0.5f, 0.02f);
}

TEST(Rigidbody, TeleportingTheTransformMovesTheBody) {
  engine::World world(stepPerFrame());
  auto& ball = addBall(world, "ball", {0, 5, 0}, RigidbodyDef{.useGravity = false});
  auto& body = *ball.getComponent<Rigidbody>();
  body.setVelocity({1, 0, 0});
  world.runFrame();
  ball.transform().setPosition({10, 5, 0});
  world.runFrame();
  // The step starts from the teleported place and adds one step of the old velocity, 10 + 1 *
  // 0.02. The jump itself must not be turned into speed, which the next check confirms.
  EXPECT_NEAR(ball.transform().position().x, 10 + kStep, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1, 1e-6f);
  // Queries see a teleport after the next step, or at once after syncTransforms.
  ball.transform().setPosition({-10, 5, 0});
  // The physics still holds the ball near x = 10, so a ray at the new place misses until the poses
  // are synchronised.
  EXPECT_FALSE(world.physics().raycast({-10, 10, 0}, {0, -1, 0}));
  world.physics().syncTransforms();
  auto hit = world.physics().raycast({-10, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "ball");
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-4f);
}

TEST(Rigidbody, MoveRotationTurnsADynamicBody) {
  engine::World world(stepPerFrame());
  auto& ball = addBall(world, "ball", {0, 5, 0}, RigidbodyDef{.useGravity = false});
  auto& body = *ball.getComponent<Rigidbody>();
  const engine::Quat target = engine::angleAxis(30, engine::kUp);
  body.moveRotation(target);
  world.runFrame();
  // One frame is enough to reach the full 30 degrees; the body is not turned gradually.
  EXPECT_NEAR(engine::angle(ball.transform().rotation(), target), 0, 1e-2f);
}

TEST(Rigidbody, RemovingTheBodyStopsItsPhysicsAndLeavesAStaticCollider) {
  engine::World world(stepPerFrame());
  auto& ship = addBall(world, "ship", {0, 5, 0}, RigidbodyDef{.useGravity = false});
  auto& body = *ship.getComponent<Rigidbody>();
  body.setVelocity({3, 0, 0});
  world.runFrames(5);
  world.destroy(body);
  world.runFrame();  // the destroy runs at the end of this frame
  // Read only after the frame that carries out the destroy, since the ship may still move during
  // that frame.
  const Vec3 stopped = ship.transform().position();
  world.runFrames(20);
  EXPECT_EQ(ship.transform().position(), stopped);
  EXPECT_EQ(ship.getComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(ship.getComponent<engine::SphereCollider>()->attachedRigidbody(), nullptr);
  // Its collider stays where the ship stopped, as a static one: a falling ball lands on it.
  auto& ball = addBall(world, "ball", stopped + Vec3(0, 2, 0));
  // The ball falls straight down onto the ship's sphere, and two radii of 0.5 put its centre 1
  // above the ship's.
  world.runSeconds(2);
  EXPECT_NEAR(ball.transform().position().y, stopped.y + 1, 0.02f);
}

TEST(Rigidbody, BodyOnAnInactiveObjectJoinsWhenActivated) {
  engine::World world(stepPerFrame());
  auto& holder = world.createObject("holder");
  // Only the parent is switched off; the ball is inactive through it and must stay out of both the
  // simulation and the queries.
  holder.setActive(false);
  auto& ball = world.createObject("ball", &holder);
  ball.transform().setPosition({0, 5, 0});
  ball.addComponent<engine::SphereCollider>();
  auto& body = ball.addComponent<Rigidbody>();
  world.runFrames(10);
  EXPECT_EQ(ball.transform().position().y, 5);
  EXPECT_FALSE(world.physics().raycast({0, 10, 0}, {0, -1, 0}));
  holder.setActive(true);
  world.runFrames(10);
  // Ten steps, with each new speed applied in the same step, drop it 9.81 * 0.02^2 * 55 = 0.22 m
  // to about 4.78, at a speed of about -1.96.
  EXPECT_LT(ball.transform().position().y, 4.9f);
  EXPECT_LT(body.velocity().y, -1);
}

TEST(Rigidbody, ColliderUnderABodyIsPartOfItsCompound) {
  engine::World world(stepPerFrame());
  addGround(world);
  auto& car = world.createObject("car");
  car.transform().setPosition({0, 2, 0});
  auto& body = car.addComponent<Rigidbody>(RigidbodyDef{.mass = 4});
  // Two equal boxes at x = -1 and x = +1: the centre of mass sits between them.
  for (float x : {-1.0f, 1.0f}) {
    // The parts have no Rigidbody of their own, so their colliders attach to the one on the car,
    // and its mass of 4 is shared equally as 2 each.
    auto& part = world.createObject("part", &car);
    part.transform().setLocalPosition({x, 0, 0});
    part.addComponent<engine::BoxCollider>();
  }
  world.runFrame();
  EXPECT_NEAR(glm::length(body.centerOfMass()), 0, 1e-5f);
  ASSERT_NE(car.transform().child(0)->gameObject().getComponent<engine::BoxCollider>()->attachedRigidbody(),
            nullptr);
  // Parallel axis: each 2 kg unit box adds 2/6 + 2 * 1^2 about y.
  EXPECT_NEAR(body.inertiaTensor().y, 2 * (2.0f / 6 + 2), 1e-3f);
  world.runSeconds(3);
  // The unit boxes reach 0.5 below the car's origin, so the compound rests on them at that height.
  EXPECT_NEAR(car.transform().position().y, 0.5f, 0.02f);
}

// --- bad input ------------------------------------------------------------------------------------

TEST(RigidbodyBadInput, RefusesBadMassWithALogLine) {
  engine::World world(stepPerFrame());
  auto& body = *addBall(world, "ball", {0, 5, 0}).getComponent<Rigidbody>();
  // Zero, negative and NaN are tried in turn. NaN needs attention because a plain test for mass <=
  // 0 is false for it and would let it through.
  for (float mass : {0.0f, -1.0f, std::nanf("")}) {
    world.log().clearHistory();
    body.setMass(mass);
    EXPECT_TRUE(world.log().contains("must be positive; ignored", true)) << mass;
    EXPECT_EQ(body.mass(), 1);
  }
}

TEST(RigidbodyBadInput, IgnoresNonFiniteForcesAndMoves) {
  engine::World world(stepPerFrame());
  auto& ball = addBall(world, "ball", {0, 5, 0}, RigidbodyDef{.useGravity = false});
  auto& body = *ball.getComponent<Rigidbody>();
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  // Each call holds one bad value; in addForceAtPosition the force is fine and only the position
  // is not. The pose and velocities must come out exactly unchanged, and a NaN that slipped in
  // would fail those checks, as it equals nothing, not even itself.
  body.addForce({nan, 0, 0});
  body.addTorque({0, inf, 0}, ForceMode::Impulse);
  body.addForceAtPosition({1, 0, 0}, {nan, 0, 0});
  body.setVelocity({0, nan, 0});
  body.movePosition({inf, 0, 0});
  body.moveRotation(engine::Quat(nan, 0, 0, 0));
  EXPECT_GE(world.log().count("Rigidbody on \"ball\": force is not finite; ignored"), 1u);
  world.runFrames(3);
  EXPECT_EQ(ball.transform().position(), Vec3(0, 5, 0));
  EXPECT_EQ(body.velocity(), Vec3(0));
  EXPECT_EQ(body.angularVelocity(), Vec3(0));
}

TEST(RigidbodyBadInput, RestoresATransformSetToNaN) {
  engine::World world(stepPerFrame());
  auto& ball = addBall(world, "ball", {0, 5, 0}, RigidbodyDef{.useGravity = false});
  // This step gives the physics a good pose at (0, 5, 0), the one expected back after the bad
  // value.
  world.runFrame();
  ball.transform().setPosition({std::nanf(""), 0, 0});
  world.runFrame();
  EXPECT_TRUE(world.log().contains("its Transform was set to a non-finite pose; restored", true));
  EXPECT_EQ(ball.transform().position(), Vec3(0, 5, 0));
  auto hit = world.physics().raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  // The ray goes through the restored place, so it also shows that the collider's pose used by
  // queries stayed finite, not just the Transform.
  EXPECT_TRUE(std::isfinite(hit->point.x) && std::isfinite(hit->point.y) && std::isfinite(hit->point.z));
}

}  // namespace
