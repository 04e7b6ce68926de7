/*
 * Drops a default sphere onto a body-less box and checks where it comes to rest.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/world.hpp"

TEST(Smoke, Falls) {
  engine::World world;
  auto& ground = world.createObject("ground");
  ground.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {20, 1, 20}});
  // The box is 1 high, so this puts its top face at y = 0.
  ground.transform().setPosition({0, -0.5f, 0});
  auto& ball = world.createObject("ball");
  ball.transform().setPosition({0, 3, 0});
  ball.addComponent<engine::SphereCollider>();
  ball.addComponent<engine::Rigidbody>();
  world.runSeconds(3);
  // Resting height is the default sphere's radius above that face.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}
