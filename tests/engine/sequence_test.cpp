// Sequences and repeating tasks: when they resume, how the time scale freezes them, and how
// they stop with their owner.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace {

using engine::Component;
using engine::Sequence;
using engine::World;

// Each sequence appends to events when it resumes, so a test can compare order and frame numbers
// in a single list.
class Runner : public Component {
 public:
  std::vector<std::string> events;

  Sequence Timed(float seconds) {
    events.push_back("begin");
    co_await engine::wait(seconds);
    events.push_back(fmt::format("waited@{}", world().time().frameCount()));
  }
  Sequence Frames() {
    for (int i = 0; i < 3; ++i) {
      co_await engine::nextFrame();
      events.push_back(fmt::format("frame@{}", world().time().frameCount()));
    }
  }
  Sequence Inner() {
    co_await engine::nextFrame();
    events.push_back("inner");
  }
  // Awaiting another sequence suspends this one until the inner one ends; it then goes on in the
  // same frame, without waiting for another.
  Sequence Outer() {
    events.push_back("outer-begin");
    co_await Inner();
    events.push_back("outer-end");
  }
  // The flag is held by reference across the wait, so the caller's variable must live until the
  // sequence ends or is stopped.
  Sequence Until(const bool& flag) {
    co_await engine::waitUntil([&flag] { return flag; });
    events.push_back("until");
  }
  Sequence EndOfFrame() {
    co_await engine::endOfFrame();
    events.push_back("end-of-frame");
  }
  Sequence Realtime(float seconds) {
    co_await engine::waitRealtime(seconds);
    events.push_back("realtime");
  }
  void onLateFrame() override {
    if (noteLate) events.push_back("late");
  }
  // Off by default so that late entries do not mix into the lists that other tests compare in
  // full.
  bool noteLate = false;
};

// Frame of the first resume of `wait(1)` started before frame 1, at 60 fps and each time scale.
TEST(Sequences, WaitCountsGameTimeAtEachTimeScale) {
  struct Case {
    float timeScale;
    std::int64_t frame;
  };
  // A frame advances game time by timeScale / 60 s, so one second takes 60, 30 or 120 frames.
  // Running 200 frames covers the slowest case.
  for (const Case c : {Case{1, 60}, Case{2, 30}, Case{0.5f, 120}}) {
    World world;
    Runner& r = world.createObject("r").addComponent<Runner>();
    world.time().setTimeScale(c.timeScale);
    r.startSequence(r.Timed(1.0f));
    EXPECT_EQ(r.events, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    world.runFrames(200);
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[1], fmt::format("waited@{}", c.frame)) << "time scale " << c.timeScale;
  }
}

TEST(Sequences, TimeScaleZeroFreezesWaitsButNotFrames) {
  World world;
  Runner& r = world.createObject("r").addComponent<Runner>();
  world.time().setTimeScale(0);
  // At scale 0 this wait makes no progress in 100 frames, while the frame and realtime waits
  // finish. Once the scale is 1, 0.1 s takes 6 frames, so it resumes at frame 106.
  r.startSequence(r.Timed(0.1f));
  r.startSequence(r.Frames());
  r.startSequence(r.Realtime(0.05f));
  world.runFrames(100);
  EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "frame@1", "frame@2", "frame@3", "realtime"}));
  world.time().setTimeScale(1);
  world.runFrames(6);
  EXPECT_EQ(r.events.back(), "waited@106");
}

TEST(Sequences, NestedSequenceRunsToItsEndFirst) {
  World world;
  Runner& r = world.createObject("r").addComponent<Runner>();
  r.startSequence(r.Outer());
  EXPECT_EQ(r.events, (std::vector<std::string>{"outer-begin"}));
  // One frame is enough for Inner to resume and end and for Outer to finish after it.
  world.runFrame();
  EXPECT_EQ(r.events, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
}

TEST(Sequences, WaitUntilAndEndOfFrame) {
  World world;
  Runner& r = world.createObject("r").addComponent<Runner>();
  bool flag = false;
  r.startSequence(r.Until(flag));
  // The condition stays false for these frames; the first frame after the flag changes resumes the
  // sequence.
  world.runFrames(3);
  EXPECT_TRUE(r.events.empty());
  flag = true;
  world.runFrame();
  EXPECT_EQ(r.events, (std::vector<std::string>{"until"}));
  r.events.clear();
  // The late entry marks where onLateFrame runs, which shows that endOfFrame resumes after it in
  // the same frame.
  r.noteLate = true;
  r.startSequence(r.EndOfFrame());
  world.runFrame();
  EXPECT_EQ(r.events, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST(Sequences, StopByNameDeactivateAndDestroy) {
  World world;
  engine::GameObject& o = world.createObject("r");
  Runner& r = o.addComponent<Runner>();
  r.startSequence("a", r.Timed(0.5f));
  EXPECT_TRUE(r.isRunningSequence("a"));
  r.stopSequence("a");
  EXPECT_FALSE(r.isRunningSequence("a"));

  r.startSequence("b", r.Timed(0.5f));
  // Deactivating the object stops its sequences for good. Activating it again does not bring them
  // back, so a full second, twice the wait, adds no event beyond the two begins.
  o.setActive(false);
  EXPECT_FALSE(r.isRunningSequence("b"));
  o.setActive(true);
  world.runSeconds(1);
  EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "begin"})) << "stopped sequences never resume";

  r.startSequence("c", r.Frames());
  engine::Ref<Runner> ref(r);
  // The sequence is still waiting when its owner is destroyed. From here the Ref is what may be
  // asked, as r and o refer to an object that is going away.
  world.destroy(o);
  world.runFrames(5);
  EXPECT_FALSE(ref);
}

