// Collectables, aliens, missiles of both sides, the shield bubble and the track hazards.
#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/animation.hpp"
#include "engine/math.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "hover_race/combat/ai_manager.hpp"
#include "hover_race/combat/ai_missile.hpp"
#include "hover_race/combat/enemy_alien.hpp"
#include "hover_race/combat/missile_manage.hpp"
#include "hover_race/combat/obstacles_manager.hpp"
#include "hover_race/combat/rock_fall.hpp"
#include "hover_race/combat/rotate_obj.hpp"
#include "hover_race/combat/shield_rotate.hpp"
#include "hover_race/combat/starting_point_check.hpp"
#include "tests/hover_race/race_world.hpp"

namespace hover_race {
namespace {

using testing::RaceOptions;
using testing::RaceWorld;

// The path names Ship-1 outright, so tests that use this helper must fly that ship. The lookup is
// dereferenced without a check, so the object has to carry a collider.
engine::Collider& playerSensor(RaceWorld& race) {
  return *race.object("Ship-1/PlayerSensor").getComponent<engine::Collider>();
}
// Takes the first child of the first AI ship, so it depends on the order in which the ship's
// children were attached, not on their names.
engine::Collider& aiSensor(RaceWorld& race) {
  return *race.aiShips[0]->transform().child(0)->gameObject().getComponent<engine::Collider>();
}

// Builds a pickup whose kind is decided by its tag alone. The tag is set before RotateObj is
// added, and callers run a frame before using it, so the component has a tag to read when it
// starts. It hangs 300 units up and the tests hand it trigger events directly instead of flying a
// ship into it.
RotateObj& collectable(RaceWorld& race, const char* tag) {
  engine::GameObject& o = race.world.createObject(std::string("Pickup-") + tag);
  o.setTag(tag);
  o.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.isTrigger = true});
  o.transform().setPosition({0, 300, 0});
  return o.addComponent<RotateObj>();
}

// Crystals come in hundreds (30 becomes 130) while the other kinds add one. The last row has a tag
// that names no kind and must still behave as a crystal, 0 becoming 100.
TEST(Collectables, EachKindRaisesItsStockAndFlashes) {
  struct Case {
    const char* tag;
    Collectable kind;
    const char* key;
    int before, after;
    const char* flash;
  };
  for (const Case& c :
       {Case{"Crystal", Collectable::Crystal, "PlayAreaCrystal", 30, 130, "Ship-1/Lightening"},
        Case{"Diamond", Collectable::Diamond, "PlayAreaDiamond", 2, 3, "Ship-1/Gem"},
        Case{"shield", Collectable::shield, "useShield", 2, 3, "Ship-1/Lightening"},
        Case{"nos", Collectable::nitro, "useNitro", 7, 8, "Ship-1/Lightening"},
        Case{"Untagged", Collectable::Crystal, "PlayAreaCrystal", 0, 100, "Ship-1/Lightening"}}) {
    // Each row gets its own race, and the stock is written before the race starts, so no count or
    // flash carries over from the row before.
    RaceWorld race;
    race.world.prefs().setInt(c.key, c.before);
    race.startRace();
    RotateObj& pickup = collectable(race, c.tag);
    race.world.runFrame();
    EXPECT_EQ(pickup.coll, c.kind) << c.tag;
    // Once the object is destroyed, the pickup reference dangles. This Ref can still be tested
    // then, which is how the removal is checked at the end of the loop.
    engine::Ref<engine::GameObject> object(pickup.gameObject());
    pickup.onTriggerEnter(playerSensor(race));
    pickup.onTriggerEnter(playerSensor(race));  // a second collider of the ship in the same step
    EXPECT_EQ(race.world.prefs().getInt(c.key), c.after) << c.tag << " counts once";
    EXPECT_TRUE(race.active(c.flash)) << c.tag;
    // Both labels are compared with the stored values for every kind, so a shield or nitro pickup
    // must leave the crystal and diamond labels correct as well.
    EXPECT_EQ(race.text("UI/AiManager/crystalText").text,
              std::to_string(race.world.prefs().getInt("PlayAreaCrystal")));
    EXPECT_EQ(race.text("UI/AiManager/DiamondText").text,
              std::to_string(race.world.prefs().getInt("PlayAreaDiamond")));
    // Destruction takes effect in a frame, not inside the trigger call. That is why the second
    // trigger above still reaches a live pickup, which has to remember by itself that it was
    // already taken.
    race.world.runFrame();
    EXPECT_FALSE(object) << c.tag << " is taken";
  }
}

