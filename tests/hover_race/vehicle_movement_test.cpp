// The player's hover ship: the hover over the track, thrust, health bands and the crash, boost
// pads and nitro, the shield window, dents and missile launches.
#include "hover_race/ship/vehicle_movement.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/layers.hpp"
#include "engine/input/input.hpp"
#include "engine/math.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "hover_race/combat/shield_rotate.hpp"
#include "hover_race/effects/vehicle_avfx.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/ship/player_input.hpp"
#include "tests/hover_race/race_world.hpp"

namespace hover_race {
namespace {

using testing::RaceOptions;
using testing::RaceWorld;

int countObjectsNamed(engine::World& world, std::string_view name) {
  int n = 0;
  for (const auto& o : world.objects())
    if (o->name() == name && !o->destroyQueued()) ++n;
  return n;
}

// The thrust rule is a static function, so this test needs no scene.
TEST(VehicleMovement, TiltThrustBandsMultiplyOnlyInsideTheirRanges) {
  struct Case {
    float L, expected;
  };
  // The bands are 40 to 65 times 2, 66 to 80 times 5 and 81 to 100 times 6, ends included: 65
  // gives 130, 66 gives 330 and 81 gives 486. Values in the gaps between them, such as 65.5 and
  // 80.5, pass unchanged, and so do negative ones.
  for (const Case& c : {Case{39.9f, 39.9f}, Case{40, 80}, Case{65, 130}, Case{65.5f, 65.5f}, Case{66, 330},
                        Case{80, 400}, Case{80.5f, 80.5f}, Case{81, 486}, Case{100, 600}, Case{-50, -50}}) {
    EXPECT_FLOAT_EQ(VehicleMovement::limitedThrust(c.L), c.expected) << "L = " << c.L;
  }
}

TEST(VehicleMovement, HoldsItsHeightAndAlignsWithASlope) {
  RaceWorld race(RaceOptions{.slopeDegrees = 12});
  // Six seconds let the hover spring and the tilt settle. The start signal is never given, so any
  // drift comes from hovering alone.
  race.runGameSeconds(6);
  VehicleMovement& ship = *race.ship;
  EXPECT_TRUE(ship.isOnGround);
  EXPECT_NEAR(ship.height, ship.hoverHeight, 0.3f);
  // Turns straight up by the same rotation that buildScene gives the track, so the expected normal
  // follows the slope option.
  const engine::Vec3 slopeNormal = engine::angleAxis(12, engine::kRight) * engine::kUp;
  EXPECT_LT(engine::angle(ship.transform().up(), slopeNormal), 3.0f)
      << "the ship's up follows the track normal";
  EXPECT_LT(engine::angle(ship.groundNormal, slopeNormal), 0.5f);
  EXPECT_LT(engine::magnitude(ship.transform().position() - engine::Vec3(0, 1.5f, 0)), 1.5f)
      << "nothing pushes the ship before the start signal";
}

TEST(VehicleMovement, HoverRayPassesThroughTriggerVolumes) {
  RaceWorld race;
  engine::GameObject& pad = race.world.createObject("PadVolume");
  pad.setLayer(core::layers::Ground);
  // The volume reaches from y = 0 to y = 1 above the track. If the ray stopped at its top, the
  // measured height would be 1 too small and the ship would settle about 1 unit too high.
  pad.transform().setPosition({0, 0.5f, 0});
  pad.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {20, 1, 20}, .isTrigger = true});
  race.runGameSeconds(4);
  EXPECT_NEAR(race.ship->height, race.ship->hoverHeight, 0.3f) << "measured from the track, not the volume";
  EXPECT_NEAR(race.playerShip->transform().position().y, race.ship->height, 0.05f);
}

TEST(VehicleMovement, FallsWithoutTrackAndGetsNoPush) {
  RaceWorld race;
  // The track is 2000 units wide and centred on the origin, so it ends at x = 1000.
  race.playerShip->transform().setPosition({5000, 20, 0});  // far off the track
  race.startRace();
  // Far above the normal push of 40, so that even a small part of it leaking through off the track
  // would show in the z position.
  race.ship->forwardSpeed = 500;
  race.runGameSeconds(0.5f);
  EXPECT_FALSE(race.ship->isOnGround);
  EXPECT_EQ(race.ship->groundNormal, engine::kUp);
  const engine::Vec3 p = race.playerShip->transform().position();
  // The ship has been falling for 1.2 s by now. At 80 units per second squared that is over 50
  // units without drag, so the limit of 12 leaves plenty of room.
  EXPECT_LT(p.y, 12.0f) << "fallGravity 80 pulls it down";
  EXPECT_NEAR(p.z, 0.0f, 0.5f) << "no forward push off the track";
}