TEST(Sequences, StartOnInactiveObjectIsRefused) {
  World world;
  engine::GameObject& o = world.createObject("r");
  Runner& r = o.addComponent<Runner>();
  o.setActive(false);
  // A refused sequence does not even run up to its first wait, so begin is missing, and the
  // refusal is logged.
  r.startSequence(r.Timed(0.1f));
  EXPECT_TRUE(r.events.empty());
  EXPECT_TRUE(world.log().contains("not started", true));
}

class Ticker : public Component {
 public:
  int fired = 0;
  int once = 0;
};

TEST(RepeatingTasks, FireOnGameTimeAndStopWithTheirOwner) {
  struct Case {
    float timeScale;
    int expected;  // firings of (delay 1, period 0.5) within 3 s of real time
  };
  // At scale 1 the task fires at 1, 1.5, 2, 2.5 and 3 s, which is 5 times. At scale 2 three real
  // seconds are 6 s of game time, and 1 to 6 in steps of 0.5 gives 11.
  for (const Case c : {Case{0, 0}, Case{1, 5}, Case{2, 11}}) {
    World world;
    Ticker& t = world.createObject("t").addComponent<Ticker>();
    world.time().setTimeScale(c.timeScale);
    t.invokeRepeating("tick", 1.0f, 0.5f, [&t] { ++t.fired; });
    t.invoke("once", 0.25f, [&t] { ++t.once; });
    world.runSeconds(3.0f);
    EXPECT_EQ(t.fired, c.expected) << "time scale " << c.timeScale;
    EXPECT_EQ(t.once, c.timeScale > 0 ? 1 : 0);
    // A repeating task stays scheduled however often it has fired, even at scale 0 where it never
    // does.
    EXPECT_EQ(t.isInvoking("tick"), true);
    EXPECT_EQ(t.isInvoking("once"), c.timeScale == 0) << "a one-off task ends once it fired";
  }
}

TEST(RepeatingTasks, CancelDeactivateAndDestroyStopThem) {
  World world;
  engine::GameObject& o = world.createObject("t");
  Ticker& t = o.addComponent<Ticker>();
  t.invokeRepeating("tick", 0, 0.1f, [&t] { ++t.fired; });
  world.runSeconds(0.5f);
  // The count is taken from the run instead of being fixed, because the test is only about it not
  // growing after the task is stopped.
  const int before = t.fired;
  EXPECT_GT(before, 0);
  t.cancelInvoke("tick");
  world.runSeconds(0.5f);
  EXPECT_EQ(t.fired, before);

  t.invokeRepeating("tick", 0, 0.1f, [&t] { ++t.fired; });
  // Deactivation drops the task itself instead of pausing it, so the count stays the same after
  // the object is active again.
  o.setActive(false);
  EXPECT_FALSE(t.isInvoking("tick"));
  o.setActive(true);
  world.runSeconds(0.5f);
  EXPECT_EQ(t.fired, before);
}

}  // namespace

namespace {

// A sequence stopped while it waits destroys every frame and every value it holds exactly once,
// whatever it waits on: a nested sequence, an async load, or a condition holding a Ref.
class Holder : public Component {
 public:
  Sequence Inner() { co_await engine::wait(10.0f); }
  Sequence Outer() { co_await Inner(); }
  Sequence Load() { co_await engine::waitFor(world().loadSceneAsync("Elsewhere")); }
  // The Ref is taken by value so that the sequence owns its copy across the wait; the condition
  // holds further copies, all of which must be released on a stop.
  Sequence Watch(engine::Ref<engine::GameObject> target) {
    auto gone = [target] { return !target; };  // built before the wait: see sequence.hpp
    co_await engine::waitUntil(gone);
  }
};

TEST(Sequences, StoppingWhileWaitingReleasesEverythingOnce) {
  World world;
  world.sceneRegistry().add("Elsewhere", [](World&) {});
  engine::GameObject& watched = world.createObject("watched");
  engine::GameObject& o = world.createObject("holder");
  Holder& h = o.addComponent<Holder>();
  h.startSequence(h.Outer());
  h.startSequence(h.Load());
  h.startSequence(h.Watch(engine::Ref<engine::GameObject>(watched)));
  // All three are still waiting after two frames: Inner needs ten seconds, an async load takes
  // more than three frames, and watched is alive, so gone stays false.
  world.runFrames(2);
  // Shows that the waiting sequence really holds the anchor; without this the final count of 1
  // would prove nothing.
  EXPECT_GT(watched.anchor().use_count(), 1);
  h.stopAllSequences();
  world.runFrame();
  // A copy that was not destroyed would leave the count above 1, and one destroyed twice would
  // take it below.
  EXPECT_EQ(watched.anchor().use_count(), 1) << "only the object itself holds its anchor again";
}

}  // namespace
