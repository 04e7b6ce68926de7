// The level objectives: parking zones and their countdown, the point manager's chain and taxi
// fare, checkpoints and the final point. Contacts are delivered as the physics would deliver
// them (the tags are what the objectives test); one test parks a real car.
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "missions/level/level_state.hpp"
#include "missions/objectives/checkpoint_collect.hpp"
#include "missions/objectives/checkpoint_sequence.hpp"
#include "missions/objectives/lvl_complete_chk.hpp"
#include "missions/objectives/lvl_point_manager.hpp"
#include "missions/objectives/open_final_point.hpp"
#include "missions/objectives/taxi_pickup.hpp"

namespace {

using missions::LVL_Complete_CHK;
using missions::LVL_POINT_Manager;

// Makes a new object on each call, named after its tag and owned by the world. It exists to be
// passed by hand to the trigger handlers, so its place and size do not matter to the tests that
// use it.
engine::Collider& tagged(engine::World& world, const std::string& tag) {
  engine::GameObject& o = world.createObject(tag);
  o.setTag(tag);
  return o.addComponent<engine::SphereCollider>();
}

struct ZoneWorld {
  ZoneWorld() {
    for (const char* tag : kits::vehicle::kWheelTags) wheels.push_back(&tagged(world, tag));
  }
  // The three flags choose what the zone does once its count runs out. They are independent, so a
  // test may set more than one on the same zone.
  LVL_Complete_CHK& zone(bool complete, bool pickup = false, bool drop = false) {
    auto& z = world.createObject("Zone").addComponent<LVL_Complete_CHK>();
    z.LVL_Comp = complete;
    z.Pickup = pickup;
    z.Drop = drop;
    return z;
  }
  // Enters the first `count` wheels, which must be no more than the four that exist. No exit is
  // ever delivered here, so the wheels stay in until a test calls onTriggerExit itself.
  void enter(LVL_Complete_CHK& z, int count = 4) {
    for (int i = 0; i < count; ++i) z.onTriggerEnter(*wheels[static_cast<std::size_t>(i)]);
  }
  // The count is kept per world and not per zone, so a test reads it without naming the zone that
  // is counting.
  float counter() { return missions::parkingCounter(world); }
  missions::LevelState& state() { return missions::levelState(world); }

