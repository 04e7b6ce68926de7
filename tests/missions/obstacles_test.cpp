// The moving obstacles, the hit rule and the animators.
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "missions/level/level_state.hpp"
#include "missions/level/over_collision.hpp"
#include "missions/obstacles/ball_move.hpp"
#include "missions/obstacles/ball_move_start.hpp"
#include "missions/obstacles/button_press_scale.hpp"
#include "missions/obstacles/image_open_close.hpp"
#include "missions/obstacles/move_hammer.hpp"
#include "missions/obstacles/move_object_plus_rotate.hpp"
#include "missions/obstacles/move_pole.hpp"
#include "missions/obstacles/rotate_obj.hpp"
#include "missions/obstacles/rotate_obj_x.hpp"
#include "missions/obstacles/rotation_obj.hpp"
#include "missions/obstacles/scale_animation.hpp"
#include "missions/obstacles/set_texture_offset.hpp"
#include "missions/obstacles/visible_when_touch.hpp"

namespace {

// Fills in only the other object and leaves the rest of the collision at its defaults. Handlers
// tested through it can be judged by whom they touched, but not by contact points or speeds.
engine::Collision contactWith(engine::GameObject& other) {
  engine::Collision c;
  c.gameObject = &other;
  return c;
}

// Three hits are allowed at the start. An untagged crate costs nothing, and each hit by the car
// takes one away until the third ends the game.
TEST(OverCollision, AHeldCrashIsOneHitUntilTheCarHasBeenOffForHalfASecond) {
  engine::World world;
  auto& wall = world.createObject("Wall").addComponent<missions::Over_Collision>();
  engine::GameObject& car = world.createObject("Car");
  car.setTag("Player");
  engine::GameObject& other = world.createObject("Crate");
  missions::levelState(world).Hit_count = 3;
  world.runFrame();
  wall.onCollisionEnter(contactWith(other));
  EXPECT_EQ(wall.hits(), 0);
  // Held against the wall for six seconds, the contact flickering on and off every 0.3 s.
  wall.onCollisionEnter(contactWith(car));
  // Twenty rounds of 0.3 s make the six seconds. Each gap is shorter than the half second that
  // counts as being off the wall, so the first contact remains the only hit and the allowance goes
  // from 3 to 2.
  for (int i = 0; i < 20; ++i) {
    world.runSeconds(0.3f);
    wall.onCollisionEnter(contactWith(car));
    wall.onCollisionStay(contactWith(car));
  }
  EXPECT_EQ(wall.hits(), 1);
  EXPECT_FLOAT_EQ(missions::levelState(world).Hit_count, 2);
  world.runSeconds(0.6f);  // off the wall: the next crash counts
  wall.onCollisionEnter(contactWith(car));
  world.runSeconds(0.6f);
  // A trigger contact counts like a solid one. It comes 0.6 s after the last crash, so it is the
  // third hit and uses up the allowance.
  wall.onTriggerEnter(car.addComponent<engine::SphereCollider>());
  EXPECT_EQ(wall.hits(), 3);
  EXPECT_EQ(missions::levelState(world).CHK_GameOver, 1);
}

// Move is true while the hammer rests and turns false for the swing, changing every three seconds.
// A value of 1.2 degrees a frame gives 72 degrees a second at 60 frames a second.
TEST(Hammer, SwingsForThreeSecondsAndRestsForThreeAndLogsAtMostOnceASecond) {
  engine::World world;
  auto& hammer = world.createObject("Pivot").addComponent<missions::Move_Hammer>();
  hammer.value = 1.2f;
  world.runFrame();
  // Counted after the first frame, so that lines logged on start-up are left out of the limit
  // checked at the end.
  const auto lines = world.log().history().size();
  world.runSeconds(2.9f);
  EXPECT_TRUE(hammer.Move);
  const float resting = hammer.transform().localEulerAngles().x;
  EXPECT_NEAR(resting, 358.8f, 0.01f);  // one step back past 0, then it rests
  world.runSeconds(0.2f);
  EXPECT_FALSE(hammer.Move);
  world.runSeconds(1);
  // 1.1 s of swinging back at 72 degrees a second.
  EXPECT_NEAR(hammer.transform().localEulerAngles().x, 358.8f + 1.1f * 72 - 360, 2);
  world.runSeconds(3);
  EXPECT_TRUE(hammer.Move);
  // About 7.1 s have passed since the mark, so one line a second gives at most eight.
  EXPECT_LE(world.log().history().size() - lines, 8u);
}

// The end is worked out from the start height: 1 - 2 = -1. The pole first holds its place for a
// period and then swaps direction every 1.5 s.
TEST(Pole, SinksAndRisesEveryOneAndAHalfSeconds) {
  engine::World world;
  engine::GameObject& o = world.createObject("Pole");
  o.transform().setLocalPosition({0, 1, 0});
  auto& pole = o.addComponent<missions::Move_Pole>();
  pole.value = 2;
  world.runFrame();
  EXPECT_FLOAT_EQ(pole.end, -1);
  world.runSeconds(1.4f);
  EXPECT_NEAR(o.transform().localPosition().y, 1, 1e-4f);
  world.runSeconds(1.5f);  // eased toward the end with weight twice the frame time
  // At 2.9 s the pole has been sinking for 1.4 s. The gap of 2 shrinks to 2 * exp(-2.8), about
  // 0.12, so it stands near -0.88. It closes in on the end without quite reaching it, hence the
  // formula in place of -1.
  EXPECT_NEAR(o.transform().localPosition().y, -1 + 2 * std::exp(-2 * 1.4f), 0.1f);
  world.runSeconds(1.5f);
  EXPECT_GT(o.transform().localPosition().y, 0.8f);
}

TEST(SlidingBlock, SlidesEveryDelayAndItsPartSpinsOnlyAtTimeScaleOne) {
  engine::World world;
  engine::GameObject& o = world.createObject("Block");
  engine::GameObject& fan = world.createObject("Fan", &o);
  auto& block = o.addComponent<missions::MoveObject_PlusRotate>();
  block.Distance = 2;
  block.Rotate_Obj = engine::Ref(&fan);
  world.runFrame();
  EXPECT_FLOAT_EQ(block.end, 2);
  EXPECT_FALSE(block.Move);
  world.runSeconds(1.9f);
  EXPECT_GT(o.transform().localPosition().x, 1.9f);
  EXPECT_TRUE(block.Rotation_Left);
  world.runSeconds(2);
  EXPECT_LT(o.transform().localPosition().x, 0.1f);
  EXPECT_TRUE(block.Rotation_right);
  const engine::Quat before = fan.transform().localRotation();
  world.time().setTimeScale(0.5f);
  world.runFrames(10);
  // The comparison is exact because the fan must not turn at all at half speed, not merely turn
  // more slowly.
  EXPECT_EQ(fan.transform().localRotation(), before);
  // Switched off and on again: the cycle starts over from its first half.
  world.time().setTimeScale(1);
  block.setEnabled(false);
  block.setEnabled(true);
  world.runFrame();
  EXPECT_FALSE(block.Move);
}

// The first entry acts as the switch for the whole list. With it empty the second ball stays
// kinematic too, and once it is set again the same contact frees both. The car has no tag here, so
// any object that touches releases them.
TEST(Balls, ReleasedOnContactOnlyWhenTheFirstEntryExists) {
  engine::World world;
  std::vector<engine::Rigidbody*> bodies;
  auto& start = world.createObject("Start").addComponent<missions::Ball_Move_Start>();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& ball = world.createObject("Ball");
    bodies.push_back(&ball.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true}));
    start.Ball.emplace_back(&ball);
  }
  engine::GameObject& car = world.createObject("Car");
  world.runFrame();
  start.Ball.front() = {};
  start.onCollisionEnter(contactWith(car));
  EXPECT_TRUE(bodies[1]->isKinematic());
  start.Ball.front() = engine::Ref(&bodies[0]->gameObject());
  start.onCollisionEnter(contactWith(car));
  EXPECT_FALSE(bodies[0]->isKinematic());
  EXPECT_FALSE(bodies[1]->isKinematic());

  engine::GameObject& lone = world.createObject("Lone");
  auto& body = lone.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
  auto& move = lone.addComponent<missions::Ball_Move>();
  world.runFrame();
  // The single-ball version needs no list and frees the body on its own object.
  move.onCollisionEnter(contactWith(car));
  EXPECT_FALSE(body.isKinematic());
}