TEST(VehicleMovement, ThrustIsCancelledAtTerminalVelocity) {
  struct Case {
    float speed, propulsion;
  };
  // The expected thrust falls in a straight line from 17 at rest to 0 at speed 100: at 50 it is 17
  // * (1 - 0.5) = 8.5. At 150 it stays at 0 and does not turn negative. Each case builds a fresh
  // world, so no speed carries over.
  for (const Case& c : {Case{0, 17}, Case{50, 8.5f}, Case{100, 0}, Case{150, 0}}) {
    RaceWorld race;
    // With the frame as long as the physics step, one runFrame is one step. The thrust read
    // afterwards then belongs to the velocity set just before it.
    race.world.setFrameTime(race.world.time().fixedDeltaTime());
    race.world.input().scripted().setAxis("Vertical", 1);
    race.startRace();
    auto* body = race.playerShip->getComponent<engine::Rigidbody>();
    body->setVelocity(race.playerShip->transform().forward() * c.speed);
    race.world.runFrame();
    EXPECT_NEAR(race.ship->propulsion, c.propulsion, 0.05f) << "speed " << c.speed;
  }
}

TEST(VehicleMovement, TiltModePushesOnlyAlongWorldXAndSmoothsTheDevice) {
  struct Case {
    int control;
    bool movesForward;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    RaceWorld race(RaceOptions{.control = c.control});
    // A level device gives no sideways input, so movement along the nose can only come from the
    // forward push that differs between the modes.
    race.world.input().scripted().setTilt({0, 0, 0});
    race.startRace();
    race.world.setFrameTime(race.world.time().fixedDeltaTime());
    const float z0 = race.playerShip->transform().position().z;
    race.runGameSeconds(1);
    const float travelled = race.playerShip->transform().position().z - z0;
    if (c.movesForward)
      EXPECT_GT(travelled, 2) << "touch mode pushes along the nose";
    else
      EXPECT_LT(std::fabs(travelled), 0.5f) << "tilt mode pushes along world x only";
  }
  RaceWorld race(RaceOptions{.control = 1});
  race.world.setFrameTime(race.world.time().fixedDeltaTime());
  race.world.input().scripted().setTilt({0.5f, 0, 0});
  race.world.runFrame();
  // The reading taken in one frame is used by the next frame's step, so two frames hold one blend
  // toward 0.5: 0.5 * 0.1 = 0.05. A second blend would already give 0.095.
  race.world.runFrame();
  // One step blends by filter x step time = 0.1 toward the device.
  EXPECT_NEAR(race.ship->accel.x, 0.05f, 1e-4f);
}

TEST(VehicleMovement, SpeedUpgradeAddsToTheForwardPushAtTheStartSignal) {
  struct Case {
    int level;
    float commonSpeed;
  };
  // Level 4 has no entry in the speed table and leaves the push at 40. This differs from the other
  // four upgrades, where a count above 3 acts as level 3.
  for (const Case& c : {Case{0, 40}, Case{1, 45}, Case{2, 50}, Case{3, 55}, Case{4, 40}}) {
    RaceWorld race;
    // Stored after the scene has loaded, so the test passes only if the level is read at the start
    // signal and not at load.
    race.world.prefs().setInt("Ship-1-speedCount", c.level);
    race.go();
    race.runGameSeconds(0.5f);
    EXPECT_EQ(race.ship->forwardSpeed, 0) << "the push starts 0.6 s after Go!";
    // The two waits, 0.5 s and 0.7 s after the signal in total, lie on either side of the 0.6 s
    // delay.
    race.runGameSeconds(0.2f);
    EXPECT_FLOAT_EQ(race.ship->CommonSpeed, c.commonSpeed) << "level " << c.level;
    EXPECT_FLOAT_EQ(race.ship->forwardSpeed, c.commonSpeed);
  }
}

