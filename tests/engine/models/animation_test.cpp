// The intro timeline, clip animations and animator parameters.
#include "engine/animation/animation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/animation/timeline.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

// Each key appends its name to ran, so the tests can compare both which keys fired and in what
// order. The timeline lives in world; the pointer only borrows it.
struct TimelineTest : ::testing::Test {
  World world;
  Timeline* timeline = nullptr;
  std::vector<std::string> ran;

  // Keys at 0, 1, 3, 3 (added out of order), 10 and 11; nothing plays until asked.
  void SetUp() override {
    // Setting playOnAwake inside the build callback takes effect before the scene starts, so ran
    // is still empty when a test begins.
    world.build([&] {
      timeline = &world.createObject("cutSceneManager").addComponent<Timeline>();
      timeline->playOnAwake = false;
      auto key = [this](const char* name) { return [this, name] { ran.push_back(name); }; };
      timeline->addKey(3, key("3a"));
      timeline->addKey(0, key("0"));
      timeline->addKey(1, key("1"));
      timeline->addKey(11, key("Go!"));
      timeline->addKey(3, key("3b"));
      timeline->addKey(10, key("10"));
    });
  }
};

TEST_F(TimelineTest, AJumpForwardRunsEveryKeyItPassesOnceInTimeOrder) {
  // Starting playback runs the key at time 0 at once, without waiting for a frame.
  timeline->play();
  EXPECT_EQ(ran, (std::vector<std::string>{"0"}));
  // Keys sharing a time run in the order they were added, so 3a comes before 3b although another
  // key was added between them.
  timeline->setTime(10.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"0", "1", "3a", "3b", "10"}));
  // Setting the same time again runs nothing. A key placed exactly at the new time fires on
  // arrival, as "Go!" does at 11, and not on the repeat.
  timeline->setTime(10.5);
  timeline->setTime(11);
  timeline->setTime(11);
  EXPECT_EQ(ran, (std::vector<std::string>{"0", "1", "3a", "3b", "10", "Go!"}));
  EXPECT_DOUBLE_EQ(timeline->time(), 11);
}

TEST_F(TimelineTest, AJumpBackReArmsTheKeysAfterIt) {
  timeline->setTime(3);
  ran.clear();
  // The move back to 0.5 runs nothing itself; it makes the keys at 1 and 3 due again, while the
  // key at 0 stays spent.
  timeline->setTime(0.5);
  timeline->setTime(3.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"1", "3a", "3b"}));
}

TEST_F(TimelineTest, PlaybackAdvancesInGameTimeAndStopsAtTheEnd) {
  int stops = 0;
  timeline->stopped.addListener([&] { ++stops; });
  timeline->play();
  world.runSeconds(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"0", "1"}));
  EXPECT_NEAR(timeline->time(), 2, 1e-4);

  world.time().setTimeScale(0);
  world.runSeconds(5);
  EXPECT_EQ(ran.size(), 2u) << "game time is frozen";
  world.time().setTimeScale(1);

  timeline->pause();
  world.runSeconds(5);
  EXPECT_EQ(ran.size(), 2u);
  timeline->play();  // resumes where it was
  EXPECT_EQ(ran.size(), 2u);
  // Playback resumed at 2, so 9.5 more seconds pass the last key at 11. Reaching the end stops the
  // timeline, raises stopped once and returns the time to 0.
  world.runSeconds(9.5f);
  EXPECT_EQ(ran, (std::vector<std::string>{"0", "1", "3a", "3b", "10", "Go!"}));
  EXPECT_EQ(timeline->state(), TimelineState::Stopped);
  EXPECT_EQ(stops, 1);
  EXPECT_DOUBLE_EQ(timeline->time(), 0);

  ran.clear();
  timeline->play();  // a fresh pass from the start
  EXPECT_EQ(ran, (std::vector<std::string>{"0"}));
}