// The same object touches twice, first untagged and then tagged "Player", so the tag alone makes
// the difference. On the second contact the broken object appears and the crate loses both its
// mesh and its collider, so it no longer blocks the way.
TEST(Breakable, TheCarBreaksIt) {
  engine::World world;
  engine::GameObject& crate = world.createObject("Crate");
  auto& mesh = crate.addComponent<engine::MeshRenderer>();
  auto& shape = crate.addComponent<engine::BoxCollider>();
  engine::GameObject& broken = world.createObject("Broken");
  broken.setActive(false);
  auto& breakable = crate.addComponent<missions::VisibleWhenTouch>();
  breakable.destroyObj = engine::Ref(&broken);
  engine::GameObject& car = world.createObject("Car");
  world.runFrame();
  breakable.onCollisionEnter(contactWith(car));
  EXPECT_FALSE(broken.activeSelf());
  car.setTag("Player");
  breakable.onCollisionEnter(contactWith(car));
  EXPECT_TRUE(broken.activeSelf());
  EXPECT_FALSE(mesh.enabled());
  EXPECT_FALSE(shape.enabled());
}

// Ten frames give 1 degree on z and 3 on y, so the steps are 0.1 and 0.3 a frame. The x spinner is
// set to the other direction, and its -1 degree reads back as 359. With time stopped, z holds at 1
// while y goes on to 6.
TEST(Spinners, StopAtTimeScaleZeroExceptTheAlwaysTurningOne) {
  engine::World world;
  auto& z = world.createObject("Z").addComponent<missions::Rotate_OBJ>();
  auto& x = world.createObject("X").addComponent<missions::Rotate_OBJ_X>();
  x.Left = false;
  x.right = true;
  auto& y = world.createObject("Y").addComponent<missions::Rotation_Obj>();
  world.runFrames(10);
  EXPECT_NEAR(z.transform().localEulerAngles().z, 1.0f, 1e-3f);
  EXPECT_NEAR(x.transform().localEulerAngles().x, 359.0f, 1e-3f);
  EXPECT_NEAR(y.transform().localEulerAngles().y, 3.0f, 1e-3f);
  world.time().setTimeScale(0);
  world.runFrames(10);
  EXPECT_NEAR(z.transform().localEulerAngles().z, 1.0f, 1e-3f);
  EXPECT_NEAR(y.transform().localEulerAngles().y, 6.0f, 1e-3f);
}