  engine::World world;
  std::vector<engine::Collider*> wheels;
};

// The count rests at 6, drops to 5 on the first frame with all wheels in, then loses one each
// second. After 4.9 s it has passed four of those steps and reads 1, and the further 0.2 s carries
// it over the fifth.
TEST(ParkingZone, AllFourWheelsForFiveWholeSecondsCompletes) {
  ZoneWorld w;
  auto& zone = w.zone(true);
  w.world.runFrame();
  EXPECT_FLOAT_EQ(w.counter(), 6);
  w.enter(zone);
  w.world.runFrame();
  EXPECT_FLOAT_EQ(w.counter(), 5);
  w.world.runSeconds(4.9f);
  EXPECT_EQ(w.state().CHK_LEVEL_Complete, 0);
  EXPECT_FLOAT_EQ(w.counter(), 1);
  w.world.runSeconds(0.2f);
  EXPECT_EQ(w.state().CHK_LEVEL_Complete, 1);
  EXPECT_FLOAT_EQ(w.counter(), 0);  // a zone that only completes leaves the count at 0
}

// Ten seconds is twice the time a full set of wheels needs, and the count must not even leave its
// resting value of 6.
TEST(ParkingZone, ThreeWheelsNeverCount) {
  ZoneWorld w;
  auto& zone = w.zone(true);
  w.enter(zone, 3);
  w.world.runSeconds(10);
  EXPECT_FLOAT_EQ(w.counter(), 6);
  EXPECT_EQ(w.state().CHK_LEVEL_Complete, 0);
}

TEST(ParkingZone, AWheelOutStartsTheCountAgainFromFiveWholeSeconds) {
  // Left after 4.5 s and back at once: one countdown, five whole seconds from the return (a second
  // countdown left running would have finished it early).
  ZoneWorld w;
  auto& zone = w.zone(true);
  w.enter(zone);
  w.world.runSeconds(4.5f);
  // One wheel out is enough, and the count is back at 6 within the call itself, before another
  // frame runs.
  zone.onTriggerExit(*w.wheels[2]);
  EXPECT_FLOAT_EQ(w.counter(), 6);
  w.world.runFrame();
  zone.onTriggerEnter(*w.wheels[2]);
  w.world.runFrame();
  EXPECT_FLOAT_EQ(w.counter(), 5);
  // A countdown left over from the first entry would end about half a second after the return, so
  // a level still open 4.8 s later shows that it was dropped. The last 0.3 s then takes the new
  // count past five seconds.
  w.world.runSeconds(4.8f);
  EXPECT_EQ(w.state().CHK_LEVEL_Complete, 0);
  EXPECT_FLOAT_EQ(w.counter(), 1);
  w.world.runSeconds(0.3f);
  EXPECT_EQ(w.state().CHK_LEVEL_Complete, 1);
}

// Two other parts and three wheels make five contacts, more than the four needed. The zone must
// therefore tell the wheels apart by their tags instead of counting whatever enters.
TEST(ParkingZone, OtherObjectsDoNotCount) {
  ZoneWorld w;
  auto& zone = w.zone(true);
  zone.onTriggerEnter(tagged(w.world, "Player"));
  zone.onTriggerEnter(tagged(w.world, "CAR_BODY"));
  w.enter(zone, 3);
  w.world.runSeconds(6);
  EXPECT_FALSE(zone.allWheelsIn());
  EXPECT_EQ(w.state().CHK_LEVEL_Complete, 0);
}

// A point manager with three zones, two passengers and one drop point and target.
struct TaxiWorld : ZoneWorld {
  // Everything the manager refers to is built and hidden first, and its lists are filled before
  // any frame runs. The first frame therefore finds them complete and the manager alone decides
  // what to show.
  TaxiWorld() {
    auto& o = world.createObject("LVL_POINT_Manager");
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& z = world.createObject("Zone " + std::to_string(i));
      auto& check = z.addComponent<LVL_Complete_CHK>();
      // Each zone gets one role by its index: 0 picks up, 1 drops off and 2 completes the level.
      check.Pickup = i == 0;
      check.Drop = i == 1;
      check.LVL_Comp = i == 2;
      z.setActive(false);
      zones.push_back(&check);
    }
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& p = world.createObject("Passenger " + std::to_string(i));
      p.transform().setPosition({-8, 0, 0});
      p.addComponent<missions::Taxi_Pickup>();
      p.setActive(false);
      passengers.push_back(&p);
    }
    drop = &world.createObject("Drop");
    drop->transform().setPosition({0, 0, 50});
    drop->setActive(false);
    target = &world.createObject("Target");
    target->setTag(missions::Taxi_Pickup::kDropTargetTag);
    // The target lies 6 m from the drop point along x and at the same z, so a passenger walking
    // between them changes only x. The fare test relies on this to tell the drop from the walk.
    target->transform().setPosition({-6, 0, 50});
    target->setActive(false);
    carPoint = &world.createObject("CAR_POS");
    carPoint->setTag(kits::vehicle::kPositionTag);
    manager = &o.addComponent<LVL_POINT_Manager>();
    // The order of this list is the order in which the zones open.
    for (auto* z : zones) manager->Parking_Obj.emplace_back(&z->gameObject());
    for (auto* p : passengers) manager->All_Character.emplace_back(p);
    manager->Drop_POS.emplace_back(drop);
    manager->Drop_Traget_POS.emplace_back(target);
  }
  // Follows the manager's current passenger without a null check, so call it only once the manager
  // has chosen one, which the tests leave to the first frame.
  engine::GameObject& passenger() { return *manager->Passenger_Char; }
  // Runs 5.2 s, just past the five-second count, so the zone has already acted when this returns.
  // A passenger set walking by it may have used the small remainder.
  void park(int zone) {
    enter(*zones[static_cast<std::size_t>(zone)]);
    world.runSeconds(5.2f);
  }

  std::vector<LVL_Complete_CHK*> zones;
  std::vector<engine::GameObject*> passengers;
  engine::GameObject* drop = nullptr;
  engine::GameObject* target = nullptr;
  engine::GameObject* carPoint = nullptr;
  LVL_POINT_Manager* manager = nullptr;
};