// The race's sums are made in 64 bits and clamped as the hangar's are: a stock near the top of
// the int range stays at the top instead of wrapping to a negative sum the hangar would bank.
TEST(Collectables, SumsNearTheTopOfTheIntRangeClamp) {
  // The expected result in every row is the largest int itself, so a sum that wraps, or a pickup
  // that refuses to store anything below the limit, fails the test.
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* tag;
    const char* key;
    int before;
  };
  // The crystal row starts 7 below the limit, so adding 100 would overshoot by 93. The other rows
  // start exactly at the limit, where even one more would overflow.
  for (const Case& c :
       {Case{"Crystal", "PlayAreaCrystal", 2147483640}, Case{"Diamond", "PlayAreaDiamond", kMax},
        Case{"nos", "useNitro", kMax}, Case{"shield", "useShield", kMax}}) {
    RaceWorld race;
    race.world.prefs().setInt(c.key, c.before);
    race.startRace();
    RotateObj& pickup = collectable(race, c.tag);
    race.world.runFrame();
    pickup.onTriggerEnter(playerSensor(race));
    EXPECT_EQ(race.world.prefs().getInt(c.key), kMax) << c.tag;
  }
}

// The two stocks start at different values, 2 and 7, so a pickup that raised the wrong key or
// wrote one stock into the other's label would show up here.
TEST(Collectables, ShieldChargeLeavesNitroAloneAndRefreshesTheStockLabels) {
  RaceWorld race;
  race.world.prefs().setInt("useShield", 2);
  race.world.prefs().setInt("useNitro", 7);
  race.startRace();
  RotateObj& pickup = collectable(race, "shield");
  race.world.runFrame();
  pickup.onTriggerEnter(playerSensor(race));
  EXPECT_EQ(race.world.prefs().getInt("useShield"), 3);
  EXPECT_EQ(race.world.prefs().getInt("useNitro"), 7);
  EXPECT_EQ(race.text("UI/raceControls/shieldRemaining").text, "3");
  EXPECT_EQ(race.text("UI/raceControls/nitroRemaining").text, "7");
}

TEST(Collectables, AiShipsLeaveThemInPlace) {
  RaceWorld race;
  race.startRace();
  RotateObj& pickup = collectable(race, "Diamond");
  engine::Ref<engine::GameObject> object(pickup.gameObject());
  // This frame lets the pickup start. The one after the trigger is needed too, since a wrongly
  // queued removal would only become visible once a frame has run.
  race.world.runFrame();
  pickup.onTriggerEnter(aiSensor(race));
  race.world.runFrame();
  EXPECT_TRUE(object);
  EXPECT_EQ(race.world.prefs().getInt("PlayAreaDiamond"), 0);
  EXPECT_EQ(race.text("UI/AiManager/DiamondText").text, "0");
}

// Googletest builds a new fixture for each TEST_F, so every test gets its own race, with sound
// counts and named objects starting afresh.
class Aliens : public ::testing::Test {
 protected:
  // Places an alien on the world z axis relative to the player, with a negative distance behind
  // it. The fields are filled in after the component is added but before the next frame, so
  // callers can run a frame straight away.
  EnemyAlien& spawn(float distance) {
    engine::GameObject& o = race.world.createObject("Alien");
    o.setTag("Alien");
    o.transform().setPosition(race.playerShip->transform().position() + engine::Vec3(0, 0, distance));
    o.addComponent<engine::BoxCollider>();
    auto& animation = o.addComponent<engine::Animation>();
    animation.addClip({"byte", 0.5f});
    engine::GameObject& fire = race.world.createObject("AlienFirePoint", &o);
    auto& alien = o.addComponent<EnemyAlien>();
    alien.timeDelayForShoot = 1.5f;
    alien.firePoint = engine::Ref<engine::GameObject>(fire);
    alien.explosion = {"Explosion"};
    alien.DeadParticle = {"DeadParticle"};
    // The alien goes 1 s after its last hit but its explosion lasts 2 s. The two differ so that a
    // test can tell which timer removed what.
    alien.deadLength = 1;
    alien.explotionLength = 2;
    return alien;
  }
  // Objects already queued for destruction remain in the world's list until they are swept, so
  // they are left out here. The count is therefore right in the same frame as a removal.
  int named(std::string_view name) {
    int n = 0;
    for (const auto& o : race.world.objects())
      if (o->name() == name && !o->destroyQueued()) ++n;
    return n;
  }
  RaceWorld race;
};

