/*
 * Drives a simulated four-wheeled car and checks its speed, gears, nitro, traction, race behaviour
 * and sounds. Most tests write motorInput and steerInput straight into the controller, step the
 * world and read the controller's fields or the body's velocity. The rest add a PlayerControl,
 * which turns preferences, buttons, tilt and axes into those same two inputs. State carries over
 * within a test, so the order of the steps matters: a later phase starts from the speed, nitro or
 * held buttons the earlier one left.
 */
#include "kits/racing/car_controller.hpp"

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/racing/player_control.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racing_keys.hpp"

namespace {

using engine::Vec3;
namespace kit = kits::racing;

// The wheels join the controller's lists only after the controller has been added, so it has none
// while it is being created. Tuning values are likewise set afterwards, and a test may change them
// again before its first step.
struct Garage {
  engine::World world;
  kit::CarController* car = nullptr;
  kit::PlayerControl* control = nullptr;
  engine::Rigidbody* body = nullptr;

  // Without withControl the control pointer stays null and the test owns the inputs; with it,
  // PlayerControl writes them as frames run.
  explicit Garage(bool withControl = false) {
    engine::GameObject& ground = world.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {2000, 1, 2000}});
    engine::GameObject& root = world.createObject("car");
    root.transform().setPosition({0, 0.6f, 0});
    body = &root.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 1500});
    // Puts the centre of mass at the root's origin, 0.6 below the middle of the shell box, which
    // keeps the car from tipping easily.
    body->setCenterOfMass({0, 0, 0});
    engine::GameObject& shell = world.createObject("shell", &root);
    shell.transform().setLocalPosition({0, 0.6f, 0});
    shell.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.8f, 0.8f, 4}});
    car = &root.addComponent<kit::CarController>();
    // Front pair first, at z = 1.4: the i < 2 test below sorts wheels into front and rear by this
    // order alone.
    const Vec3 at[] = {{-0.8f, 0.3f, 1.4f}, {0.8f, 0.3f, 1.4f}, {-0.8f, 0.3f, -1.4f}, {0.8f, 0.3f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& w = world.createObject("wheel", &root);
      w.transform().setLocalPosition(at[i]);
      auto& wheel = w.addComponent<engine::WheelCollider>(engine::WheelColliderDef{.radius = 0.38f});
      (i < 2 ? car->frontWheels : car->rearWheels).emplace_back(&wheel);
    }
    if (withControl) control = &root.addComponent<kit::PlayerControl>();
    car->canControl = true;
    car->topSpeed = 100;
    car->engineTorque = 3000;
  }
  // Projecting the velocity on the nose direction gives a signed speed, negative in reverse, and
  // leaves out sideways sliding. The 3.6 turns m/s into km/h: 10 m/s reads 36.
  float forwardKmh() const { return engine::dot(body->velocity(), body->transform().forward()) * 3.6f; }
};

TEST(CarController, TuningHooksRunAsTheControllerIsCreated) {
  engine::World world;
  // The hook list belongs to the world and has to be filled before the car is added, because the
  // value is checked without running a frame.
  world.global<kit::CarTuningHooks>().onCreate.emplace_back([](kit::CarController& c) { c.topSpeed = 175; });
  auto& car = world.createObject("car").addComponent<kit::CarController>();
  EXPECT_EQ(car.topSpeed, 175);
}

TEST(CarController, DrivesUpToItsTopSpeedAndNoFurther) {
  Garage g;
  g.car->motorInput = 1;
  g.world.runSeconds(30);
  EXPECT_NEAR(g.forwardKmh(), 100, 6);
  // Compares the controller's own reading with the same target as the speed measured from the
  // body, so a wrong unit in either shows up.
  EXPECT_NEAR(g.car->currentSpeed, 100, 6);
  EXPECT_EQ(g.car->currentGear, 6);
}

TEST(CarController, NitroAddsSpeedWhileItLastsThenRegenerates) {
  Garage g;
  // Five seconds at 0.1 drain a full tank from 1.0 to 0.5. Three seconds at 0.2 would give back
  // 0.6, more than the missing 0.5, so the exact 1.0 at the end also proves the refill is capped.
  g.car->nitroDepletionRate = 0.1f;
  g.car->nitroRegenerationRate = 0.2f;
  g.car->motorInput = 1;
  g.world.runSeconds(20);
  const float cruise = g.forwardKmh();
  g.car->usingNitro = true;
  g.world.runSeconds(5);
  EXPECT_GT(g.forwardKmh(), cruise + 10);
  EXPECT_NEAR(g.car->nitroCapacity, 0.5f, 0.05f);
  g.car->usingNitro = false;
  g.world.runSeconds(3);
  EXPECT_FLOAT_EQ(g.car->nitroCapacity, 1.0f);
}