TEST(ButtonAnimators, PressScaleAndPulse) {
  engine::World world;
  auto& press = world.createObject("Pedal").addComponent<missions::Button_Press_Scale>();
  auto& pulse = world.createObject("Reward").addComponent<missions::Scale_Animation>();
  world.runFrame();
  press.Press_Down();
  // The scale eases toward its goal, so two seconds are allowed before it is compared, and then
  // only within 0.01.
  world.runFrames(120);
  EXPECT_NEAR(press.transform().localScale().y, 0.85f, 0.01f);
  press.Press_UP();
  world.runFrames(120);
  EXPECT_NEAR(press.transform().localScale().y, 1, 0.01f);

  float biggest = 1;
  for (int i = 0; i < 120; ++i) {
    world.runFrame();
    // Keeps the largest scale seen over two seconds, since a single reading could fall in the low
    // part of the pulse.
    biggest = std::max(biggest, pulse.transform().localScale().x);
  }
  EXPECT_GT(biggest, 1.1f);
  pulse.Scale_Ani_Stop();
  // Stopping does not snap the scale. It needs time to settle back to 1, after which Scaling must
  // be false and a new start must pulse again.
  world.runFrames(200);
  EXPECT_NEAR(pulse.transform().localScale().x, 1, 0.01f);
  EXPECT_FALSE(pulse.Scaling);
  pulse.Scale_Ani_Start();
  world.runFrames(10);
  EXPECT_GT(pulse.transform().localScale().x, 1.02f);
}

// Alpha rises from 0 to 1 in the first second and falls back in the next. At 1.5 it is 2 - 1.5 =
// 0.5, and 3 is one second into the second round, so it is 1.
TEST(Blink, AlphaPingPongsOverTwoSeconds) {
  EXPECT_FLOAT_EQ(missions::Image_Open_Close::alphaAt(0), 0);
  EXPECT_FLOAT_EQ(missions::Image_Open_Close::alphaAt(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(missions::Image_Open_Close::alphaAt(1.5f), 0.5f);
  EXPECT_FLOAT_EQ(missions::Image_Open_Close::alphaAt(3), 1);
  engine::World world;
  engine::GameObject& o = world.createObject("Label");
  auto& text = o.addComponent<engine::Text>();
  o.addComponent<missions::Image_Open_Close>().TXT = engine::Ref(&text);
  world.runSeconds(0.5f);
  EXPECT_FLOAT_EQ(text.color.r, 1);
  EXPECT_FLOAT_EQ(text.color.g, 0);
  // The tolerance of 0.02 covers about one frame of time at 60 frames a second.
  EXPECT_NEAR(text.color.a, 0.5f, 0.02f);
}

// No step has come after 4.9 s and two after 10.1 s, which leaves the offset at 2/3. Each step is
// thus a third of the texture's height.
TEST(TextureSheet, StepsARowEveryFiveSeconds) {
  engine::World world;
  engine::GameObject& board = world.createObject("Board");
  auto& renderer = board.addComponent<engine::MeshRenderer>();
  board.addComponent<missions::SetTextureOffset>();
  world.runSeconds(4.9f);
  EXPECT_FLOAT_EQ(renderer.material().mainTextureOffset().y, 0);
  world.runSeconds(5.2f);
  EXPECT_NEAR(renderer.material().mainTextureOffset().y, 2.0f / 3.0f, 1e-5f);
}

}  // namespace