// The start signal sets canAttack on both aliens, while the range decides who really fires: 50 is
// inside ninety units, and 95 is outside. The far alien must still turn towards the player.
TEST_F(Aliens, AttackOnlyAfterTheStartAndWithinNinetyUnits) {
  EnemyAlien& near = spawn(50);
  EnemyAlien& far = spawn(-95);  // behind: the ship drives away from it
  race.runGameSeconds(1);
  EXPECT_FALSE(near.canAttack);
  EXPECT_EQ(race.shipSoundPlays(0), 0);
  race.go();
  race.runGameSeconds(0.1f);
  EXPECT_TRUE(near.canAttack && far.canAttack);
  EXPECT_EQ(race.shipSoundPlays(0), 1) << "only the near alien attacks";
  EXPECT_LT(engine::angle(near.transform().forward(),
                          race.playerShip->transform().position() - near.transform().position()),
            1.0f);
  EXPECT_LT(engine::angle(far.transform().forward(),
                          race.playerShip->transform().position() - far.transform().position()),
            1.0f)
      << "every alien faces the player";
  // The first attack came during the 0.1 s after the start. At 1.5 s after the start the 1.5 s
  // delay since that attack has not run out, and at 1.7 s it has, so the count goes from 1 to 2.
  race.runGameSeconds(1.4f);
  EXPECT_EQ(race.shipSoundPlays(0), 1);
  race.runGameSeconds(0.2f);
  EXPECT_EQ(race.shipSoundPlays(0), 2) << "one attack per timeDelayForShoot";
}

// Two hits are needed because the first leaves health at 1. The alien stands 200 units off, out of
// attack range, and the hits are delivered by calling the collision handler.
TEST_F(Aliens, TwoBulletsPlayByteOnceAndExplodeOnTheSecond) {
  EnemyAlien& alien = spawn(200);
  engine::Ref<engine::GameObject> object(alien.gameObject());
  race.world.runFrame();
  engine::GameObject& bullet = race.world.createObject("Bullet");
  bullet.setTag("SpaceshipBullet");
  bullet.addComponent<engine::BoxCollider>();
  auto hit = [&] {
    alien.onCollisionEnter(RaceWorld::collisionWith(bullet, alien.transform().position(), engine::kUp));
  };
  hit();
  EXPECT_EQ(alien.health, 1);
  auto* animation = object->getComponent<engine::Animation>();
  EXPECT_TRUE(animation->isPlaying("byte"));
  // Stopping the clip by hand matters: otherwise the animation left from the first hit could still
  // be playing and hide whether the second hit started it again.
  animation->stop();
  hit();
  EXPECT_FALSE(animation->isPlaying("byte")) << "the last hit plays no animation";
  EXPECT_EQ(named("Explosion"), 1);
  // Measured from the last hit, the checks fall at 0.9 s, 1.1 s and 2.1 s. They straddle the
  // alien's 1 s, then pass the explosion's 2 s, so the explosion is shown to outlive the alien
  // without being spawned twice.
  race.runGameSeconds(0.9f);
  EXPECT_TRUE(object);
  race.runGameSeconds(0.2f);
  EXPECT_FALSE(object) << "removed deadLength after the last hit";
  EXPECT_EQ(named("Explosion"), 1);
  race.runGameSeconds(1.0f);
  EXPECT_EQ(named("Explosion"), 0) << "the explosion goes after explotionLength";
}

