// Coins on the track and drift coins: what each pays, when, and a real hand-brake drift.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "kits/vehicle/vehicle_controller.hpp"
#include "missions/rewards/coin_collect.hpp"
#include "missions/rewards/diamond_collect.hpp"
#include "missions/rewards/drift_coin_plus.hpp"
#include "scenes/missions/missions_scenes.hpp"
#include "scenes/missions/play_area_tracks.hpp"

namespace {

using missions::DriftCoin_Plus;

// Checks the ways a level pays coins: pick-ups on the track, their swing and their spawner, and
// the coins earned by drifting. Pick-up tests hand a tagged collider straight to onTriggerEnter,
// so no physics contact is needed. Drift tests mostly write DRIFT_START themselves and step time,
// while the last one lets a real car produce it. Both kinds add to the same two saved numbers, the
// lasting balance CURRENT_GOLD and the level's own GamePlayDrift_Coin.
engine::Collider& tagged(engine::World& world, const std::string& tag) {
  engine::GameObject& o = world.createObject(tag);
  o.setTag(tag);
  return o.addComponent<engine::SphereCollider>();
}

TEST(Coins, EachPickUpPaysOneCoinWithASound) {
  engine::World world;
  scenes::missions::buildSoundObject(world);
  world.prefs().setInt("CURRENT_GOLD", 10);
  std::vector<missions::Diamond_Collect*> coins;
  for (int i = 0; i < 2; ++i)
    coins.push_back(&world.createObject("Coin").addComponent<missions::Diamond_Collect>());
  world.runFrame();
  engine::Collider& car = tagged(world, "Player");
  coins[0]->onTriggerEnter(tagged(world, "CAR_BODY"));  // only the car's root takes it
  // The same coin is entered twice before any frame runs, so it still exists the second time and
  // has to remember that it was taken. Two coins from a balance of 10 give 12.
  coins[0]->onTriggerEnter(car);
  coins[0]->onTriggerEnter(car);  // its other colliders in the same step pay nothing more
  coins[1]->onTriggerEnter(car);
  // A taken coin is gone after the next frame, which is why the search for leftovers comes after
  // this one.
  world.runFrame();
  EXPECT_EQ(world.prefs().getInt("CURRENT_GOLD"), 12);
  EXPECT_EQ(world.prefs().getInt("GamePlayDrift_Coin"), 2);
  EXPECT_EQ(world.audio().countPlays("#Coin_Collect"), 2);
  EXPECT_TRUE(world.findObjectsOfType<missions::Diamond_Collect>().empty());
}

TEST(Coins, ACoinSwingsOneWayThenTheOther) {
  engine::World world;
  auto& coin = world.createObject("Coin").addComponent<missions::Diamond_Collect>();
  world.runFrame();
  EXPECT_TRUE(coin.Rotate);
  int flips = 0;
  bool last = coin.Rotate;
  for (int i = 0; i < 60 * 17; ++i) {  // r is 2 to 4 s: between 2 and 8 flips in 17 s
    world.runFrame();
    flips += coin.Rotate != last;
    last = coin.Rotate;
  }
  // With the longest swing of 4 s the flips fall at 4, 8, 12 and 16 s, which makes four. With the
  // shortest of 2 s the eighth falls at 16 s and a ninth would need 18.
  EXPECT_GE(flips, 4);
  EXPECT_LE(flips, 8);
}

TEST(Coins, ASpawnerPlacesOneCoinFromItsTemplate) {
  engine::World world;
  scenes::missions::registerCoinTemplate(world);
  engine::GameObject& spawner = world.createObject("Spawner");
  spawner.transform().setPosition({3, 1, 7});
  spawner.addComponent<missions::Coin_Collect>();
  // The second frame would show a spawner that places a coin on each frame instead of once.
  world.runFrames(2);
  const auto coins = world.findObjectsOfType<missions::Diamond_Collect>();
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_FLOAT_EQ(coins[0]->transform().position().z, 7);
}

// Drift coins with "DRIFT_START" written by the test (no car here to rewrite it each frame).
struct DriftWorld {
  // Starts with the banner hidden and a balance of 100, so pay shows as a difference. The closing
  // frame lets the component start, which sets the level's counter to 0 before a test begins to
  // count.
  DriftWorld() {
    world.prefs().setInt("CURRENT_GOLD", 100);
    banner = &world.createObject("Drift_Obj");
    banner->setActive(false);
    drift = &world.createObject("HUD").addComponent<DriftCoin_Plus>();
    drift->Drift_Obj = engine::Ref(banner);
    world.runFrame();
  }
  // Sets the flag first and then lets time pass, so the whole span counts as drifting or as not
  // drifting.
  void drifting(bool on, float seconds) {
    world.prefs().setInt("DRIFT_START", on ? 1 : 0);
    world.runSeconds(seconds);
  }
  int gold() { return world.prefs().getInt("CURRENT_GOLD"); }
  int level() { return world.prefs().getInt("GamePlayDrift_Coin"); }

