// The missions car controller: its set-up from the garage's keys, the keys it publishes, drift
// detection, drive types, assists and nitro, on a flat ground.
#include "kits/vehicle/vehicle_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"

namespace {

using kits::vehicle::DriverInput;
using kits::vehicle::VehicleController;

// A world with flat ground and one car. Preferences that shape the car have to be set before
// spawn, which builds it, and drive needs the controller that spawn fills in.
struct Track {
  Track() {
    auto& ground = world.createObject("ground");
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0. It reaches 1000 units each
    // way from the car's starting point, which leaves room for the long full-throttle runs.
    ground.addComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {2000, 1, 2000}});
  }
  // Builds the car 0.8 above the ground and lets it drop for 2 s, so that tests begin with it at
  // rest.
  VehicleController& spawn() {
    car = &kits::vehicle::buildVehicle(world, {.position = {0, 0.8f, 0}});
    controller = car->getComponent<VehicleController>();
    world.runSeconds(2);  // settled on its wheels
    return *controller;
  }
  // The input is not cleared when the time is up: the car goes on with it until the next
  // setAutopilot.
  void drive(DriverInput in, float seconds) {
    controller->setAutopilot(in);
    world.runSeconds(seconds);
  }
  float speedKey() { return world.prefs().getFloat("CAR_SPEED_CHK"); }

  engine::World world;
  engine::GameObject* car = nullptr;
  VehicleController* controller = nullptr;
};

TEST(VehicleBuilder, TagsTheCarAsTheGameExpects) {
  engine::World world;
  auto& car = kits::vehicle::buildVehicle(world);
  EXPECT_EQ(car.tag(), "Player");
  EXPECT_NE(car.getComponent<engine::BoxCollider>(), nullptr);
  EXPECT_NE(world.findWithTag("CAR_BODY"), nullptr);
  // This collider is a trigger: it reports overlaps but does not push other bodies away.
  EXPECT_TRUE(world.findWithTag("CAR_BODY")->getComponent<engine::BoxCollider>()->isTrigger());
  EXPECT_NE(world.findWithTag("CAR_POS"), nullptr);
  for (const char* tag : {"FL_WHEEL", "FR_WHEEL", "RL_WHEEL", "RR_WHEEL"}) {
    // Fatal, since the next line follows the pointer.
    ASSERT_NE(world.findWithTag(tag), nullptr) << tag;
    EXPECT_NE(world.findWithTag(tag)->getComponent<engine::WheelCollider>(), nullptr) << tag;
  }
}

TEST(VehicleController, ReadsItsSetUpFromTheGaragesKeys) {
  engine::World world;
  auto& p = world.prefs();
  // Index 4 is brought back to car 3, which is why the keys below with the prefix CAR_3_ take
  // effect.
  p.setInt("SELECTED_CAR_INDEX", 4);  // the career's paint shop may leave 4
  p.setInt("CONTROL_NO", 1);
  p.setInt("CAR_SOUND", 1);
  p.setInt("MODE_TYPE", 1);
  // Engine and top speed are stored under CAR_1_ and still expected with car 3 selected, while the
  // wheel type and the assists are stored under the selected car's own prefix.
  p.setInt("CAR_1_ENGINE", 2400);
  p.setInt("CAR_1_SPEED", 180);
  p.setInt("CAR_3_WHEEL_TYPE", 3);
  p.setInt("CAR_3_ABS", 1);
  p.setInt("CAR_3_ESP", 1);
  p.setInt("CAR_3_NITRO_BUY", 1);  // car 3 has no nitro
  auto& c = kits::vehicle::buildVehicle(world).getComponent<VehicleController>()[0];
  world.runFrame();
  const auto& s = c.setup();
  EXPECT_EQ(s.car, 3);
  EXPECT_EQ(s.control, 1);
  // The flag is the reverse of the key: 1 in CAR_SOUND means no car sound.
  EXPECT_FALSE(s.carSound);
  EXPECT_EQ(s.mode, 1);
  EXPECT_FLOAT_EQ(s.engineTorque, 2400);
  EXPECT_FLOAT_EQ(s.topSpeed, 180);
  EXPECT_FLOAT_EQ(s.brakeTorque, VehicleController::kDefaultBrake);  // absent: the range's floor
  EXPECT_EQ(s.wheelType, 3);
  EXPECT_TRUE(s.abs);
  // No key was written for traction control, and an absent assist counts as off.
  EXPECT_FALSE(s.tcs);
  EXPECT_TRUE(s.esp);
  EXPECT_FALSE(s.nitro);
}