// Both ways of being hit must kill a fresh alien in one blow, and it is gone after a single frame
// rather than after deadLength.
TEST_F(Aliens, OnePlayerMissileIsAKill) {
  for (bool asTrigger : {true, false}) {
    EnemyAlien& alien = spawn(200);
    engine::Ref<engine::GameObject> object(alien.gameObject());
    race.world.runFrame();
    engine::Collider& missile = race.makeTrigger("Rocket", "PlayerMissile");
    // Both passes share one race, so sounds add up and the first pass's particle is still there in
    // the second. The sound is therefore compared with a count taken beforehand, and the particles
    // are expected to be 1, then 2.
    const int kills = race.shipSoundPlays(1);
    if (asTrigger)
      alien.onTriggerEnter(missile);
    else
      alien.onCollisionEnter(
          RaceWorld::collisionWith(missile.gameObject(), alien.transform().position(), engine::kUp));
    EXPECT_EQ(race.shipSoundPlays(1), kills + 1);
    EXPECT_EQ(named("DeadParticle"), asTrigger ? 1 : 2);
    race.world.runFrame();
    EXPECT_FALSE(object) << (asTrigger ? "trigger" : "collision");
  }
}

// The crate goes through the same handler as the alien, so a remover that ignored the tag would
// destroy both.
TEST(AlienRemover, RemovesOnlyAliens) {
  RaceWorld race;
  engine::GameObject& remover = race.world.createObject("StartingPoint");
  auto& check = remover.addComponent<StartingPointCheck>();
  engine::Collider& alien = race.makeTrigger("Alien", "Alien");
  engine::Collider& other = race.makeTrigger("Crate");
  engine::Ref<engine::GameObject> alienObject(alien.gameObject()), otherObject(other.gameObject());
  check.onTriggerEnter(alien);
  check.onTriggerEnter(other);
  race.world.runFrame();
  EXPECT_FALSE(alienObject);
  EXPECT_TRUE(otherObject);
}

TEST(Missiles, PlayerMissileSpeedsUpEveryFrameAndGoesOnImpact) {
  RaceWorld race;
  race.world.runFrame();
  engine::GameObject& m = race.world.createObject("Rocket");
  m.transform().setPosition({0, 100, 0});
  // Gravity is off so that the velocity read later comes from the missile's own push.
  m.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.useGravity = false});
  m.addComponent<engine::SphereCollider>();
  auto& missile = m.addComponent<MissileManage>();
  missile.speed = 2;
  // One frame now equals one physics step, which makes the push per frame countable: five frames,
  // less the starting one, give 4 x 2 = 8. The tolerance of 2.01 allows for one push more or
  // fewer.
  race.world.setFrameTime(race.world.time().fixedDeltaTime());
  for (int i = 0; i < 5; ++i) race.world.runFrame();
  // The first frame starts it; every frame after adds 2 along its nose.
  EXPECT_NEAR(m.getComponent<engine::Rigidbody>()->velocity().z, 8, 2.01f);
  EXPECT_GT(m.getComponent<engine::Rigidbody>()->velocity().z, 5);

  engine::Ref<engine::GameObject> object(m);
  missile.onTriggerEnter(race.makeTrigger("Gate"));
  race.runGameSeconds(0.9f);
  EXPECT_TRUE(object) << "a trigger removes it 1 s later";
  race.runGameSeconds(0.2f);
  EXPECT_FALSE(object);

  engine::GameObject& m2 = race.world.createObject("Rocket2");
  // This missile has no rigid body and has not lived through a frame when it is hit, so the
  // collision handler must work without either.
  auto& second = m2.addComponent<MissileManage>();
  engine::Ref<engine::GameObject> object2(m2);
  engine::GameObject& rock = race.world.createObject("Rock");
  second.onCollisionEnter(RaceWorld::collisionWith(rock, {0, 0, 0}, engine::kUp));
  race.world.runFrame();
  EXPECT_FALSE(object2) << "a collision removes it at once";
}