// The hangar's other four upgrades, read at the start signal like speed: levels 1 to 3 raise
// the turning gain and the thrust, take fewer hull points a hit and shorten the launch interval;
// level 0 (and an out-of-range count read as the nearest level) is the stock ship.
TEST(VehicleMovement, UpgradesActOnTurningThrustDamageAndFireInterval) {
  struct Case {
    int level;      // stored for all four stats
    int effective;  // the level that acts
    float turn, thrust;
    int damage;
    float interval;  // the test ship launches every 2 s stock
  };
  // Each level adds 15% turning and 3% thrust, takes 1 point off the damage and 15% off the
  // interval. At level 2 that is 1.30, 17 * 1.06 = 18.02, 5 - 2 = 3 and 2 * 0.7 = 1.4. The last
  // two rows show 7 acting as 3 and -2 acting as 0.
  const Case cases[] = {
      {0, 0, 1.00f, 17.00f, 5, 2.0f}, {1, 1, 1.15f, 17.51f, 4, 1.7f}, {2, 2, 1.30f, 18.02f, 3, 1.4f},
      {3, 3, 1.45f, 18.53f, 2, 1.1f}, {7, 3, 1.45f, 18.53f, 2, 1.1f}, {-2, 0, 1.00f, 17.00f, 5, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    RaceWorld race;
    for (const char* stat : {"handling", "acceleration", "armor", "firemachinegun"})
      race.world.prefs().setInt(std::string("Ship-1-") + stat + "Count", c.level);
    race.world.setFrameTime(race.world.time().fixedDeltaTime());
    race.startRace();
    EXPECT_EQ(race.ship->upgrades.handling, c.effective);
    EXPECT_EQ(race.ship->upgrades.fireRate, c.effective);

    // From rest, full throttle and full right rudder (read in one frame, flown in the next
    // one's step): that step's thrust and turn.
    race.world.input().scripted().setAxis("Vertical", 1);
    race.world.input().scripted().setAxis("Horizontal", 1);
    race.world.runFrame();
    auto* body = race.playerShip->getComponent<engine::Rigidbody>();
    // The frame that read the input also moved the ship a little. Clearing both velocities gives
    // the measured step a true start from rest, since existing speed lowers the thrust.
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
    race.world.runFrame();
    // The rudder value is read back from the input component, so the torque check holds even if
    // that value is not exactly 1. It must be above zero, or any turning gain would pass.
    const float rudder = race.playerShip->getComponent<PlayerInput>()->rudder;
    EXPECT_GT(rudder, 0.0f);
    EXPECT_NEAR(race.ship->propulsion, c.thrust, 0.01f);
    EXPECT_NEAR(race.ship->rotationTorque, c.turn * rudder, 1e-4f);

    const int before = race.ship->health;
    engine::GameObject& hazard = race.world.createObject("Hazard");
    hazard.setLayer(core::layers::Damage);
    hazard.addComponent<engine::BoxCollider>();
    race.ship->onCollisionEnter(
        RaceWorld::collisionWith(hazard, race.playerShip->transform().position(), engine::kUp));
    EXPECT_EQ(before - race.ship->health, c.damage);
    EXPECT_EQ(race.ship->hitsTaken, 1);
    EXPECT_EQ(race.ship->damageTaken, c.damage);

    race.gm->Fire();
    // timeStamp holds the game time at which the next launch is allowed, so subtracting the
    // current time straight after firing leaves the interval.
    EXPECT_NEAR(race.ship->timeStamp - race.world.time().time(), c.interval, 1e-4f);
    EXPECT_EQ(race.ship->shotsFired, 1);
  }
}

// Until the start signal the ship flies stock, whatever is stored.
TEST(VehicleMovement, UpgradesWaitForTheStartSignal) {
  RaceWorld race;
  race.world.prefs().setInt("Ship-1-armorCount", 3);
  // Frames pass without a start signal here, so a ship that read its upgrades on load or on its
  // first update would already fail.
  race.runGameSeconds(0.5f);
  EXPECT_EQ(race.ship->upgrades.damagePerHit(), 5);
  race.startRace();
  EXPECT_EQ(race.ship->upgrades.damagePerHit(), 2);
}

TEST(VehicleMovement, StartSignalSwitchesTheRaceOn) {
  RaceWorld race;
  race.runGameSeconds(0.5f);
  EXPECT_FALSE(race.gm->raceControls->enabled());
  EXPECT_TRUE(race.active("UI/beforeGameStart"));
  race.startRace();
  EXPECT_TRUE(race.gm->raceControls->enabled());
  EXPECT_TRUE(race.gm->lapUI->enabled());
  EXPECT_TRUE(race.active("UI/minimap"));
  EXPECT_FALSE(race.active("UI/beforeGameStart"));
  // activeSelf is asked of both the overlay and its child, because the child would read as
  // inactive anyway once its parent is hidden. Each has to be switched off on its own.
  EXPECT_FALSE(race.object("UI/overlay").activeSelf());
  EXPECT_FALSE(race.object("UI/overlay/textureChange").activeSelf());
  EXPECT_EQ(race.ship->healthImage.get(), race.object("UI/healthImage").getComponent<engine::Image>());
}

// Starts the race and prepares three things to run into: a body on the damage layer, a harmless
// one, and an enemy missile. Contacts go directly to the ship's hooks, so each test decides
// exactly how many hits land.
class ShipDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    race.startRace();
    hazard = &race.world.createObject("Hazard");
    hazard->setLayer(core::layers::Damage);
    hazard->addComponent<engine::BoxCollider>();
    plain = &race.world.createObject("Rock");
    plain->addComponent<engine::BoxCollider>();
    missileRoot = &race.world.createObject("EnemyRocket");
    missileRoot->setTag("EnemyMissile");
    // The tag sits on the missile's root while the collider belongs to an untagged child, so the
    // ship has to look beyond the touched object to recognise the missile.
    missileBody = &race.makeTrigger("Warhead", "Untagged", 0, missileRoot);
  }
  // The contact lies at the ship's centre with no relative speed, so only the damage rules matter
  // and no dent can mix in.
  void hit(engine::GameObject& other) {
    race.ship->onCollisionEnter(
        RaceWorld::collisionWith(other, race.playerShip->transform().position(), engine::kUp));
  }
  RaceWorld race;
  engine::GameObject* hazard = nullptr;
  engine::GameObject* plain = nullptr;
  engine::GameObject* missileRoot = nullptr;
  engine::Collider* missileBody = nullptr;
};

