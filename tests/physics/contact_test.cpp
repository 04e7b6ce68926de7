#include <gtest/gtest.h>

#include "physics_fixtures.hpp"

namespace {

using engine::BoxCollider;
using engine::BoxColliderDef;
using engine::Rigidbody;
using engine::RigidbodyDef;
using engine::Vec3;
using physics_test::addBall;
using physics_test::addGround;
using physics_test::Probe;
using physics_test::stepPerFrame;

constexpr RigidbodyDef kFloating{.useGravity = false};

engine::GameObject& addTrigger(engine::World& world, const std::string& name, const Vec3& position,
                               Vec3 size = {2, 2, 2}) {
  auto& gate = world.createObject(name);
  gate.transform().setPosition(position);
  gate.addComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = true});
  return gate;
}

TEST(Triggers, PassingThroughGivesEnterStaysAndOneExitInOrder) {
  engine::World world(stepPerFrame());
  auto& gateProbe = addTrigger(world, "gate", {0, 0, 0}).addComponent<Probe>();
  auto& ball = addBall(world, "ball", {-3, 0, 0}, kFloating);
  auto& ballProbe = ball.addComponent<Probe>();
  ball.getComponent<Rigidbody>()->setVelocity({5, 0, 0});
  world.runSeconds(2);

  EXPECT_EQ(gateProbe.folded(), "TriggerEnter:ball TriggerStay:ball* TriggerExit:ball");
  EXPECT_EQ(ballProbe.folded(), "TriggerEnter:gate TriggerStay:gate* TriggerExit:gate");
  // Overlapping for 3 m (box 2 plus ball 1) at 5 m/s: about 30 steps of 0.02 s.
  EXPECT_NEAR(gateProbe.count("TriggerStay:ball"), 29, 2);
  // A trigger never pushes.
  EXPECT_NEAR(ball.transform().position().x, -3 + 5 * 2, 0.01f);
  EXPECT_EQ(ball.getComponent<Rigidbody>()->velocity(), Vec3(5, 0, 0));
}

TEST(Triggers, APairNeedsABodyOnOneSide) {
  engine::World world(stepPerFrame());
  auto& staticProbe = addTrigger(world, "zone", {0, 0, 0}).addComponent<Probe>();
  auto& wall = world.createObject("wall");
  wall.addComponent<BoxCollider>();
  auto& mover = world.createObject("mover");
  mover.transform().setPosition({0.5f, 0, 0});
  mover.addComponent<BoxCollider>(BoxColliderDef{.isTrigger = true});
  mover.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  auto& moverProbe = mover.addComponent<Probe>();
  world.runFrames(3);
  // The static trigger and the static wall meet no body: nothing between them. The kinematic
  // body's trigger reports against both.
  EXPECT_EQ(staticProbe.folded(), "TriggerEnter:mover TriggerStay:mover*");
  EXPECT_EQ(moverProbe.count("TriggerEnter:zone"), 1);
  EXPECT_EQ(moverProbe.count("TriggerEnter:wall"), 1);
}

TEST(Collisions, KinematicAgainstStaticOrKinematicReportsNothing) {
  engine::World world(stepPerFrame());
  auto& a = world.createObject("a");
  a.addComponent<BoxCollider>();
  a.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  auto& aProbe = a.addComponent<Probe>();
  auto& b = world.createObject("b");
  b.transform().setPosition({0.5f, 0, 0});
  b.addComponent<BoxCollider>();
  b.addComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  world.createObject("wall").addComponent<BoxCollider>();
  world.runFrames(3);
  EXPECT_TRUE(aProbe.events.empty()) << aProbe.folded();
}