// An engine stronger than the tyres: the traction control gives the driven wheels no more than
// they can put down, so they do not spin up (a spinning tyre loses its sideways grip and an AI car
// at full throttle went round in circles), and the car still pulls away at the tyres' limit.
TEST(CarController, TractionControlKeepsAStrongEngineFromSpinningTheWheels) {
  // Runs once straight ahead and once at full steering, since cornering also uses up the tyres'
  // grip.
  for (const float steer : {0.0f, 1.0f}) {
    Garage g;
    g.car->engineTorque = 9000;
    g.car->tractionControl = true;
    g.world.runSeconds(1);  // settled on the ground
    g.car->motorInput = 1;
    g.car->steerInput = steer;
    for (int step = 0; step < 150; ++step) {
      g.world.runFrames(1);
      for (const auto& wheel : g.car->rearWheels) {
        const auto hit = wheel->getGroundHit();
        ASSERT_TRUE(hit.has_value());
        // extremumSlip is where the friction curve peaks; past it the tyre grips less, so the slip
        // has to stay below.
        EXPECT_LT(hit->forwardSlip, wheel->forwardFriction.extremumSlip)
            << "steer " << steer << " frame " << step;
        // Load times radius times peak friction is the largest torque the contact can carry. With
        // a load of 4000, a radius of 0.38 and a peak of 1 that is 1520.
        EXPECT_LE(wheel->motorTorque, hit->force * wheel->radius * wheel->forwardFriction.extremumValue);
      }
    }
    // Without this check, a control that cut the torque to nothing would pass the loop above.
    EXPECT_GT(g.car->currentSpeed, 20) << "steer " << steer;
  }
}

TEST(CarController, PullingBackBrakesThenReverses) {
  Garage g;
  g.car->motorInput = 1;
  g.world.runSeconds(6);
  ASSERT_GT(g.forwardKmh(), 30);
  g.car->motorInput = -1;
  g.world.runSeconds(6);
  EXPECT_LT(g.forwardKmh(), -3);
  EXPECT_TRUE(g.car->reversing);
  EXPECT_EQ(g.car->currentGear, -1);
}

// The player's car stops once the result is recorded; an opponent's races on to the line.
TEST(CarController, ThePlayersCarStopsDrivingOnceTheRaceIsRecorded) {
  for (const bool isPlayer : {true, false}) {
    Garage g;
    if (isPlayer) g.car->gameObject().setTag("Player");
    // The manager appears after the car, and so does the tag, so the controller cannot depend on
    // finding either at its creation.
    auto& race = g.world.createObject("race").addComponent<kit::RaceManager>();
    g.car->motorInput = 1;
    g.world.runSeconds(6);
    const float before = g.forwardKmh();
    race.raceIsComplete = true;
    g.world.runSeconds(8);
    if (isPlayer)
      EXPECT_NEAR(g.forwardKmh(), 0, 1);
    else
      EXPECT_GT(g.forwardKmh(), before);
  }
}

TEST(PlayerControl, AutoAccelerationTouchAndTilt) {
  Garage g(true);
  engine::PrefStore& prefs = g.world.prefs();
  prefs.setString(kit::keys::AutoAcceleration, kit::keys::True);
  prefs.setString(kit::keys::MobileControlType, kit::keys::Touch);
  // Called after the preferences are written, so that the control picks up the new scheme; the
  // tilt half does the same.
  g.control->ChangeControl();
  g.control->RightButton(true);
  g.world.runFrames(2);
  EXPECT_EQ(g.car->motorInput, 1);
  EXPECT_EQ(g.car->steerInput, 1);
  // Braking beats auto-acceleration.
  g.control->BrakeButton(true);
  g.world.runFrames(2);
  // Expects -1 rather than 0: the brake replaces the automatic throttle instead of cancelling it
  // out.
  EXPECT_EQ(g.car->motorInput, -1);
  g.control->BrakeButton(false);
  g.control->RightButton(false);

  prefs.setString(kit::keys::MobileControlType, kit::keys::Tilt);
  prefs.setString(kit::keys::AutoAcceleration, "False");
  g.control->ChangeControl();
  g.world.input().scripted().setTilt({-0.25f, 0, 0});
  g.world.runFrames(2);
  EXPECT_EQ(g.car->motorInput, 0);
  // A tilt of -0.25 comes out as -0.5, a gain of two.
  EXPECT_FLOAT_EQ(g.car->steerInput, -0.5f);
  // Keys and axes always steer.
  g.world.input().scripted().setAxis("Horizontal", 0.3f);
  // The tilt is still -0.25 here, so 0.3 shows that the axis replaces it; adding the two would
  // give -0.2.
  g.world.input().scripted().setAxis("Vertical", 0.7f);
  g.world.runFrames(2);
  EXPECT_NEAR(g.car->steerInput, 0.3f, 1e-4f);
  EXPECT_NEAR(g.car->motorInput, 0.7f, 1e-4f);
}

}  // namespace

namespace {

// Sits on the car's own object as a component and logs the sound numbers requested through the
// CarOneShots interface, in order.
struct SoundProbe : engine::Component, kits::racing::CarOneShots {
  std::vector<int> played;
  void playOtherSongs(int sound) override { played.push_back(sound); }
};

TEST(CarController, AHardHitAsksForTheCrashSoundAndTheHornForSoundTwo) {
  Garage g(true);
  auto& probe = g.car->gameObject().addComponent<SoundProbe>();
  engine::GameObject& wall = g.world.createObject("wall");
  // The wall's near face is at z = 39.5 and the car's nose starts at 2, which leaves 37.5 m to
  // pick up speed.
  wall.transform().setPosition({0, 1, 40});
  wall.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {20, 4, 1}});
  g.world.input().scripted().setAxis("Vertical", 1);
  g.world.runSeconds(8);
  // Exactly one entry, although the throttle stays down for the full eight seconds: pushing on
  // against the wall must not ask for the sound again.
  EXPECT_EQ(probe.played, std::vector<int>{1});
  g.control->HornButton();
  EXPECT_EQ(probe.played, (std::vector<int>{1, 2}));
}

}  // namespace
