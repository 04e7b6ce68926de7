// The kit's motorbike on flat ground: throttle up to its top speed, brakes that reverse it once
// stopped, nitro over the top speed while its capacity lasts, and steering that turns it.
#include "kits/racing/bike_controller.hpp"

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world.hpp"

namespace {

// The constructor builds the whole scene, so a test that makes a Yard starts from a fresh world.
// The ground box is 1 high and centred at -0.5, which puts its top at y = 0; the bike's box, also
// 1 high, starts at 0.6 and so drops 0.1 onto it.
struct Yard {
  engine::World world;
  kits::racing::BikeController* bike = nullptr;
  Yard() {
    engine::GameObject& ground = world.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {6000, 1, 6000}});
    engine::GameObject& root = world.createObject("bike");
    root.transform().setPosition({0, 0.6f, 0});
    root.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 250});
    root.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.6f, 1, 2}});
    bike = &root.addComponent<kits::racing::BikeController>();
    bike->engineForce = 2500;
    bike->brakeForce = 4000;
    bike->nitroForce = 1500;
  }
};

TEST(BikeController, ThrottleReachesTheTopSpeedAndNitroGoesPastIt) {
  Yard y;
  y.bike->motorInput = 1;
  y.world.runSeconds(20);
  EXPECT_NEAR(y.bike->speed, y.bike->topSpeed, 8);
  y.bike->usingNitro = true;
  y.world.runSeconds(3);
  EXPECT_GT(y.bike->speed, y.bike->topSpeed + 5);
  EXPECT_LT(y.bike->nitroCapacity, 1);
}

TEST(BikeController, BrakeStopsThenReverses) {
  Yard y;
  y.bike->motorInput = 1;
  y.world.runSeconds(5);
  ASSERT_GT(y.bike->speed, 30);
  y.bike->motorInput = 0;
  y.bike->brakeInput = 1;
  y.world.runSeconds(8);
  EXPECT_LT(y.bike->speed, -5);
  // The speed is signed and reverseSpeed is a positive size, hence the minus sign; the 3 is slack
  // for overshoot.
  EXPECT_GE(y.bike->speed, -y.bike->reverseSpeed - 3);
}

TEST(BikeController, SteeringTurnsAMovingBikeOnly) {
  Yard y;
  y.bike->steerInput = 1;
  y.world.runSeconds(1);
  // Full steering with no throttle must leave the bike facing +z, its starting direction.
  EXPECT_NEAR(y.bike->transform().forward().z, 1, 1e-3);
  y.bike->motorInput = 1;
  y.world.runSeconds(2);
  // For a flat turn forward().z is the cosine of the heading angle, so below 0.9 means more than
  // about 26 degrees off the start.
  EXPECT_LT(y.bike->transform().forward().z, 0.9f);
}

}  // namespace