TEST(Collisions, ReportContactPointOnTheSurfaceNormalAndRelativeVelocity) {
  engine::World world(stepPerFrame());
  auto& groundProbe = addGround(world).addComponent<Probe>();
  auto& ball = addBall(world, "ball", {0, 1, 0}, kFloating);
  auto& ballProbe = ball.addComponent<Probe>();
  auto& body = *ball.getComponent<Rigidbody>();
  body.setVelocity({0, -5, 0});
  for (int i = 0; i < 30 && ballProbe.collisions.empty(); ++i) world.runFrame();

  ASSERT_FALSE(ballProbe.collisions.empty());
  EXPECT_EQ(ballProbe.events.front(), "CollisionEnter:ground");
  const engine::Collision& seenByBall = ballProbe.collisions.front();
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  EXPECT_EQ(seenByBall.gameObject->name(), "ground");
  EXPECT_EQ(seenByBall.transform, &seenByBall.gameObject->transform());
  ASSERT_FALSE(seenByBall.contacts.empty());
  for (const engine::ContactPoint& cp : seenByBall.contacts) {
    EXPECT_NEAR(cp.point.y, 0, 0.02f);  // the ground's top face
    EXPECT_NEAR(cp.point.x, 0, 0.02f);
    EXPECT_NEAR(cp.point.z, 0, 0.02f);
    EXPECT_NEAR(cp.normal.y, 1, 1e-4f);  // from the ground toward the ball
  }
  EXPECT_NEAR(seenByBall.relativeVelocity.y, 5, 1e-4f);  // the ground approaches the ball at 5 m/s

  ASSERT_FALSE(groundProbe.collisions.empty());
  const engine::Collision& seenByGround = groundProbe.collisions.front();
  EXPECT_EQ(seenByGround.rigidbody, &body);
  EXPECT_NEAR(seenByGround.contacts.front().normal.y, -1, 1e-4f);
  EXPECT_NEAR(seenByGround.relativeVelocity.y, -5, 1e-4f);
  EXPECT_EQ(seenByGround.contacts.front().thisCollider, groundProbe.gameObject().getComponent<BoxCollider>());

  // It rests touching (Stay), then leaves (Exit, without contacts).
  world.runFrames(5);
  body.setVelocity({0, 3, 0});
  world.runFrames(10);
  EXPECT_EQ(ballProbe.folded(), "CollisionEnter:ground CollisionStay:ground* CollisionExit:ground");
  EXPECT_TRUE(ballProbe.collisions.back().contacts.empty());
}

TEST(Collisions, BothTheColliderObjectAndTheBodyObjectAreCalled) {
  engine::World world(stepPerFrame());
  auto& wall = world.createObject("wall");
  wall.transform().setPosition({3, 0, 0});
  wall.addComponent<BoxCollider>();
  auto& wallProbe = wall.addComponent<Probe>();
  auto& car = world.createObject("car");
  auto& carProbe = car.addComponent<Probe>();
  auto& body = car.addComponent<Rigidbody>(kFloating);
  auto& bumper = world.createObject("bumper", &car);
  bumper.transform().setLocalPosition({1, 0, 0});
  bumper.addComponent<BoxCollider>();
  auto& bumperProbe = bumper.addComponent<Probe>();
  body.setVelocity({4, 0, 0});
  world.runFrames(30);
  EXPECT_EQ(carProbe.count("CollisionEnter:wall"), 1);
  EXPECT_EQ(bumperProbe.count("CollisionEnter:wall"), 1);
  // The wall is told about the part that hit it, and the part's body.
  EXPECT_EQ(wallProbe.count("CollisionEnter:bumper"), 1);
  ASSERT_FALSE(wallProbe.collisions.empty());
  EXPECT_EQ(wallProbe.collisions.front().rigidbody, &body);
  EXPECT_EQ(wallProbe.collisions.front().collider, bumper.getComponent<BoxCollider>());
  EXPECT_EQ(wallProbe.collisions.front().gameObject, &car);  // the body's object
  EXPECT_EQ(wallProbe.collisions.front().transform, &car.transform());
  // The wall stopped the car short of it: the bumper's face at x = 1.5 meets the wall's at 2.5.
  EXPECT_LT(car.transform().position().x, 1.05f);
}

TEST(Triggers, ChildTriggerOfAMovingBodyFollowsItAndReportsAsItsChild) {
  engine::World world(stepPerFrame());
  auto& post = world.createObject("post");
  post.transform().setPosition({10, 0, 0});
  post.addComponent<BoxCollider>();
  auto& postProbe = post.addComponent<Probe>();
  auto& ship = world.createObject("ship");
  auto& shipProbe = ship.addComponent<Probe>();
  auto& body = ship.addComponent<Rigidbody>(kFloating);
  auto& sensor = world.createObject("sensor", &ship);
  sensor.transform().setLocalPosition({2, 0, 0});
  auto& sensorBox = sensor.addComponent<BoxCollider>(BoxColliderDef{.isTrigger = true});
  body.setVelocity({5, 0, 0});
  world.runFrame();
  EXPECT_EQ(sensorBox.attachedRigidbody(), &body);

  int enteredAtStep = -1;
  for (int step = 1; step < 100 && enteredAtStep < 0; ++step) {
    world.runFrame();
    if (postProbe.count("TriggerEnter:sensor") > 0) enteredAtStep = step;
    // The trigger sits 2 m ahead of the ship wherever the ship is.
    const Vec3 expected = ship.transform().position() + Vec3(2, 0, 0);
    const auto found = world.physics().overlapSphere(expected, 0.1f);
    ASSERT_EQ(found.size(), 1u) << "step " << step;
    EXPECT_EQ(found.front(), &sensorBox);
  }
  // The sensor's face (x + 2.5) reaches the post's (9.5) when the ship is at 7. Contacts are
  // found at the poses a step starts from, so the Enter follows the step after the first
  // overlap: the ship is at 7.2 by then.
  ASSERT_GT(enteredAtStep, 0);
  EXPECT_NEAR(ship.transform().position().x, 7.2f, 0.05f);
  EXPECT_EQ(shipProbe.count("TriggerEnter:post"), 1);
  ASSERT_EQ(postProbe.events.size(), 1u);
  // The post sees a collider whose object is the ship's child.
  EXPECT_EQ(sensor.parent(), &ship);
}