  // The world owns the objects, and the two pointers below are only valid while it lives.
  engine::World world;
  engine::GameObject* banner = nullptr;
  DriftCoin_Plus* drift = nullptr;
};

TEST(DriftCoins, EveryStepBegunWhileDriftingPaysOneSecondAfterTheDrift) {
  struct Case {
    float drift;
    int coins;
  };
  // A step begins at once and then every 0.2 s. A drift of 1.1 s has begun steps at 0, 0.2, 0.4,
  // 0.6, 0.8 and 1.0 s, which makes 6 coins, and one of 0.1 s still earns the first.
  for (const Case c : {Case{0.1f, 1}, Case{1.1f, 6}, Case{1.9f, 10}}) {
    DriftWorld w;
    w.drifting(true, c.drift);
    EXPECT_TRUE(w.banner->activeSelf());
    w.drifting(false, 0.9f);
    EXPECT_EQ(w.gold(), 100) << c.drift;  // not paid yet
    EXPECT_FLOAT_EQ(missions::driftCoinValue(w.world), static_cast<float>(c.coins)) << c.drift;
    w.world.runSeconds(0.2f);
    EXPECT_EQ(w.gold(), 100 + c.coins) << c.drift;
    EXPECT_EQ(w.level(), c.coins) << c.drift;
    EXPECT_FALSE(w.banner->activeSelf());
    EXPECT_FLOAT_EQ(missions::driftCoinValue(w.world), 0);
  }
}

// A pay-out takes whatever has been collected by the time it fires, not just the steps of the
// drift that started its wait.
TEST(DriftCoins, ANewDriftWithinTheSecondIsBankedByTheFirstPayOut) {
  DriftWorld w;
  w.drifting(true, 0.5f);   // 3 steps
  w.drifting(false, 0.5f);  // the first pay-out waits until 1 s after this
  w.drifting(true, 0.55f);  // 2 steps of the new drift done by then
  EXPECT_EQ(w.gold(), 100 + 5);
  EXPECT_FALSE(w.banner->activeSelf());  // the pay-out hid the banner mid-drift
  w.drifting(true, 1.35f);               // the new drift lasted 1.9 s: 10 steps, 2 of them banked already
  w.drifting(false, 1.2f);
  // The first pay-out left 105, and the 8 steps not yet banked bring it to 113. No step is lost or
  // paid twice.
  EXPECT_EQ(w.gold(), 100 + 3 + 10);
  EXPECT_EQ(w.level(), 13);
}

TEST(DriftCoins, ALevelStartsItsCounterAtZero) {
  DriftWorld w;
  w.world.prefs().setInt("GamePlayDrift_Coin", 9);
  // A second component stands in for the next level's, since the reset belongs to its start.
  w.world.createObject("HUD 2").addComponent<DriftCoin_Plus>();
  w.world.runFrame();
  EXPECT_EQ(w.level(), 0);
  EXPECT_EQ(w.gold(), 100);  // the balance keeps what was paid
}

TEST(DriftCoins, AHandBrakeTurnAtSpeedPays) {
  engine::World world;
  // The top of the ground lies at height 0 and it reaches from -100 to 100 along z. Starting at
  // -80 leaves the car 180 units of straight run.
  world.createObject("Ground").addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {200, 1, 200}});
  engine::GameObject& car = kits::vehicle::buildVehicle(world, {.position = {0, 0.8f, -80}});
  auto& controller = *car.getComponent<kits::vehicle::VehicleController>();
  auto& drift = world.createObject("HUD").addComponent<DriftCoin_Plus>();
  world.prefs().setInt("CURRENT_GOLD", 0);
  controller.setAutopilot(kits::vehicle::DriverInput{.throttle = 1});
  // Stops as soon as the speed is reached and gives up after 8 s, so a car that fails to
  // accelerate ends in the assertion below.
  for (int i = 0; i < 60 * 8 && controller.speedKmh() < 60; ++i) world.runFrame();
  ASSERT_GT(controller.speedKmh(), 55);
  controller.setAutopilot(kits::vehicle::DriverInput{.throttle = 0.3f, .steer = 1, .handbrake = true});
  bool drifted = false;
  for (int i = 0; i < 60 * 2; ++i) {
    world.runFrame();
    // Collected over the whole turn, because the drift may already have ended when the loop does.
    drifted |= drift.Starting;
  }
  EXPECT_TRUE(drifted);
  controller.setAutopilot(kits::vehicle::DriverInput{.brake = 1});
  // Three seconds leave room for the drift to end and for the one-second wait before the pay-out.
  world.runSeconds(3);
  EXPECT_GT(world.prefs().getInt("CURRENT_GOLD"), 0);
  EXPECT_EQ(world.prefs().getInt("CURRENT_GOLD"), world.prefs().getInt("GamePlayDrift_Coin"));
}

}  // namespace
