/*
 * Checks the tuning rows of the fifteen career levels and how a row is written onto a car. The
 * first test asks tuningFor about each pairing of car and level; the second passes rows through
 * applyTuning to bare components, with no scene loaded and no frame run.
 */
#include "car_race/car_setup/career_car_tuning.hpp"

#include <gtest/gtest.h>

#include "career/save/career_defaults.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/player_camera.hpp"

namespace {

using namespace car_race;

TEST(CareerTuning, OneRowPerLevelForTheCarOfItsGroupMatchingTheRewardCards) {
  const career::Levels defaults = career::defaultLevels();
  for (int level = 0; level < 15; ++level) {
    // Integer division groups the levels by four: 0 to 3 give car 0, 4 to 7 car 1, 8 to 11 car 2
    // and 12 to 14 car 3.
    const int car = level / 4;
    const auto row = tuningFor(car, level);
    ASSERT_TRUE(row) << level;
    EXPECT_EQ(row->topSpeed, static_cast<float>(defaults.win_Top[static_cast<std::size_t>(level)])) << level;
    EXPECT_EQ(row->brakeTorque, 3500);
    for (int other = 0; other < 4; ++other)
      if (other != car) {
        EXPECT_FALSE(tuningFor(other, level)) << other << " on " << level;
      }
  }
}

TEST(CareerTuning, LevelEightSetsTheHummerUp) {
  engine::World world;
  auto& camera = world.createObject("camera").addComponent<kits::racing::PlayerCamera>();
  auto& car = world.createObject("car").addComponent<kits::racing::CarController>();
  const float downforceBefore = car.downforce;
  applyTuning(car, *tuningFor(1, 7), &camera);
  EXPECT_EQ(car.topSpeed, 170);
  EXPECT_EQ(car.engineTorque, 3400);
  EXPECT_EQ(car.downforce, 120);
  EXPECT_EQ(camera.heightDamping, 25);
  EXPECT_FLOAT_EQ(car.nitroDepletionRate, 0.2f);
  EXPECT_FLOAT_EQ(car.nitroRegenerationRate, 0.04f);
  EXPECT_EQ(car.boost, 1100);
  EXPECT_EQ(car.nitroAddedSpeed, 40);
  // Level 1 leaves downforce and the camera alone.
  auto& other = world.createObject("car 2").addComponent<kits::racing::CarController>();
  // The first row left 25 here, so a different value shows that level index 0 does not write the
  // damping.
  camera.heightDamping = 2;
  applyTuning(other, *tuningFor(0, 0), &camera);
  EXPECT_EQ(other.downforce, downforceBefore);
  EXPECT_EQ(camera.heightDamping, 2);
  EXPECT_FLOAT_EQ(other.nitroRegenerationRate, 0.06f);
}

}  // namespace