// Follows one fare through the manager's chain. Each parked zone advances the index and opens the
// next one, while a separate contact on the passenger ends each walk. The flags Pickup_Passanger
// and Drop_Passanger stay true for as long as that walk lasts.
TEST(TaxiFare, PickUpRideDropAndFinish) {
  TaxiWorld w;
  w.world.runFrame();
  EXPECT_EQ(LVL_POINT_Manager::find(w.world), w.manager);
  EXPECT_TRUE(w.zones[0]->gameObject().activeSelf());
  EXPECT_FALSE(w.zones[1]->gameObject().activeSelf());
  EXPECT_TRUE(w.passenger().activeSelf());
  EXPECT_TRUE(w.drop->activeSelf());

  w.park(0);
  EXPECT_TRUE(w.manager->Pickup_Passanger);
  // The count returns to 6 here, ready for the next zone, unlike after a zone that only completes.
  EXPECT_FLOAT_EQ(w.counter(), 6);
  EXPECT_EQ(LVL_POINT_Manager::Park_Index(w.world), 1);
  EXPECT_TRUE(w.zones[1]->gameObject().activeSelf());
  w.world.runFrame();
  EXPECT_EQ(w.world.find("Zone 0"), nullptr);  // retired and destroyed

  // The passenger walks to the car's door at 1.4 m/s.
  const engine::Vec3 from = w.passenger().transform().position();
  // Two seconds at 1.4 m/s is 2.8 m. The start position is read after the parking, so any steps
  // already taken do not disturb the measure.
  w.world.runSeconds(2);
  EXPECT_NEAR(engine::distance(from, w.passenger().transform().position()), 2.8f, 0.1f);
  EXPECT_LT(w.passenger().transform().position().x, from.x + 3);
  w.passenger().getComponent<missions::Taxi_Pickup>()->onTriggerEnter(tagged(w.world, "Player"));
  EXPECT_FALSE(w.manager->Pickup_Passanger);
  EXPECT_FALSE(w.passenger().activeSelf());

  w.park(1);
  EXPECT_TRUE(w.manager->Drop_Passanger);
  EXPECT_TRUE(w.passenger().activeSelf());
  EXPECT_TRUE(w.zones[2]->gameObject().activeSelf());
  // Put out at the drop point, walking toward its target.
  w.world.runSeconds(1);
  // A z near 50 shows that the passenger was moved to the drop point, and an x below -1 that it
  // has walked about 1.4 m from there toward the target at x = -6.
  EXPECT_NEAR(w.passenger().transform().position().z, 50, 0.05f);
  EXPECT_LT(w.passenger().transform().position().x, -1);
  w.passenger().getComponent<missions::Taxi_Pickup>()->onTriggerEnter(tagged(w.world, "Player"));
  EXPECT_TRUE(w.manager->Drop_Passanger);  // the car is not its target
  w.passenger().getComponent<missions::Taxi_Pickup>()->onTriggerEnter(
      w.target->addComponent<engine::BoxCollider>());
  EXPECT_FALSE(w.manager->Drop_Passanger);

  // Picking up and dropping off do not finish the level by themselves; that is left to the third
  // zone.
  EXPECT_EQ(w.state().CHK_LEVEL_Complete, 0);
  w.park(2);
  EXPECT_EQ(w.state().CHK_LEVEL_Complete, 1);
}

// The second role is added before the first frame. The zone must act on each flag it has, not stop
// at the first that matches.
TEST(TaxiFare, AZoneThatPicksUpAndCompletesDoesBoth) {
  TaxiWorld w;
  w.zones[0]->LVL_Comp = true;
  w.world.runFrame();
  w.park(0);
  EXPECT_EQ(w.state().CHK_LEVEL_Complete, 1);
  EXPECT_TRUE(w.manager->Pickup_Passanger);
}

TEST(TaxiFare, AZoneAfterTheLastOpensNothing) {
  TaxiWorld w;
  w.world.runFrame();
  // Park_Index returns a reference, so the test can jump straight to the last zone. Two
  // completions take the index from 2 to 4, past the list of three, and openZone must then give
  // null instead of reading beyond the end.
  LVL_POINT_Manager::Park_Index(w.world) = 2;
  w.manager->ParkComplete();
  w.manager->ParkComplete();
  EXPECT_EQ(LVL_POINT_Manager::Park_Index(w.world), 4);
  EXPECT_EQ(w.manager->openZone(), nullptr);
}

