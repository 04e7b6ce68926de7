// The frame loop's bookkeeping: hooks in creation order however late a component starts, only
// the classes that use a hook get it, and every frame is timed into the world's profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_profile.hpp"
#include "engine/world.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

struct Calls {
  std::vector<std::string> lines;
};

class Framed : public Component {
 public:
  explicit Framed(std::string name) : name_(std::move(name)) {}
  void onStart() override { world().global<Calls>().lines.push_back(name_ + ":start"); }
  void onFrame() override { world().global<Calls>().lines.push_back(name_ + ":frame"); }
  void onLateFrame() override { world().global<Calls>().lines.push_back(name_ + ":late"); }

 private:
  std::string name_;
};

// Uses no frame hook at all.
class Idle : public Component {
 public:
  int starts = 0;
  void onStart() override { ++starts; }
};

// Activates another object from its onStart.
class Activator : public Component {
 public:
  GameObject* target = nullptr;
  void onStart() override {
    world().global<Calls>().lines.push_back("activator:start");
    target->setActive(true);
  }
};

using Lines = std::vector<std::string>;

TEST(FrameLoop, AComponentThatStartsLateStillRunsInCreationOrder) {
  World world;
  world.time().setFixedDeltaTime(1.0f);
  GameObject& first = world.createObject("first");
  first.setActive(false);
  first.addComponent<Framed>("a");
  world.createObject("second").addComponent<Framed>("b");
  world.runFrame();
  EXPECT_EQ(world.global<Calls>().lines, (Lines{"b:start", "b:frame", "b:late"}));

  world.global<Calls>().lines.clear();
  first.setActive(true);
  world.runFrame();
  EXPECT_EQ(world.global<Calls>().lines, (Lines{"a:start", "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST(FrameLoop, AnObjectActivatedDuringTheStartWalkStartsInItWhenCreatedLater) {
  // As in a walk of the whole creation order: a component after the one starting, activated by
  // it, starts in the same walk; one before it waits for the next walk (here, before the frame
  // phase of the next frame).
  World world;
  world.time().setFixedDeltaTime(1.0f);
  GameObject& before = world.createObject("before");
  before.setActive(false);
  before.addComponent<Framed>("early");
  GameObject& activator = world.createObject("activator");
  auto& a = activator.addComponent<Activator>();
  auto& b = activator.addComponent<Activator>();
  GameObject& after = world.createObject("after");
  after.setActive(false);
  after.addComponent<Framed>("late");
  a.target = &after;
  b.target = &before;
  world.runFrame();
  EXPECT_EQ(world.global<Calls>().lines,
            (Lines{"activator:start", "activator:start", "late:start", "late:frame", "late:late"}));
  world.global<Calls>().lines.clear();
  world.runFrame();
  EXPECT_EQ(world.global<Calls>().lines,
            (Lines{"early:start", "early:frame", "late:frame", "early:late", "late:late"}));
}

TEST(FrameLoop, ClassesWithoutAFrameHookStillStartAndTheOthersKeepTheirHooks) {
  World world;
  world.time().setFixedDeltaTime(1.0f);
  auto& idle = world.createObject("idle").addComponent<Idle>();
  world.createObject("one").addComponent<Framed>("one");
  world.runFrames(3);
  // A component of a class already known not to use onFrame, and one that does, made later.
  auto& laterIdle = world.createObject("idle2").addComponent<Idle>();
  world.createObject("two").addComponent<Framed>("two");
  world.global<Calls>().lines.clear();
  world.runFrame();
  EXPECT_EQ(idle.starts, 1);
  EXPECT_EQ(laterIdle.starts, 1);
  EXPECT_EQ(world.global<Calls>().lines,
            (Lines{"two:start", "one:frame", "two:frame", "one:late", "two:late"}));
}

TEST(FrameProfile, EveryFrameAndStepIsCountedAndTimed) {
  World world;
  world.createObject("one").addComponent<Framed>("one");
  world.runFrames(30);  // 0.5 s: 25 steps of 0.02 s
  const engine::FrameProfile& profile = world.profile();
  EXPECT_EQ(profile.frames, 30);
  EXPECT_EQ(profile.physicsSteps, 25);
  EXPECT_GT(profile.total(), 0.0);
  EXPECT_GT(profile[engine::FramePhase::Frame], 0.0);
  const std::string table = engine::formatFrameProfile(profile);
  for (int i = 0; i < engine::kFramePhaseCount; ++i)
    EXPECT_NE(table.find(engine::framePhaseName(static_cast<engine::FramePhase>(i))), std::string::npos);
  world.resetProfile();
  EXPECT_EQ(world.profile().frames, 0);
  EXPECT_EQ(world.profile().total(), 0.0);
}

}  // namespace