TEST_F(ShipDamage, LowHealthAddsOneSmokeAndSoundsOnceAtFifty) {
  // One hit takes 5 points, so 55 lands exactly on 50, the one value that plays the sound. The
  // second hit goes to 45, still in the smoke range, and shows that a second smoke is not added.
  race.ship->health = 55;
  hit(*hazard);
  EXPECT_EQ(race.ship->health, 50);
  ASSERT_TRUE(race.ship->particleLowHealth);
  EXPECT_EQ(race.ship->particleLowHealth->parent(), race.playerShip.get());
  EXPECT_EQ(race.shipSoundPlays(10), 1);
  EXPECT_EQ(race.world.prefs().getInt("DamageShip-1"), 50);
  hit(*hazard);
  EXPECT_EQ(race.ship->health, 45);
  EXPECT_EQ(race.shipSoundPlays(10), 1) << "only exactly 50 sounds";
  EXPECT_EQ(countObjectsNamed(race.world, "Smoke"), 1);
  EXPECT_EQ(race.world.prefs().getInt("DamageShip-1"), 45);
  EXPECT_FLOAT_EQ(race.ship->healthImage->fillAmount(), 0.45f);
}

TEST_F(ShipDamage, HealthAboveFiftyOrBelowTwentyAddsNoSmoke) {
  // The hits end at 75 and 14, one on each side of the smoke range. Neither leaves smoke behind,
  // so the same ship serves both cases.
  for (int start : {80, 19}) {
    race.ship->health = start;
    hit(*hazard);
    EXPECT_FALSE(race.ship->particleLowHealth) << "from " << start;
  }
}

