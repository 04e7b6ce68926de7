/*
 * Checks how pairs of colliders, whole bodies and whole layers are kept from touching, and what
 * contact hooks report when that happens. The tests let a body settle or start moving, switch a
 * filter through the physics world, run for a known time and then judge by position whether the
 * body was held or fell through. Free fall from rest, g t^2 / 2, supplies the expected distances.
 * Each test owns its world, so filters set in one cannot reach another.
 */
#include <gtest/gtest.h>

#include "core/layers.hpp"
#include "physics_fixtures.hpp"

namespace {

using engine::BoxCollider;
using engine::BoxColliderDef;
using engine::Rigidbody;
using engine::RigidbodyDef;
using engine::SphereCollider;
using engine::Vec3;
using physics_test::addBall;
using physics_test::Probe;
using physics_test::stepPerFrame;

// A thin static platform with its top at y = 0 over nothing.
engine::GameObject& addPlatform(engine::World& world) {
  auto& platform = world.createObject("platform");
  // The centre lies half the 0.5 thickness below zero, -0.25 + 0.25 = 0, so this height and the
  // size below have to change together.
  platform.transform().setPosition({0, -0.25f, 0});
  platform.addComponent<BoxCollider>(BoxColliderDef{.size = {10, 0.5f, 10}});
  return platform;
}

TEST(IgnoredCollisions, PassThroughForTheSetTimeAndCollideAgainAfter) {
  engine::World world(stepPerFrame());
  auto& platform = addPlatform(world);
  auto& ball = addBall(world, "ball", {0, 0.5f, 0});
  auto& probe = ball.addComponent<Probe>();
  // The ball starts exactly at its resting height; this second lets the contact settle and the one
  // Enter arrive, which the later count of 2 builds on.
  world.runSeconds(1);
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.01f);
  ASSERT_EQ(probe.count("CollisionEnter:platform"), 1);

  auto& physics = world.physics();
  auto& ballCollider = *ball.getComponent<SphereCollider>();
  auto& platformCollider = *platform.getComponent<BoxCollider>();
  physics.ignoreCollisionFor(ballCollider, platformCollider, 0.2f);
  // The colliders are passed in the opposite order here, because an ignored pair has no direction.
  EXPECT_TRUE(physics.isCollisionIgnored(platformCollider, ballCollider));
  // Ten steps of 0.02 s, exactly the ignored time, so the pair must already be released at the
  // last check of this block.
  world.runSeconds(0.2f);
  // Falling freely for 0.2 s: about g t^2 / 2 = 0.2 m into the platform, which did not report.
  EXPECT_LT(ball.transform().position().y, 0.35f);
  // Ignoring a touching pair ends its contact, so an Exit is recorded, and as the last event it
  // also shows that no new contact was reported during the sinking.
  EXPECT_EQ(probe.events.back(), "CollisionExit:platform");
  EXPECT_FALSE(physics.isCollisionIgnored(platformCollider, ballCollider));

  // The time is up: the platform holds the ball again and pushes it back on top.
  world.runSeconds(1.5f);
  // The ball sank about 0.2 m into a slab 0.5 m thick, so it still overlaps the platform when the
  // pair is released. A much longer ignored time would let it drop out underneath and this would
  // fail.
  EXPECT_EQ(probe.count("CollisionEnter:platform"), 2);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST(IgnoredCollisions, UntilUndone) {
  engine::World world(stepPerFrame());
  auto& platform = addPlatform(world);
  auto& ball = addBall(world, "ball", {0, 0.5f, 0});
  world.physics().ignoreCollision(*ball.getComponent<SphereCollider>(),
                                  *platform.getComponent<BoxCollider>());
  // Half a second of free fall is about 1.2 m, which takes the centre from 0.5 to about -0.7,
  // below the slab's underside at -0.5.
  world.runSeconds(0.5f);
  EXPECT_LT(ball.transform().position().y, -0.5f);  // fell through
  world.physics().ignoreCollision(*ball.getComponent<SphereCollider>(), *platform.getComponent<BoxCollider>(),
                                  false);
  EXPECT_FALSE(world.physics().isCollisionIgnored(*ball.getComponent<SphereCollider>(),
                                                  *platform.getComponent<BoxCollider>()));
}

TEST(IgnoredCollisions, IgnoredPartOfACompoundPassesWhileTheOtherPartHolds) {
  engine::World world(stepPerFrame());
  auto& post = world.createObject("post");
  post.transform().setPosition({0, 0, 3});
  post.addComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 1}});
  auto& cart = world.createObject("cart");
  // Nothing carries the cart, so gravity is off and the only motion is along z.
  auto& body = cart.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
  auto& front = world.createObject("front", &cart);
  front.transform().setLocalPosition({0, 0, 1});
  auto& frontBox = front.addComponent<BoxCollider>(BoxColliderDef{.size = {0.5f, 0.5f, 0.5f}});
  auto& back = world.createObject("back", &cart);
  back.transform().setLocalPosition({0, 0, -1});
  back.addComponent<BoxCollider>(BoxColliderDef{.size = {0.5f, 0.5f, 0.5f}});
  // Only the front box is paired with the post. The back box belongs to the same body but keeps
  // its own collision.
  world.physics().ignoreCollision(frontBox, *post.getComponent<BoxCollider>());
  body.setVelocity({0, 0, 2});
  // Unhindered, the cart would reach z = 6 in this time, so ending near 3.25 can only mean that
  // the back part was stopped.
  world.runSeconds(3);
  // The front part passed the post; the back part stopped at it: its face (z - 0.75) at the
  // post's (2.5).
  EXPECT_NEAR(cart.transform().position().z, 3.25f, 0.05f);
}