TEST(VehicleController, DriftKeyIsClearedWhenTheCarIsCreatedAndDestroyed) {
  engine::World world;
  world.prefs().setInt("DRIFT_START", 1);  // left over from the last level
  auto& car = kits::vehicle::buildVehicle(world);
  // No frame has run yet, so the clearing happens while the car is being built.
  EXPECT_EQ(world.prefs().getInt("DRIFT_START"), 0);
  world.prefs().setInt("DRIFT_START", 1);
  world.destroy(car);
  // Destruction takes effect with the frame. The key lives in the preferences and outlasts the
  // car, so without this clearing the next level would begin in a drift.
  world.runFrame();
  EXPECT_EQ(world.prefs().getInt("DRIFT_START"), 0);
}

TEST(VehicleController, PublishesSpeedAndSteeringEveryFrame) {
  Track t;
  auto& c = t.spawn();
  EXPECT_NEAR(t.speedKey(), 0, 1);
  t.drive({.throttle = 1}, 3);
  EXPECT_GT(t.speedKey(), 20);
  EXPECT_FLOAT_EQ(t.speedKey(), c.speedKmh());
  // A speed alone does not tell forwards from backwards, so the velocity is compared with the way
  // the car faces.
  EXPECT_GT(engine::dot(t.car->getComponent<engine::Rigidbody>()->velocity(), t.car->transform().forward()),
            0);
  // Steering to the right gives positive angles and to the left negative ones, both in the key and
  // from the controller.
  t.drive({.throttle = 0.3f, .steer = 1}, 0.5f);
  EXPECT_GT(t.world.prefs().getFloat("STEER_ANGLE"), 5);
  EXPECT_FLOAT_EQ(t.world.prefs().getFloat("STEER_ANGLE"), c.steerAngle());
  t.drive({.throttle = 0.3f, .steer = -1}, 1);
  EXPECT_LT(t.world.prefs().getFloat("STEER_ANGLE"), -5);
  // Braking stops it.
  t.drive({.brake = 1}, 4);
  EXPECT_LT(t.speedKey(), 2);
}

TEST(VehicleController, TopSpeedHolds) {
  Track t;
  t.world.prefs().setInt("CAR_1_SPEED", 60);
  t.world.prefs().setInt("CAR_1_ENGINE", 3000);
  t.spawn();
  // Long enough to reach the limit. The band from 50 to 64 shows that the car gets near its 60
  // km/h and overshoots it by less than 4.
  t.drive({.throttle = 1}, 15);
  EXPECT_LT(t.speedKey(), 64);
  EXPECT_GT(t.speedKey(), 50);
}

TEST(VehicleController, DriveTypeChoosesTheDrivenWheels) {
  struct Case {
    int type;
    bool front;
    bool rear;
  };
  // Types 0 and 1 drive all four wheels, 2 the front pair and 3 the rear pair.
  for (const Case& c :
       {Case{0, true, true}, Case{1, true, true}, Case{2, true, false}, Case{3, false, true}}) {
    Track t;
    t.world.prefs().setInt("CAR_1_WHEEL_TYPE", c.type);
    auto& car = t.spawn();
    // The throttle is still on when the torques are read, so a driven wheel shows a torque above
    // 0.
    t.drive({.throttle = 1}, 0.1f);
    EXPECT_EQ(car.FL->motorTorque > 0, c.front) << c.type;
    EXPECT_EQ(car.FR->motorTorque > 0, c.front) << c.type;
    EXPECT_EQ(car.RL->motorTorque > 0, c.rear) << c.type;
    EXPECT_EQ(car.RR->motorTorque > 0, c.rear) << c.type;
    EXPECT_GT(t.speedKey(), 0.5f) << c.type;
  }
}