// The gates start hidden and the sequence opens them one by one. Frames are run between contacts
// because a taken gate goes and the next appears only as the world advances.
TEST(Checkpoints, TakenInOrderOnceEachThenTheLevelCompletesOnce) {
  engine::World world;
  auto& run = world.createObject("Sequence").addComponent<missions::CheckPoint_Sequence>();
  std::vector<missions::CheckPoint_Collect*> points;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& gate = world.createObject("CheckPoint " + std::to_string(i));
    points.push_back(&gate.addComponent<missions::CheckPoint_Collect>());
    gate.setActive(false);
    run.CheckPOINT.emplace_back(&gate);
  }
  engine::Collider& body = tagged(world, kits::vehicle::kBodyTag);
  engine::Collider& wheel = tagged(world, "FL_WHEEL");
  world.runFrames(2);
  EXPECT_TRUE(points[0]->gameObject().activeSelf());
  EXPECT_FALSE(points[1]->gameObject().activeSelf());
  EXPECT_EQ(missions::checkPointState(world).Total_CheckPoint, 3);

  points[0]->onTriggerEnter(wheel);  // only the body takes it
  EXPECT_EQ(missions::checkPointState(world).CollectPoint, 0);
  points[0]->onTriggerEnter(body);
  points[0]->onTriggerEnter(body);  // a second contact before it is gone does not count
  EXPECT_EQ(missions::checkPointState(world).CollectPoint, 1);
  world.runFrames(2);
  EXPECT_TRUE(points[1]->gameObject().activeSelf());
  points[1]->onTriggerEnter(body);
  world.runFrames(2);
  // Two of three taken is not enough, so the level is checked just before the last gate as well as
  // after it.
  EXPECT_EQ(missions::levelState(world).CHK_LEVEL_Complete, 0);
  points[2]->onTriggerEnter(body);
  world.runFrames(2);
  EXPECT_EQ(missions::levelState(world).CHK_LEVEL_Complete, 1);
}

TEST(FinalPoint, ACarRevealsIt) {
  engine::World world;
  engine::GameObject& final = world.createObject("Final");
  final.setActive(false);
  auto& gate = world.createObject("Gate").addComponent<missions::OpenFinalPoint>();
  gate.finalPoint = engine::Ref(&final);
  world.runFrame();
  // This object carries a car part's tag but is its own root, and the root is not tagged as the
  // player.
  gate.onTriggerEnter(tagged(world, "CAR_BODY"));  // a part whose root is not the car
  EXPECT_FALSE(final.activeSelf());
  engine::GameObject& car = world.createObject("Car");
  car.setTag("Player");
  // The part itself has no tag. It reveals the point only because its root, the car, is tagged
  // "Player".
  engine::GameObject& part = world.createObject("Part", &car);
  auto& partCollider = part.addComponent<engine::SphereCollider>();
  gate.onTriggerEnter(partCollider);
  EXPECT_TRUE(final.activeSelf());
}

// Here the physics delivers the contacts. The trigger box is 5 wide and 9 long and stands on the
// ground from y = 0 to 2, so a car dropped at the origin settles with all its wheels inside.
// Counting may begin during that first second, so the 5.2 s that follow are enough either way.
TEST(ParkingZone, ARealCarParksInIt) {
  engine::World world;
  world.createObject("Ground").addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {100, 1, 100}});
  engine::GameObject& zoneObject = world.createObject("Zone");
  zoneObject.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 1, 0}, .size = {5, 2, 9}, .isTrigger = true});
  auto& zone = zoneObject.addComponent<LVL_Complete_CHK>();
  zone.LVL_Comp = true;
  kits::vehicle::buildVehicle(world, {.position = {0, 0.8f, 0}});
  world.runSeconds(1);
  EXPECT_TRUE(zone.allWheelsIn());
  world.runSeconds(5.2f);
  EXPECT_EQ(missions::levelState(world).CHK_LEVEL_Complete, 1);
}

}  // namespace