TEST_F(TimelineTest, AKeyThatJumpsEndsThePassThatRanIt) {
  timeline->addKey(1, [this] { timeline->setTime(10.5); });  // runs after "1"
  // The pass toward 5 reaches time 1, where the added key jumps to 10.5 and a nested pass runs 3a,
  // 3b and 10. The outer pass must then give up, or it would repeat the keys at 3 and set the time
  // back to 5.
  timeline->setTime(5);
  EXPECT_EQ(ran, (std::vector<std::string>{"0", "1", "3a", "3b", "10"}));
  EXPECT_DOUBLE_EQ(timeline->time(), 10.5);
}

TEST_F(TimelineTest, PlayOnAwakeStartsWithTheScene) {
  std::vector<std::string> log;
  world.build([&] {
    Timeline& intro = world.createObject("Intro").addComponent<Timeline>();
    intro.addKey(0, [&] { log.push_back("start"); });
    intro.addKey(0.5, [&] { log.push_back("half"); });
    // Hold keeps the state at Playing after the last key at 0.5, whereas the fixture's timeline
    // stops at its end.
    intro.wrapMode = TimelineWrap::Hold;
  });
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  world.runSeconds(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "half"}));
  EXPECT_EQ(world.find("Intro")->getComponent<Timeline>()->state(), TimelineState::Playing)
      << "held at the end";
}

// The reference is initialised from world, so world must stay declared before it. Clips are given
// as name, length in seconds and whether they loop.
struct AnimationTest : ::testing::Test {
  World world;
  Animation& animation = world.createObject("Alien").addComponent<Animation>();
  void SetUp() override {
    animation.addClip({"idle", 2, true});
    animation.addClip({"byte", 0.5f, false});
  }
};

TEST_F(AnimationTest, AClipPlaysItsLengthInGameTime) {
  EXPECT_TRUE(animation.play("byte"));
  EXPECT_TRUE(animation.isPlaying("byte"));
  EXPECT_FALSE(animation.isPlaying("idle"));
  // The 0.5 second clip lasts 30 frames of 1/60 second: it still plays after 29, and the single
  // frame run later ends it. The frozen 3 seconds between them must not count.
  world.runFrames(29);
  EXPECT_TRUE(animation.isPlaying());
  world.time().setTimeScale(0);
  world.runSeconds(3);
  EXPECT_TRUE(animation.isPlaying()) << "frozen at time scale 0";
  world.time().setTimeScale(1);
  world.runFrames(1);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(animation.clipLength("byte"), 0.5f);
  // An unknown clip has length 0 rather than raising an error.
  EXPECT_FLOAT_EQ(animation.clipLength("walk"), 0);
}

TEST_F(AnimationTest, LoopingClipsPlayUntilStoppedAndUnknownNamesAreRefused) {
  ASSERT_TRUE(animation.play("idle"));
  // Ten seconds are five passes of the 2 second clip, so only looping can keep it playing.
  world.runSeconds(10);
  EXPECT_TRUE(animation.isPlaying("idle"));
  EXPECT_FALSE(animation.play("walk"));
  EXPECT_TRUE(animation.isPlaying("idle")) << "a refused play leaves the clip running";
  EXPECT_TRUE(world.log().contains("no clip \"walk\"", true));
  animation.stop();
  EXPECT_FALSE(animation.isPlaying());
}

TEST(AnimatorTest, ParametersReadBackAndPlayingAStateConsumesTriggers) {
  World world;
  Animator& animator = world.createObject("Crocodile").addComponent<Animator>();
  // A parameter that was never set reads as 0.
  EXPECT_EQ(animator.getFloat("Run"), 0);
  animator.setFloat("PeopleAnim", 0.3f);
  animator.setInteger("Run", 1);
  animator.setBool("Open", true);
  animator.setTrigger("Jump");
  EXPECT_FLOAT_EQ(animator.getFloat("PeopleAnim"), 0.3f);
  EXPECT_EQ(animator.getInteger("Run"), 1);
  EXPECT_TRUE(animator.getBool("Open"));
  EXPECT_TRUE(animator.isTriggerSet("Jump"));
  // Entering a state clears the pending trigger, while the integer checked last keeps its value.
  animator.play("Walk");
  EXPECT_FALSE(animator.isTriggerSet("Jump"));
  EXPECT_EQ(animator.currentState(), "Walk");
  EXPECT_EQ(animator.getInteger("Run"), 1);
}

}  // namespace
