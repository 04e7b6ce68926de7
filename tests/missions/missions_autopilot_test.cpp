// The missions car's demo autopilot: it drives only while the app-wide switch is on, steers
// through its waypoints and stops at the last.
#include "scenes/missions/missions_autopilot.hpp"

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "kits/vehicle/vehicle_controller.hpp"
#include "scenes/autopilot.hpp"

namespace {

TEST(MissionsAutopilot, DrivesThroughItsWaypointsWhileSwitchedOn) {
  engine::World world;
  world.createObject("ground").addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {2000, 1, 2000}});
  auto& car = kits::vehicle::buildVehicle(world, {.position = {0, 0.8f, 0}});
  auto& pilot = car.addComponent<scenes::missions::MissionsAutopilot>();
  pilot.car = engine::Ref(car.getComponent<kits::vehicle::VehicleController>());
  pilot.waypoints = {{0, 0, 30}, {25, 0, 55}};

  world.runSeconds(3);  // switched off: nobody drives
  EXPECT_LT(pilot.car->speedKmh(), 1);
  EXPECT_EQ(pilot.nextWaypoint(), 0u);

  scenes::setAutopilot(world, true);
  for (int i = 0; i < 60 * 40 && pilot.nextWaypoint() < 2; ++i) world.runFrame();
  EXPECT_EQ(pilot.nextWaypoint(), 2u);
  EXPECT_LT(engine::distance(car.transform().position(), {25, car.transform().position().y, 55}),
            pilot.reachDistance + 0.5f);
  world.runSeconds(6);  // arrived: it brakes to a stop
  EXPECT_LT(pilot.car->speedKmh(), 2);

  scenes::setAutopilot(world, false);
  world.runFrames(2);  // the controller reads the player's controls from the next frame on
  EXPECT_FLOAT_EQ(pilot.car->input().throttle, 0);
  EXPECT_FLOAT_EQ(pilot.car->input().brake, 0);
}

}  // namespace