TEST(VehicleController, AHandbrakeTurnAtSpeedIsADrift) {
  Track t;
  t.world.prefs().setInt("CAR_1_ENGINE", 3000);
  t.world.prefs().setInt("CAR_1_SPEED", 200);
  auto& c = t.spawn();
  t.drive({.throttle = 1}, 6);
  // Without enough speed the handbrake turn would prove nothing, as a drift is expected to need
  // more than 20 km/h.
  ASSERT_GT(c.speedKmh(), 40);
  EXPECT_EQ(t.world.prefs().getInt("DRIFT_START"), 0);
  bool drifted = false;
  t.controller->setAutopilot(DriverInput{.throttle = 0.5f, .steer = 1, .handbrake = true});
  // Gives the car up to 120 frames to break loose and stops at the first one that publishes the
  // drift, so slip and speed are checked at the moment it is declared.
  for (int i = 0; i < 120 && !drifted; ++i) {
    t.world.runFrame();
    drifted = t.world.prefs().getInt("DRIFT_START") == 1;
    if (drifted) {
      EXPECT_GT(c.rearSlip(), 0.35f);
      EXPECT_GT(c.speedKmh(), 20);
    }
  }
  EXPECT_TRUE(drifted);
  // Straightened out and stopped: the drift ends.
  t.drive({.brake = 1}, 6);
  EXPECT_EQ(t.world.prefs().getInt("DRIFT_START"), 0);
}

TEST(VehicleController, NitroOnlyWhenOwnedAndOnceACoolDown) {
  // Speed gained over the same 2 s, indexed by whether nitro is owned: entry 0 is the run without
  // it.
  float gained[2] = {};
  for (int owned : {0, 1}) {
    Track t;
    t.world.prefs().setInt("CAR_1_NITRO_BUY", owned);
    t.world.prefs().setInt("CAR_1_SPEED", 220);
    auto& c = t.spawn();
    // A light throttle, the same in both runs, so that the difference in gain comes from the
    // nitro.
    t.drive({.throttle = 0.2f}, 2);
    const float before = c.speedKmh();
    c.Nitro();
    EXPECT_EQ(c.nitroActive(), owned == 1);
    t.drive({.throttle = 0.2f}, 2);
    gained[owned] = c.speedKmh() - before;
    if (owned) {
      // About 3.5 s after the first press the boost is over, but the cool-down is not, so the
      // second press has no effect.
      t.world.runSeconds(1.5f);
      EXPECT_FALSE(c.nitroActive());
      c.Nitro();  // still cooling down
      EXPECT_FALSE(c.nitroActive());
    }
  }
  EXPECT_GT(gained[1], gained[0] + 20);
}

TEST(VehicleController, TractionControlCutsWheelSpin) {
  int spin[2] = {};  // steps with the driven wheel spinning freely
  for (int tcs : {0, 1}) {
    Track t;
    t.world.prefs().setInt("CAR_1_ENGINE", 9000);  // far more than the tyres can hold
    t.world.prefs().setInt("CAR_1_TCS", tcs);
    // Rear-wheel drive, so the rear left wheel watched below is a driven one.
    t.world.prefs().setInt("CAR_1_WHEEL_TYPE", 3);
    auto& c = t.spawn();
    c.setAutopilot(DriverInput{.throttle = 1});
    for (int i = 0; i < 60; ++i) {
      t.world.runFrame();
      // A wheel off the ground has no hit and is not counted. Positive forward slip means that the
      // wheel turns faster than the road passes under it.
      if (auto hit = c.RL->getGroundHit(); hit && hit->forwardSlip > 0.75f) ++spin[tcs];
    }
  }
  EXPECT_GT(spin[0], 20);
  EXPECT_LT(spin[1], spin[0] / 2);
}

TEST(VehicleController, AntiLockBrakesKeepTheWheelsTurning) {
  int lockedSteps[2] = {};
  for (int abs : {0, 1}) {
    Track t;
    t.world.prefs().setInt("CAR_1_ENGINE", 3000);
    t.world.prefs().setInt("CAR_1_BRAKE", 20000);  // enough to lock the wheels
    t.world.prefs().setInt("CAR_1_ABS", abs);
    auto& c = t.spawn();
    t.drive({.throttle = 1}, 4);
    c.setAutopilot(DriverInput{.brake = 1});
    // Stops at 5 km/h, so that the steps around standstill do not count as locked.
    for (int i = 0; i < 60 && c.speedKmh() > 5; ++i) {
      t.world.runFrame();
      // Negative forward slip is the opposite case: the wheel turns more slowly than the car
      // moves, as a locked one does.
      if (auto hit = c.FL->getGroundHit(); hit && hit->forwardSlip < -0.75f) ++lockedSteps[abs];
    }
  }
  EXPECT_GT(lockedSteps[0], 20);
  EXPECT_LT(lockedSteps[1], lockedSteps[0] / 2);
}