// --- leaving ------------------------------------------------------------------------------------------

enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };

struct LeaveCase {
  const char* name;
  Leave how;
};

class LeavingTrigger : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTrigger, TheRemainingSideGetsOneExit) {
  engine::World world(stepPerFrame());
  auto& zoneProbe = addTrigger(world, "zone", {0, 0, 0}).addComponent<Probe>();
  auto& ball = addBall(world, "ball", {0, 0, 0}, kFloating);
  auto& ballProbe = ball.addComponent<Probe>();
  world.runFrames(3);
  ASSERT_EQ(zoneProbe.folded(), "TriggerEnter:ball TriggerStay:ball*");
  const std::size_t ballEvents = ballProbe.events.size();

  switch (GetParam().how) {
    case Leave::DisableCollider:
      ball.getComponent<engine::SphereCollider>()->setEnabled(false);
      break;
    case Leave::DeactivateObject:
      ball.setActive(false);
      break;
    case Leave::DestroyObject:
      world.destroy(ball);
      break;
    case Leave::DestroyCollider:
      world.destroy(*ball.getComponent<engine::SphereCollider>());
      break;
  }
  world.runFrames(3);
  EXPECT_EQ(zoneProbe.folded(), "TriggerEnter:ball TriggerStay:ball* TriggerExit:ball");
  EXPECT_EQ(zoneProbe.count("TriggerExit:ball"), 1);
  // The leaving side hears nothing more; a destroy waits for the end of the frame, so that
  // frame's step still brought one Stay. (A destroyed probe cannot be asked.)
  if (GetParam().how == Leave::DestroyCollider) {
    EXPECT_EQ(ballProbe.events.size(), ballEvents + 1);
  } else if (GetParam().how != Leave::DestroyObject) {
    EXPECT_EQ(ballProbe.events.size(), ballEvents);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTrigger,
                         ::testing::Values(LeaveCase{"DisableCollider", Leave::DisableCollider},
                                           LeaveCase{"DeactivateObject", Leave::DeactivateObject},
                                           LeaveCase{"DestroyObject", Leave::DestroyObject},
                                           LeaveCase{"DestroyCollider", Leave::DestroyCollider}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Triggers, DestroyedBodyGivesExitAtOnce) {
  engine::World world(stepPerFrame());
  auto& zoneProbe = addTrigger(world, "zone", {0, 0, 0}).addComponent<Probe>();
  auto& ball = addBall(world, "ball", {0, 0, 0}, kFloating);
  world.runFrames(2);
  world.destroy(ball);
  world.runFrame();  // deferred destroys run at the end of this frame, before any further step
  EXPECT_EQ(zoneProbe.events.back(), "TriggerExit:ball");
  EXPECT_EQ(zoneProbe.count("TriggerExit:ball"), 1);
  world.runFrames(5);
  EXPECT_EQ(zoneProbe.events.back(), "TriggerExit:ball");
}

TEST(Triggers, ReEnablingAfterAnExitEntersAgain) {
  engine::World world(stepPerFrame());
  auto& zoneProbe = addTrigger(world, "zone", {0, 0, 0}).addComponent<Probe>();
  auto& ball = addBall(world, "ball", {0, 0, 0}, kFloating);
  world.runFrames(2);
  ball.setActive(false);
  world.runFrames(2);
  ball.setActive(true);
  world.runFrames(2);
  EXPECT_EQ(zoneProbe.folded(),
            "TriggerEnter:ball TriggerStay:ball TriggerExit:ball TriggerEnter:ball TriggerStay:ball");
}

// Implements Enter and Exit only: the hooks it leaves alone are skipped after their first call,
// each on its own, and never cost it the ones it has.
class EnterExitOnly : public engine::Component {
 public:
  std::string log;
  void onTriggerEnter(engine::Collider& other) override { log += "TE:" + other.gameObject().name() + " "; }
  void onTriggerExit(engine::Collider& other) override { log += "TX:" + other.gameObject().name() + " "; }
  void onCollisionEnter(const engine::Collision& c) override {
    log += "CE:" + c.gameObject->name() + ":" + std::to_string(c.contacts.size()) + " ";
  }
};

TEST(Triggers, AComponentWithSomeHooksGetsThemEveryTimeBesideOnesWithOthers) {
  engine::World world(stepPerFrame());
  auto& zone = addTrigger(world, "zone", {0, 0, 0});
  auto& partial = zone.addComponent<EnterExitOnly>();
  auto& probe = zone.addComponent<Probe>();  // after it on the object: still called for every hook
  auto& ball = addBall(world, "ball", {0, 0, 0}, kFloating);
  for (int round = 0; round < 2; ++round) {
    world.runFrames(3);
    ball.setActive(false);
    world.runFrames(1);
    ball.setActive(true);
  }
  EXPECT_EQ(partial.log, "TE:ball TX:ball TE:ball TX:ball ");
  EXPECT_EQ(probe.folded(),
            "TriggerEnter:ball TriggerStay:ball* TriggerExit:ball TriggerEnter:ball TriggerStay:ball* "
            "TriggerExit:ball");

  // A solid pair: the collision handed on after a skipped component carries its contacts.
  auto& ground = addGround(world, -10);  // well under the floating ball
  auto& solid = ground.addComponent<EnterExitOnly>();
  auto& dropped = addBall(world, "dropped", {5, -9.4f, 0}, RigidbodyDef{});
  world.runFrames(30);
  EXPECT_EQ(solid.log, "CE:dropped:1 ");
  EXPECT_GT(dropped.getComponent<Rigidbody>()->position().y, -9.6f);
}

// A zone that switches off whatever enters it, and one that destroys it.
class Deactivator : public engine::Component {
 public:
  bool destroyInstead = false;
  void onTriggerEnter(engine::Collider& other) override {
    if (destroyInstead) {
      world().destroy(other.gameObject());
    } else {
      other.gameObject().setActive(false);
    }
  }
};

TEST(Triggers, CallbacksMayDeactivateOrDestroyWhatTheyTouch) {
  for (bool destroy : {false, true}) {
    engine::World world(stepPerFrame());
    auto& zone = addTrigger(world, "zone", {0, 0, 0}, {6, 2, 2});
    auto& zoneProbe = zone.addComponent<Probe>();
    zone.addComponent<Deactivator>().destroyInstead = destroy;
    auto& first = addBall(world, "first", {-2, 0, 0}, kFloating);
    auto& second = addBall(world, "second", {2, 0, 0}, kFloating);
    std::vector<std::string> journal;
    first.addComponent<Probe>().journal = &journal;
    second.addComponent<Probe>().journal = &journal;
    world.runFrames(4);
    // Both entered in the same step, the older collider's pair first; each was switched off or
    // destroyed by the zone, and only the zone hears the Exit.
    EXPECT_EQ(zoneProbe.events, (std::vector<std::string>{"TriggerEnter:first", "TriggerEnter:second",
                                                          "TriggerExit:first", "TriggerExit:second"}))
        << "destroy " << destroy;
    // Deactivated at once, they hear nothing; destroyed at the end of the frame, each still heard
    // its own Enter (the callbacks run on both sides of the pair).
    const std::vector<std::string> expected =
        destroy ? std::vector<std::string>{"first>TriggerEnter:zone", "second>TriggerEnter:zone"}
                : std::vector<std::string>{};
    EXPECT_EQ(journal, expected) << "destroy " << destroy;
  }
}

TEST(Triggers, UnloadingTheSceneRaisesNoExit) {
  engine::World world(stepPerFrame());
  world.sceneRegistry().add("Track", [](engine::World& w) {
    addTrigger(w, "zone", {0, 0, 0});
    addBall(w, "ball", {0, 0, 0}, kFloating);
  });
  world.sceneRegistry().add("Empty", [](engine::World&) {});
  // A probe that survives the load watches the zone's pairs through its own trigger.
  auto& keeper = addTrigger(world, "keeper", {0, 0, 0});
  world.keepAcrossScenes(keeper);
  auto& probe = keeper.addComponent<Probe>();
  ASSERT_TRUE(world.loadSceneNow("Track"));
  world.runFrames(3);
  ASSERT_EQ(probe.count("TriggerEnter:ball"), 1);
  ASSERT_TRUE(world.loadSceneNow("Empty"));
  world.runFrames(3);
  EXPECT_EQ(probe.count("TriggerExit:ball"), 0);
  EXPECT_EQ(world.physics().stats().touchingPairs, 0);
}

}  // namespace