// The script sits on a child, yet it is the parent carrier that must go. Both missiles share one
// race, which also shows that blocking one leaves the other's timer alone.
TEST(Missiles, EnemyMissileCarrierGoesAfterThreeSecondsOrAtTheFirstTrigger) {
  RaceWorld race;
  auto spawn = [&](const char* name) {
    engine::GameObject& carrier = race.world.createObject(name);
    carrier.setTag("EnemyMissile");
    engine::GameObject& m = race.world.createObject("Warhead", &carrier);
    m.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.useGravity = false});
    return &m.addComponent<AiMissile>();
  };
  AiMissile* timed = spawn("Timed");
  AiMissile* blocked = spawn("Blocked");
  // The carriers are held by Ref because removing a carrier takes its warhead along, after which
  // the AiMissile pointer may no longer be used.
  engine::Ref<engine::GameObject> timedCarrier(timed->gameObject().parent());
  engine::Ref<engine::GameObject> blockedCarrier(blocked->gameObject().parent());
  race.world.runFrame();
  blocked->onTriggerEnter(race.makeTrigger("Shield"));
  race.world.runFrame();
  EXPECT_FALSE(blockedCarrier);
  // Two frames have already passed, so this stops just short of 3 s, and the 0.3 s further on
  // carries the missile past it.
  race.runGameSeconds(2.8f);
  EXPECT_TRUE(timedCarrier);
  EXPECT_GT(timed->rb->velocity().z, 0) << "pushed along its nose";
  race.runGameSeconds(0.3f);
  EXPECT_FALSE(timedCarrier);
}

// The turn is counted in frames, not seconds: four frames at 5 degrees make 20 whatever the frame
// time. The first frame is needed for the bubble to hide itself before its resting rotation is
// recorded.
TEST(ShieldBubble, HiddenAtStartAndTurningWhileShown) {
  RaceWorld race;
  race.world.runFrame();
  auto* bubble = race.object("Ship-1/Shield").getComponent<ShieldRotate>();
  const engine::Quat start = bubble->transform().rotation();
  race.world.runFrame();
  EXPECT_EQ(bubble->transform().rotation(), start) << "hidden bubbles do not turn";
  bubble->setShown(true);
  for (int i = 0; i < 4; ++i) race.world.runFrame();
  EXPECT_NEAR(engine::angle(start, bubble->transform().rotation()), 20, 0.5f) << "5 degrees per frame";
}

// The rock waits inactive and kinematic, so the trigger has to do two things: switch it on and
// hand it over to physics. Without the second it would appear but hang in the air.
TEST(Hazards, RockFallsWhenTriggeredAndIsGoneEightSecondsLater) {
  RaceWorld race;
  engine::GameObject& rock = race.world.createObject("Rock");
  rock.transform().setPosition({50, 20, 50});
  rock.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
  rock.addComponent<engine::SphereCollider>();
  rock.setActive(false);
  engine::GameObject& zone = race.world.createObject("RockZone");
  auto& fall = zone.addComponent<Rock_Fall>();
  fall.Rock_Obj = engine::Ref<engine::GameObject>(rock);
  engine::Ref<engine::GameObject> rockRef(rock);
  fall.onTriggerEnter(playerSensor(race));
  EXPECT_TRUE(rock.activeSelf());
  EXPECT_FALSE(rock.getComponent<engine::Rigidbody>()->isKinematic());
  race.runGameSeconds(1);
  EXPECT_LT(rock.transform().position().y, 20) << "it falls";
  // Together with the second above this makes 8.1 s, just past the rock's 8 s. The zone then holds
  // an empty reference, and a second trigger must cope with it.
  race.runGameSeconds(7.1f);
  EXPECT_FALSE(rockRef);
  fall.onTriggerEnter(playerSensor(race));  // nothing left to drop
}

TEST(Hazards, ObstacleTurnsOneDegreePerSecond) {
  RaceWorld race;
  engine::GameObject& o = race.world.createObject("Turner");
  o.addComponent<ObstaclesManager>();
  race.runGameSeconds(3);
  // The angle alone would accept a turn about any axis. Only a turn about x tips the up vector
  // towards z, by sin 3 degrees or about 0.052, and the positive sign fixes the direction.
  EXPECT_NEAR(engine::angle(engine::kIdentity, o.transform().rotation()), 3, 0.05f);
  EXPECT_NEAR(o.transform().up().z, std::sin(3 * engine::kDegToRad), 1e-3f) << "about its own x axis";
}

}  // namespace
}  // namespace hover_race