TEST_F(ShipDamage, MissileTriggerNeverCrashesButTheNextCollisionDoes) {
  // Exactly one hit's worth of health, so the missile brings it to 0. The trigger hook takes the
  // points but does not check for a crash, so the ship is still there after the next frame.
  race.ship->health = 5;
  race.ship->onTriggerEnter(*missileBody);
  EXPECT_EQ(race.ship->health, 0);
  EXPECT_EQ(race.world.prefs().getInt("DamageShip-1"), 0);
  race.world.runFrame();
  ASSERT_TRUE(race.playerShip);
  EXPECT_EQ(race.world.time().timeScale(), 1);

  hit(*plain);  // no damage, but the bands are checked on every collision
  EXPECT_EQ(race.world.time().timeScale(), 0);
  EXPECT_TRUE(race.active("UI/crashPanel"));
  EXPECT_EQ(race.object("UI/crashPanel/crash_out_title").getComponent<engine::RawImage>()->texture.name,
            "crashed");
  EXPECT_TRUE(race.active("UI/crashPanel/crashChild4"));
  EXPECT_FALSE(race.active("UI/crashPanel/crashChild3"));
  EXPECT_FALSE(race.gm->raceControls->enabled());
  EXPECT_EQ(countObjectsNamed(race.world, "Explosion"), 1);
  // The crash only queues the ship's removal. This frame carries it out even though game time is
  // stopped.
  race.world.runFrame();
  EXPECT_FALSE(race.playerShip) << "the wreck is removed";
}

TEST_F(ShipDamage, PlayerMissilesAreIgnoredEntirely) {
  engine::GameObject& own = race.world.createObject("OwnMissile");
  own.setTag("PlayerMissile");
  // The damage layer would normally cost health, so this shows that the missile's tag is checked
  // first.
  own.setLayer(core::layers::Damage);
  engine::Collider& trigger = own.addComponent<engine::BoxCollider>();
  // At 50 the low-health sound and the health store would both react if the bands were checked at
  // all, so their silence proves an early exit.
  race.ship->health = 50;
  hit(own);
  race.ship->onTriggerEnter(trigger);
  EXPECT_EQ(race.ship->health, 50);
  EXPECT_EQ(race.shipSoundPlays(10), 0);
  EXPECT_FALSE(race.world.prefs().hasKey("DamageShip-1"));
}

TEST_F(ShipDamage, WaypointZeroStoresNoHealthButOtherTriggersDo) {
  race.ship->onTriggerEnter(*race.object("Course/Waypoint 0").getComponent<engine::Collider>());
  EXPECT_FALSE(race.world.prefs().hasKey("DamageShip-1"));
  // An ordinary trigger does no damage but still stores the current health, so the untouched 100
  // appears under the key. Waypoint 0 is the exception and leaves the key missing.
  race.ship->onTriggerEnter(*race.object("Course/Waypoint 1").getComponent<engine::Collider>());
  EXPECT_EQ(race.world.prefs().getInt("DamageShip-1"), 100);
}

TEST(VehicleMovement, PadsAndNitroEachResetTheirOwnWay) {
  RaceWorld race;
  race.startRace();
  VehicleMovement& ship = *race.ship;
  engine::Collider& boost = race.makeTrigger("BoostPad", "obsInc");
  // The pad adds 35 to the push of 40, giving 75. The nitro two seconds later adds another 40 + 35
  // and reaches 150.
  ship.onTriggerEnter(boost);
  EXPECT_FLOAT_EQ(ship.forwardSpeed, 75);
  EXPECT_EQ(race.shipSoundPlays(8), 1);
  EXPECT_FLOAT_EQ(race.world.instance<VehicleAVFX>()->exhaustLight->intensity, 4);
  EXPECT_EQ(race.world.instance<VehicleAVFX>()->exhaustLight->color, (engine::Color{0.3f, 0.6f, 0.8f, 1}));

  race.runGameSeconds(2);
  ship.Nitro();
  EXPECT_FLOAT_EQ(ship.forwardSpeed, 150) << "nitro adds CommonSpeed + 35 on top";
  EXPECT_EQ(race.shipSoundPlays(6), 1);
  // This ends 7.8 s after the pad and the next wait ends at 8.2 s, either side of the pad's 8 s
  // timer. That timer sets the push back to 40 and does not just subtract its own share, so the
  // later nitro ends with it.
  race.runGameSeconds(5.8f);
  EXPECT_FLOAT_EQ(ship.forwardSpeed, 150);
  race.runGameSeconds(0.4f);
  EXPECT_FLOAT_EQ(ship.forwardSpeed, 40) << "the pad's own timer ends the nitro too";

  engine::Collider& slow = race.makeTrigger("SlowPad", "obsDes");
  ship.onTriggerEnter(slow);
  EXPECT_FLOAT_EQ(ship.forwardSpeed, 20);
  race.runGameSeconds(8.1f);
  EXPECT_FLOAT_EQ(ship.forwardSpeed, 40);
}