TEST(VehicleController, ResetPutsTheCarBackOnItsWheelsThreeTimes) {
  Track t;
  t.world.prefs().setInt("Car_RESET_3TIME", 3);
  auto& c = t.spawn();
  for (int press = 1; press <= 4; ++press) {
    // A roll of 170 degrees leaves the up vector's y at about -0.98. The second that follows lets
    // the car come to rest on its roof before the reset.
    t.car->getComponent<engine::Rigidbody>()->moveRotation(engine::fromEuler(0, 30, 170));  // upside down
    t.world.runSeconds(1);
    c.ResetCar();
    t.world.runSeconds(2);
    // Each press uses one reset and the count stops at zero: 2, 1, 0 and 0 over the four presses.
    EXPECT_EQ(t.world.prefs().getInt("Car_RESET_3TIME"), std::max(0, 3 - press));
    if (press <= 3)
      EXPECT_GT(t.car->transform().up().y, 0.95f) << press;
    else
      EXPECT_LT(t.car->transform().up().y, 0) << press;  // no resets left: it lies as it fell
  }
}

TEST(VehicleController, PlayerDrivesThroughTheInputAxesUnderEveryScheme) {
  for (int scheme : {1, 2, 3}) {
    Track t;
    t.world.prefs().setInt("CONTROL_NO", scheme);
    auto& c = t.spawn();
    // No autopilot is set in this test, so the controller takes its driving from the input axes.
    t.world.input().scripted().setAxis("Vertical", 1);
    t.world.input().scripted().setAxis("Horizontal", 0.5f);
    t.world.runSeconds(1);
    EXPECT_GT(c.speedKmh(), 5) << scheme;
    EXPECT_GT(c.steerAngle(), 1) << scheme;
  }
  // The on-screen controls of each scheme.
  Track t;
  t.world.prefs().setInt("CONTROL_NO", 2);
  auto& c = t.spawn();
  // Gas and Left stay held until they are called with false, so one call each lasts through the
  // whole second.
  c.Gas(true);
  c.Left(true);
  t.world.runSeconds(1);
  EXPECT_GT(c.speedKmh(), 5);
  EXPECT_LT(c.steerAngle(), -1);
}

}  // namespace

namespace {

// The arrow keys are all or nothing: held, they steer in as a stick pushed over does, a tap at
// speed turns the wheels a little, and let go the wheels come back to the centre at once.
TEST(VehicleController, HeldSteeringKeysRampUpLikeAStickAndLetGoComeBack) {
  Track t;
  auto& c = t.spawn();
  t.world.input().scripted().setAxis("Vertical", 1);
  // The frame limit keeps the test from hanging if the car does not get past 50 km/h; the
  // assertion then reports it.
  for (int frame = 0; frame < 1200 && c.speedKmh() <= 50; ++frame) t.world.runFrame();
  ASSERT_GT(c.speedKmh(), 50);
  const float speed = c.speedKmh();
  // The steering lock narrows with speed: the full angle at standstill, 75% of it at half the top
  // speed, and 50% from the top speed upwards.
  const float lock = c.maxSteerAngle * (1.0f - 0.5f * std::min(speed / c.setup().topSpeed, 1.0f));
  t.world.input().scripted().pressKey(engine::KeyCode::RightArrow);
  // A tap must give between 5% and 40% of the lock, and holding the key for 1.75 s in all more
  // than 80%.
  t.world.runSeconds(0.25f);
  EXPECT_GT(c.steerAngle(), 0.05f * lock);
  EXPECT_LT(c.steerAngle(), 0.4f * lock) << "a quarter of a second on the key, at " << speed << " km/h";
  t.world.runSeconds(1.5f);
  EXPECT_GT(c.steerAngle(), 0.8f * lock);
  t.world.input().scripted().releaseKey(engine::KeyCode::RightArrow);
  t.world.runSeconds(0.4f);
  EXPECT_NEAR(c.steerAngle(), 0, 0.5f);
  // The other way round from full lock one way: back to the centre quickly, then out again.
  t.world.input().scripted().pressKey(engine::KeyCode::LeftArrow);
  t.world.runSeconds(2);
  t.world.input().scripted().releaseKey(engine::KeyCode::LeftArrow);
  t.world.input().scripted().pressKey(engine::KeyCode::RightArrow);
  t.world.runSeconds(0.3f);
  // From full left lock, 0.3 s on the other key must undo at least 70% of the turn without yet
  // swinging past 40% to the right.
  EXPECT_GT(c.steerAngle(), -0.3f * lock);
  EXPECT_LT(c.steerAngle(), 0.4f * lock);
}

}  // namespace