TEST(IgnoredCollisions, ABodyPassesThroughOtherBodiesForAWhile) {
  engine::World world(stepPerFrame());
  physics_test::addGround(world);
  auto& lower = addBall(world, "lower", {0, 0.5f, 0});
  // Radius 0.5 each and centres 1 apart: the upper ball starts out resting on the lower one.
  auto& upper = addBall(world, "upper", {0, 1.5f, 0});
  world.runSeconds(0.5f);
  ASSERT_NEAR(upper.transform().position().y, 1.5f, 0.02f);
  world.physics().ignoreBodyCollisionsFor(*upper.getComponent<Rigidbody>(), 0.3f);
  // Free fall for 0.3 s is about 0.44 m, from 1.5 to about 1.06.
  world.runSeconds(0.3f);
  // It sank into the lower ball but the ground still holds both.
  EXPECT_LT(upper.transform().position().y, 1.2f);
  world.runSeconds(2);
  EXPECT_NEAR(lower.transform().position().y, 0.5f, 0.05f);
  // The bound is loose on purpose of the check: wherever the overlapping balls end up once they
  // push each other apart, the upper one must not have gone through the ground.
  EXPECT_GT(upper.transform().position().y, 0.45f);
}

TEST(LayerMatrix, LayersKeptApartNeitherCollideNorReport) {
  engine::World world(stepPerFrame());
  auto& platform = addPlatform(world);
  platform.setLayer(core::layers::Ground);
  auto& probe = platform.addComponent<Probe>();
  auto& ball = world.createObject("ball");
  ball.setLayer(core::layers::UI);
  ball.transform().setPosition({0, 0.5f, 0});
  ball.addComponent<SphereCollider>();
  ball.addComponent<Rigidbody>();
  core::layers::applyCollisionMatrix(world);
  EXPECT_FALSE(world.physics().layersCollide(core::layers::UI, core::layers::Ground));
  // A control pair: the matrix must separate chosen layers, not switch off collisions with Ground
  // altogether.
  EXPECT_TRUE(world.physics().layersCollide(core::layers::Wall, core::layers::Ground));
  world.runSeconds(0.5f);
  EXPECT_LT(ball.transform().position().y, -0.5f);
  EXPECT_TRUE(probe.events.empty());

  // Allowed again: a second ball on the same layer lands.
  world.physics().setLayerCollision(core::layers::UI, core::layers::Ground, true);
  // The first ball is already below the platform, so a fresh one is needed; x = 2 is still over
  // the slab, which reaches from -5 to 5.
  auto& again = world.createObject("again");
  again.setLayer(core::layers::UI);
  again.transform().setPosition({2, 0.5f, 0});
  again.addComponent<SphereCollider>();
  again.addComponent<Rigidbody>();
  world.runSeconds(0.5f);
  EXPECT_NEAR(again.transform().position().y, 0.5f, 0.02f);
}

TEST(LayerMatrix, ChangingTheMatrixSeparatesPairsAlreadyTouching) {
  engine::World world(stepPerFrame());
  addPlatform(world).setLayer(core::layers::Ground);
  auto& ball = addBall(world, "ball", {0, 0.5f, 0});
  ball.setLayer(core::layers::Vehicle);
  world.runSeconds(0.5f);
  // No matrix was applied in this world, so Vehicle and Ground collide by default. Without this
  // contact the rest of the test would prove nothing.
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  world.physics().setLayerCollision(core::layers::Vehicle, core::layers::Ground, false);
  world.runSeconds(0.5f);
  EXPECT_LT(ball.transform().position().y, 0);
}

}  // namespace