TEST(VehicleMovement, ShieldProtectsForElevenAndAHalfSeconds) {
  RaceWorld race;
  race.startRace();
  VehicleMovement& ship = *race.ship;
  auto* bubble = ship.shield->getComponent<ShieldRotate>();
  auto* bubbleRenderer = ship.shield->getComponent<engine::Renderer>();
  EXPECT_FALSE(bubble->visible);
  EXPECT_FALSE(bubbleRenderer->enabled());

  ship.Shield();
  EXPECT_EQ(race.shipSoundPlays(9), 1);
  EXPECT_TRUE(bubble->visible);
  EXPECT_TRUE(bubbleRenderer->enabled());
  // The four waits reach 1.4, 1.6, 11.4 and 11.6 s after the shield goes up. They bracket the
  // sound at about 1.5 s and the end of the shield at 11.5 s.
  race.runGameSeconds(1.4f);
  EXPECT_EQ(race.shipSoundPlays(7), 0);
  race.runGameSeconds(0.2f);
  EXPECT_EQ(race.shipSoundPlays(7), 1);
  race.runGameSeconds(9.8f);
  EXPECT_TRUE(bubble->visible);
  race.runGameSeconds(0.2f);
  EXPECT_FALSE(bubble->visible);
  EXPECT_FALSE(bubbleRenderer->enabled());
}

// Sets up a wall and a damaging object, and keeps the ship's body and hull mesh at hand so that
// tests can compare velocity and vertices before and after a hit.
class WallImpact : public ::testing::Test {
 protected:
  void SetUp() override {
    race.startRace();
    wall = &race.world.createObject("Wall");
    wall->setLayer(core::layers::Wall);
    wall->addComponent<engine::BoxCollider>();
    hazard = &race.world.createObject("Spikes");
    hazard->setLayer(core::layers::Damage);
    hazard->addComponent<engine::BoxCollider>();
    body = race.playerShip->getComponent<engine::Rigidbody>();
    hull = &race.object("Ship-1/Body").getComponent<engine::MeshFilter>()->mesh();
  }
  // A head-on hit 1.2 units in front of the ship's centre.
  void hitWall() {
    const engine::Vec3 centre = race.playerShip->transform().position();
    const engine::Vec3 nose = race.playerShip->transform().forward();
    // The relative velocity of 20 points along the contact normal, so the full speed counts as
    // impact strength.
    race.ship->onCollisionEnter(RaceWorld::collisionWith(*wall, centre + nose * 1.2f, -nose, -nose * 20.0f));
  }
  RaceWorld race;
  engine::GameObject* wall = nullptr;
  engine::GameObject* hazard = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Mesh* hull = nullptr;
};

TEST_F(WallImpact, ShieldStopsPushBackDentAndHealthStoreButNotMissileDamage) {
  race.ship->Shield();
  // A copy is needed here. A reference would follow the mesh and compare equal even after a dent.
  const std::vector<engine::Vec3> before = hull->vertices();
  body->setVelocity({0, 0, 5});
  hitWall();
  EXPECT_EQ(body->velocity(), engine::Vec3(0, 0, 5));
  EXPECT_EQ(hull->vertices(), before);
  EXPECT_EQ(race.shipSoundPlays(2), 0);
  EXPECT_FALSE(race.world.prefs().hasKey("DamageShip-1"));

  race.ship->onCollisionEnter(
      RaceWorld::collisionWith(*hazard, race.playerShip->transform().position(), engine::kUp));
  EXPECT_EQ(race.ship->health, 95) << "damage still applies under the shield";
  EXPECT_FALSE(race.world.prefs().hasKey("DamageShip-1"));
}

