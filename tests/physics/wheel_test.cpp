#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "physics_fixtures.hpp"

namespace {

using engine::Rigidbody;
using engine::Vec3;
using engine::WheelCollider;
using physics_test::addGround;
using physics_test::stepPerFrame;

constexpr float kRadius = 0.35f;

struct Car {
  engine::GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right

  float forwardSpeed() const { return glm::dot(body->velocity(), root->transform().forward()); }
  float yawDegrees() const { return engine::toEuler(root->transform().rotation()).y; }
  void drive(float torque) {
    wheels[2]->motorTorque = torque;
    wheels[3]->motorTorque = torque;
  }
  void steer(float degrees) {
    wheels[0]->steerAngle = degrees;
    wheels[1]->steerAngle = degrees;
  }
};

// A 1000 kg car whose wheel objects sit at the top of their travel, level with the body origin.
Car makeCar(engine::World& world, float suspensionDistance = 0.3f) {
  Car car;
  car.root = &world.createObject("car");
  car.root->transform().setPosition({0, 1, 0});
  auto& shell = world.createObject("shell", car.root);
  shell.transform().setLocalPosition({0, 0.4f, 0});
  shell.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.8f, 0.4f, 4}});
  car.body = &car.root->addComponent<Rigidbody>(engine::RigidbodyDef{.mass = 1000});
  car.body->setCenterOfMass({0, 0, 0});
  const Vec3 places[] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
  for (const Vec3& at : places) {
    auto& wheel = world.createObject("wheel", car.root);
    wheel.transform().setLocalPosition(at);
    car.wheels.push_back(&wheel.addComponent<WheelCollider>(
        engine::WheelColliderDef{.radius = kRadius, .suspensionDistance = suspensionDistance}));
  }
  return car;
}

TEST(Wheels, FourWheelBodySettlesAtItsSuspensionHeight) {
  engine::World world(stepPerFrame());
  addGround(world);
  Car car = makeCar(world);
  world.runSeconds(3);
  // Each wheel carries a quarter of the weight at the target point, half way down its travel:
  // the wheel centres hang 0.15 below the body, whose origin rests radius + 0.15 above ground.
  EXPECT_NEAR(car.root->transform().position().y, kRadius + 0.15f, 0.005f);
  EXPECT_NEAR(car.body->velocity().y, 0, 0.01f);
  for (WheelCollider* wheel : car.wheels) {
    ASSERT_TRUE(wheel->isGrounded());
    EXPECT_NEAR(wheel->suspensionExtension(), 0.15f, 0.005f);
    EXPECT_NEAR(wheel->getGroundHit()->force, 250 * 9.81f, 50);
    EXPECT_EQ(wheel->getGroundHit()->collider->gameObject().name(), "ground");
    Vec3 position;
    engine::Quat rotation;
    wheel->getWorldPose(position, rotation);
    EXPECT_NEAR(position.y, kRadius, 0.005f);  // the wheel centre, a radius above the ground
  }
  EXPECT_NEAR(glm::length(car.root->transform().position() - Vec3(0, car.root->transform().position().y, 0)),
              0, 0.01f);

  // The travel can change every frame: a longer one settles higher.
  for (WheelCollider* wheel : car.wheels) wheel->suspensionDistance = 0.5f;
  world.runSeconds(3);
  EXPECT_NEAR(car.root->transform().position().y, kRadius + 0.25f, 0.005f);
}

