// The car's small parts that read what the car controller publishes, the level manager's set-up
// and the first-time tutorial.
#include <gtest/gtest.h>

#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "missions/level/car_spoiler_animation.hpp"
#include "missions/level/first_time_tutorial.hpp"
#include "missions/level/level_manager.hpp"
#include "missions/level/level_state.hpp"
#include "missions/level/speed_bar.hpp"
#include "missions/level/steering_rotate.hpp"

namespace {

TEST(CarParts, SteeringWheelGaugeAndSpoilerFollowTheCar) {
  engine::World world;
  engine::GameObject& wheel = world.createObject("Steering");
  wheel.transform().setLocalEulerAngles({20, 10, 0});
  wheel.addComponent<missions::Steering_Rotate>();
  engine::GameObject& gauge = world.createObject("Gauge");
  auto& image = gauge.addComponent<engine::Image>();
  gauge.addComponent<missions::Speed_Bar>();
  engine::GameObject& spoiler = world.createObject("Spoiler");
  auto& clips = spoiler.addComponent<engine::Animation>();
  clips.addClip({"SP_Open", 0.5f});
  clips.addClip({"SP_Close", 0.5f});
  auto& wing = spoiler.addComponent<missions::Car_Spoiler_Animation>();

  // An angle of 25 turns the wheel by -25 about z, read back as 335, while the tilt in x and y is
  // kept. A speed of 75 fills half the gauge, and it is also enough to open the spoiler.
  world.prefs().setFloat("STEER_ANGLE", 25);
  world.prefs().setFloat("CAR_SPEED_CHK", 75);
  world.runFrame();
  const engine::Vec3 angles = wheel.transform().localEulerAngles();
  EXPECT_NEAR(angles.x, 20, 1e-3f);
  EXPECT_NEAR(angles.y, 10, 1e-3f);
  EXPECT_NEAR(angles.z, 335, 1e-3f);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
  EXPECT_TRUE(wing.Open);
  EXPECT_EQ(clips.currentClip(), "SP_Open");

  // Slowing below 5 while the opening still plays: it waits for the clip, then closes once.
  world.prefs().setFloat("CAR_SPEED_CHK", 2);
  world.runFrame();
  EXPECT_TRUE(wing.Open);
  // Longer than the 0.5 s clip, so the opening has ended and the closing has begun.
  world.runSeconds(0.6f);
  EXPECT_FALSE(wing.Open);
  EXPECT_EQ(clips.currentClip(), "SP_Close");
  // Opening needs more speed than staying open does, which keeps the spoiler from flapping when
  // the speed hovers around one value.
  world.prefs().setFloat("CAR_SPEED_CHK", 15);  // between the two: stays closed
  world.runSeconds(1);
  EXPECT_FALSE(wing.Open);
}

TEST(LevelManager, ShowsTheLevelsTrackAndSkyAndDrawsFromItsRange) {
  engine::World world;
  world.prefs().setInt("LVL_NO", 4);
  auto& manager = world.createObject("Level_Manager").addComponent<missions::Level_Manager>();
  for (int n = 1; n <= 10; ++n) {
    engine::GameObject& track = world.createObject("Track " + std::to_string(n));
    // The tracks start hidden, so the one found active below was shown by the manager.
    track.setActive(false);
    manager.Lvl_Track.emplace_back(&track);
  }
  manager.Sky = {engine::makeMaterial("Sky A"), engine::makeMaterial("Sky B")};
  world.runFrame();
  // Level numbers start at 1 and the list at 0, so level 4 is entry 3.
  EXPECT_TRUE(manager.Lvl_Track[3]->activeSelf());
  EXPECT_FALSE(manager.Lvl_Track[2]->activeSelf());
  // With two skies in the list, level 4 gets the second.
  EXPECT_EQ(engine::renderSettings(world).skybox, manager.Sky[1]);
  EXPECT_FLOAT_EQ(missions::levelState(world).timeLeft, 320);
  // The coin reward is drawn at random, so the test checks its limits, 550 to 619 inclusive, and
  // not one value.
  EXPECT_GE(missions::levelState(world).LVL_Coin, 550);
  EXPECT_LE(missions::levelState(world).LVL_Coin, 619);
}

TEST(Tutorial, ShowsOnlyBeforeItHasEverStarted) {
  engine::World world;
  engine::GameObject& panel = world.createObject("Tutorial_Obj");
  panel.setActive(false);
  auto& tutorial = world.createObject("FirstTime_Tutorial").addComponent<missions::FirstTime_Tutorial>();
  tutorial.Tutorial_Obj = engine::Ref(&panel);
  // No frame has run yet, so the component's own start has not marked the tutorial as done.
  // CHK_ALERT_OPEN stays at 1 while the panel is up.
  tutorial.Tutorial_Start();  // not started yet: the panel holds the level
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(missions::levelState(world).CHK_ALERT_OPEN, 1);
  tutorial.Complete_Tutorial();
  EXPECT_EQ(missions::levelState(world).CHK_ALERT_OPEN, 0);
  EXPECT_EQ(world.prefs().getInt("FirstTime_Inventory_Demo"), 100);
  panel.setActive(false);
  // Wipes the 100 that completing the tutorial stored, so that the mark which keeps the panel
  // hidden below has to come from the component's start in the next frame.
  world.prefs().setInt("FirstTime_Inventory_Demo", 0);
  world.runFrame();  // its start marks the tutorial done
  tutorial.Tutorial_Start();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(missions::levelState(world).CHK_ALERT_OPEN, 0);
}

}  // namespace