TEST_F(WallImpact, HardHitBouncesDentsTheNoseAndStoresHealth) {
  const std::vector<engine::Vec3> before = hull->vertices();
  body->setVelocity({0, 0, 5});
  hitWall();
  // The bounce replaces the velocity and does not mirror it: a ship moving along z leaves with
  // (10, 0, 0).
  EXPECT_EQ(body->velocity(), engine::Vec3(10, 0, 0));
  EXPECT_EQ(race.shipSoundPlays(2), 1);
  EXPECT_NEAR(race.ship->colStrength, 20, 1e-3f);
  EXPECT_EQ(race.world.prefs().getInt("DamageShip-1"), 100);
  const std::vector<engine::Vec3>& after = hull->vertices();
  ASSERT_EQ(after.size(), before.size());
  int noseMoved = 0, tailMoved = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool moved = engine::magnitude(after[i] - before[i]) > 1e-4f;
    // Adding a bool counts 1 for a moved vertex and 0 otherwise. Only vertices near the two ends
    // are counted.
    if (before[i].z > 0.5f) noseMoved += moved;
    if (before[i].z < -0.5f) tailMoved += moved;
    // No vertex may move further than this limit. The small extra allows for rounding in the
    // subtraction.
    EXPECT_LE(engine::magnitude(after[i] - before[i]), race.ship->maxMoveDelta * 0.4f + 1e-4f);
  }
  EXPECT_GT(noseMoved, 0);
  // The contact is 1.2 ahead of the centre and the tail is at z = -1, about 2.2 away, while the
  // nose at z = 1 is close to it.
  EXPECT_EQ(tailMoved, 0) << "vertices beyond the dent radius stay";
}

TEST_F(WallImpact, ContactNearTheCentreBouncesWithoutDent) {
  const std::vector<engine::Vec3> before = hull->vertices();
  const engine::Vec3 centre = race.playerShip->transform().position();
  // Same wall and same speed as the hard hit, but only 0.5 from the centre instead of 1.2. The
  // distance alone decides that the dent and its sound are left out, while the bounce still
  // happens.
  race.ship->onCollisionEnter(
      RaceWorld::collisionWith(*wall, centre + engine::Vec3(0, 0, 0.5f), {0, 0, -1}, {0, 0, -20}));
  EXPECT_EQ(body->velocity(), engine::Vec3(10, 0, 0));
  EXPECT_EQ(race.shipSoundPlays(2), 0);
  EXPECT_EQ(hull->vertices(), before);
}

TEST(VehicleMovement, MissilesLaunchInPairsAfterTheirDelay) {
  RaceWorld race;
  race.startRace();
  auto missiles = [&] { return countObjectsNamed(race.world, "Missile"); };
  race.gm->Fire();
  EXPECT_EQ(missiles(), 2);
  EXPECT_EQ(race.shipSoundPlays(5), 1);
  race.runGameSeconds(1.5f);
  // This launch is refused at 1.5 s and must not restart the wait. If it did, the launch at 2.1 s
  // would be refused as well and the count would stay at 2.
  race.gm->Fire();
  EXPECT_EQ(missiles(), 2) << "2 s between launches";
  race.runGameSeconds(0.6f);
  race.gm->Fire();
  EXPECT_EQ(missiles(), 4);
  EXPECT_EQ(race.shipSoundPlays(5), 2);
}

// Launched from rest, a missile would be overtaken and rammed by the ship at speed: it leaves at
// the ship's forward speed (and only that, whatever the ship's bobbing).
TEST(VehicleMovement, MissilesLeaveAtTheShipsForwardSpeed) {
  RaceWorld race;
  // Replaces the scene's bare missile with one that has a body, since only a body has a velocity
  // to check. It has to be registered before the launch.
  race.world.addTemplate("Missile", [](engine::World& world) -> engine::GameObject& {
    engine::GameObject& m = world.createObject("Missile");
    m.setTag("PlayerMissile");
    m.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 1, .useGravity = false});
    return m;
  });
  race.startRace();
  const engine::Vec3 forward = race.playerShip->transform().forward();
  // The downward 3 stands in for hover bobbing. No frame runs before Fire, so the ship launches
  // with exactly this velocity.
  race.playerShip->getComponent<engine::Rigidbody>()->setVelocity(forward * 80.0f + engine::Vec3(0, -3, 0));
  race.gm->Fire();
  int seen = 0;
  for (const auto& o : race.world.objects()) {
    if (o->name() != "Missile") continue;
    ++seen;
    const engine::Vec3 v = o->getComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(engine::dot(v, forward), 80, 0.5f);
    // Removes the forward part of the velocity and checks that almost nothing is left, so the
    // ship's downward 3 was not passed on.
    EXPECT_NEAR(engine::magnitude(v - forward * engine::dot(v, forward)), 0, 0.5f) << "nothing but forward";
  }
  // Without this count the loop would also pass if no missile had been launched.
  EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace hover_race