// A ground box `size` metres across whose top is at y = 0.
void addWideGround(engine::World& world, float size) {
  auto& ground = world.createObject("ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {size, 1, size}});
}

struct Resting {
  float groundSize;
  float travel;
};

class RestingCar : public ::testing::TestWithParam<Resting> {};

// On a small or a very large ground, with a long or a short travel, a standing car sits on its
// four wheels every step at its suspension height, never on its belly.
TEST_P(RestingCar, StaysOnItsFourWheelsEveryFrame) {
  engine::World world(stepPerFrame());
  addWideGround(world, GetParam().groundSize);
  Car car = makeCar(world, GetParam().travel);
  world.runSeconds(3);
  const float height = kRadius + GetParam().travel / 2;
  int allGrounded = 0;
  for (int frame = 0; frame < 180; ++frame) {
    world.runFrame();
    bool all = true;
    for (WheelCollider* wheel : car.wheels) all = all && wheel->isGrounded();
    allGrounded += all;
    EXPECT_NEAR(car.root->transform().position().y, height, 0.01f) << frame;
  }
  EXPECT_EQ(allGrounded, 180);
  EXPECT_NEAR(car.body->velocity().y, 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(GroundsAndTravels, RestingCar,
                         ::testing::Values(Resting{200, 0.3f}, Resting{2000, 0.3f}, Resting{2000, 0.2f},
                                           Resting{2000, 0.15f}, Resting{200, 0.15f}),
                         [](const ::testing::TestParamInfo<Resting>& info) {
                           return "Ground" + std::to_string(static_cast<int>(info.param.groundSize)) +
                                  "Travel" + std::to_string(std::lround(info.param.travel * 100));
                         });

// Dropped from 4 m on a short travel, the wheels' rays (which start at the wheel tops, below the
// shell) must still find the ground when the fall carries the tops under it: the car ends on its
// wheels, not on its belly.
TEST(Wheels, ACarLandingFromHighOnAShortTravelEndsOnItsWheels) {
  for (float size : {200.0f, 2000.0f}) {
    SCOPED_TRACE(size);
    engine::World world(stepPerFrame());
    addWideGround(world, size);
    Car car = makeCar(world, 0.15f);
    car.root->transform().setPosition({0, 4, 0});
    world.runSeconds(4);
    EXPECT_NEAR(car.root->transform().position().y, kRadius + 0.075f, 0.01f);
    for (WheelCollider* wheel : car.wheels) EXPECT_TRUE(wheel->isGrounded());
  }
}

TEST(Wheels, MotorTorqueDrivesForwardAndBrakesStop) {
  engine::World world(stepPerFrame());
  addGround(world);
  Car car = makeCar(world);
  world.runSeconds(2);
  car.drive(400);
  world.runSeconds(3);
  // 2 x 400 N m / 0.35 m on 1000 kg: about 2.3 m/s^2 for 3 s.
  EXPECT_NEAR(car.forwardSpeed(), 2 * 400 / kRadius / 1000 * 3, 0.7f);
  EXPECT_NEAR(car.root->transform().position().x, 0, 0.05f);
  EXPECT_NEAR(engine::deltaAngle(0, car.yawDegrees()), 0, 0.5f);
  // Free wheels roll at the ground speed, rpm = v / (2 pi r) * 60; driven ones slip ahead of it.
  const float rolling = car.forwardSpeed() / (2 * engine::kPi * kRadius) * 60;
  EXPECT_NEAR(car.wheels[0]->rpm(), rolling, rolling * 0.02f);
  EXPECT_GT(car.wheels[2]->rpm(), rolling * 1.01f);
  EXPECT_LT(car.wheels[2]->rpm(), rolling * 1.3f);
  EXPECT_GT(car.wheels[2]->getGroundHit()->forwardSlip, 0);

  car.drive(0);
  for (WheelCollider* wheel : car.wheels) wheel->brakeTorque = 3000;
  world.runSeconds(3);
  EXPECT_NEAR(car.forwardSpeed(), 0, 0.05f);
}

class Steering : public ::testing::TestWithParam<float> {};

TEST_P(Steering, SteerAngleTurnsTheCarItsWay) {
  engine::World world(stepPerFrame());
  addGround(world);
  Car car = makeCar(world);
  world.runSeconds(1);
  car.drive(400);
  world.runSeconds(2);
  car.steer(GetParam());
  world.runSeconds(2);
  const float turned = engine::deltaAngle(0, car.yawDegrees());
  const float side = car.root->transform().position().x;
  // Positive steering turns right (toward +x), negative left.
  EXPECT_GT(turned * engine::sign(GetParam()), 15) << turned;
  EXPECT_GT(side * engine::sign(GetParam()), 0.5f) << side;
  EXPECT_TRUE(car.wheels[0]->isGrounded() && car.wheels[3]->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(BothWays, Steering, ::testing::Values(15.0f, -15.0f));

TEST(Wheels, WheelsInTheAirHangAtFullTravel) {
  engine::World world(stepPerFrame());
  Car car = makeCar(world);
  car.body->setUseGravity(false);
  car.drive(50);
  world.runSeconds(1);
  for (WheelCollider* wheel : car.wheels) {
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_FALSE(wheel->getGroundHit());
    EXPECT_FLOAT_EQ(wheel->suspensionExtension(), 0.3f);
  }
  EXPECT_GT(car.wheels[2]->rpm(), 0);  // a driven wheel spins up in the air
  EXPECT_EQ(car.wheels[0]->rpm(), 0);
}

TEST(Wheels, WheelWithoutABodyDoesNothing) {
  engine::World world(stepPerFrame());
  addGround(world);
  auto& loose = world.createObject("loose");
  loose.transform().setPosition({0, 0.5f, 0});
  auto& wheel = loose.addComponent<WheelCollider>();
  world.runFrames(3);
  EXPECT_TRUE(world.log().contains("WheelCollider on \"loose\" has no Rigidbody above it; it does nothing"));
  EXPECT_FALSE(wheel.isGrounded());
}

TEST(Wheels, WheelsSenseTriggers) {
  engine::World world(stepPerFrame());
  addGround(world);
  auto& zone = world.createObject("zone");
  zone.transform().setPosition({0, 0.5f, 0});
  zone.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {6, 1, 6}, .isTrigger = true});
  auto& probe = zone.addComponent<physics_test::Probe>();
  Car car = makeCar(world);
  for (std::size_t i = 0; i < car.wheels.size(); ++i)
    car.wheels[i]->gameObject().setName("wheel" + std::to_string(i));
  world.runSeconds(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(probe.count("TriggerEnter:wheel" + std::to_string(i)), 1) << i;
  // The wheels sense triggers only: the ground never hears from them.
  EXPECT_EQ(probe.count("TriggerEnter:shell"), 1);
  // The zone moved away: every wheel leaves it once, and a zone put back is entered again.
  zone.transform().setPosition({40, 0.5f, 0});
  world.runSeconds(0.2f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(probe.count("TriggerExit:wheel" + std::to_string(i)), 1) << i;
  zone.transform().setPosition({0, 0.5f, 0});
  world.runSeconds(0.2f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(probe.count("TriggerEnter:wheel" + std::to_string(i)), 2) << i;
}

}  // namespace
