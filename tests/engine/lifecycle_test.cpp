// The order in which the world calls component hooks, and what destroy and Ref guarantee.
#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Records every hook it receives as "name:hook".
struct Journal {
  std::vector<std::string> lines;
  // Hands over the lines and leaves the journal empty, so each check sees just the hooks called
  // since the previous take.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class Probe : public Component {
 public:
  // Keeps the address of the journal without owning it, so the journal must outlive the probe,
  // including the hooks that run while the world is torn down.
  Probe(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onFrame() override {
    note("frame");
    // Runs after the note, so "frame" stands in the journal ahead of anything the callback sets
    // off.
    if (onFrameHook) onFrameHook(*this);
  }
  void onPhysicsStep() override { note("step"); }
  void onLateFrame() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  std::function<void(Probe&)> onFrameHook;
  // When false, the frame, late and step lines are left out. The hooks are still called and
  // onFrameHook still runs; create, enable, start, disable and destroy are still recorded.
  bool recordFrames = true;

 private:
  void note(const char* hook) {
    // The string_view makes this compare text; comparing the bare pointers would compare
    // addresses.
    if (!recordFrames && (std::string_view(hook) == "frame" || std::string_view(hook) == "late" ||
                          std::string_view(hook) == "step"))
      return;
    journal_->lines.push_back(name_ + ":" + hook);
  }
  Journal* journal_;
  std::string name_;
};

using Lines = std::vector<std::string>;

TEST(Lifecycle, ActiveObjectRunsCreateEnableStartFrameLate) {
  Journal j;  // outlives the world, whose teardown still reports to it
  World world;
  world.time().setFixedDeltaTime(1.0f);  // no physics step in these frames
  world.createObject("a").addComponent<Probe>(j, "a");
  // On an active object, addComponent runs create and enable before it returns, while start waits
  // for the first frame.
  EXPECT_EQ(j.take(), (Lines{"a:create", "a:enable"}));
  world.runFrame();
  EXPECT_EQ(j.take(), (Lines{"a:start", "a:frame", "a:late"}));
  world.runFrame();
  EXPECT_EQ(j.take(), (Lines{"a:frame", "a:late"}));
}

// A component below an inactive parent gets no hook at all, not even create, until the parent is
// first activated.
TEST(Lifecycle, InactiveObjectCreatesNothingUntilActivated) {
  Journal j;  // outlives the world, whose teardown still reports to it
  World world;
  world.time().setFixedDeltaTime(1.0f);
  GameObject& parent = world.createObject("parent");
  GameObject& child = world.createObject("child", &parent);
  parent.setActive(false);
  child.addComponent<Probe>(j, "c");
  world.runFrames(2);
  EXPECT_TRUE(j.take().empty());
  // The child's own flag stays on while the parent's turns it off in the hierarchy; the hooks
  // follow the hierarchy.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  parent.setActive(true);
  EXPECT_EQ(j.take(), (Lines{"c:create", "c:enable"}));
  parent.setActive(false);
  EXPECT_EQ(j.take(), (Lines{"c:disable"}));
  // Turning the parent off and on again before a frame has run does not bring start forward; it
  // still comes in the next frame, and once.
  parent.setActive(true);
  EXPECT_EQ(j.take(), (Lines{"c:enable"}));  // created only once
  world.runFrame();
  EXPECT_EQ(j.take(), (Lines{"c:start", "c:frame", "c:late"}));
}

TEST(Lifecycle, BuildDefersCreationSoFieldsAreSetFirst) {
  Journal j;  // outlives the world, whose teardown still reports to it
  World world;
  struct Reader : Component {
    int field = 0;
    // Stays -1 if onCreate has not run, which sets that case apart from a create that saw the
    // default field of 0.
    int seenAtCreate = -1;
    void onCreate() override { seenAtCreate = field; }
  };
  Reader* reader = nullptr;
  // Inside build, onCreate waits until the callable has finished. Without it, addComponent would
  // run onCreate at once and the reader would see 0 instead of 7.
  world.build([&] {
    reader = &world.createObject("r").addComponent<Reader>();
    reader->field = 7;
  });
  EXPECT_EQ(reader->seenAtCreate, 7);
}

TEST(Lifecycle, ComponentCreatedDuringAFrameStartsNextFrame) {
  Journal j;  // outlives the world, whose teardown still reports to it
  World world;
  world.time().setFixedDeltaTime(1.0f);
  Probe& spawner = world.createObject("spawner").addComponent<Probe>(j, "s");
  // Leaves the spawner's frame and late lines out, so the journal shows its start and then the
  // hooks of the new component.
  spawner.recordFrames = false;
  spawner.onFrameHook = [&](Probe& self) {
    self.onFrameHook = nullptr;
    world.createObject("late").addComponent<Probe>(j, "n");
  };
  j.take();
  world.runFrame();
  // Created and enabled at once; its first start and frame wait for the next frame.
  EXPECT_EQ(j.take(), (Lines{"s:start", "n:create", "n:enable"}));
  world.runFrame();
  EXPECT_EQ(j.take(), (Lines{"n:start", "n:frame", "n:late"}));
}

// A destroy asked for in onFrame leaves the rest of that frame untouched, late phase included, and
// takes the children along at its end.
TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
  Journal j;  // outlives the world, whose teardown still reports to it
  World world;
  world.time().setFixedDeltaTime(1.0f);
  GameObject& victim = world.createObject("victim");
  Probe& probe = victim.addComponent<Probe>(j, "v");
  GameObject& child = world.createObject("child", &victim);
  // The child still has its frame and late hooks in this frame; they are just not recorded, which
  // is why the expected lines lack them.
  child.addComponent<Probe>(j, "c").recordFrames = false;
  engine::Ref<GameObject> victimRef(victim);
  engine::Ref<Probe> probeRef(probe);
  engine::Ref<GameObject> childRef(child);
  probe.onFrameHook = [&](Probe& self) {
    self.destroy(self.gameObject());
    EXPECT_TRUE(victimRef);  // the rest of the call runs on
  };
  j.take();
  world.runFrame();
  // Teardown goes in two passes, parent before child in both: first every disable, then every
  // destroy. No object is destroyed while the other is still enabled.
  EXPECT_EQ(j.take(), (Lines{"v:start", "c:start", "v:frame", "v:late", "v:disable", "c:disable", "v:destroy",
                             "c:destroy"}));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.find("victim"), nullptr);
  EXPECT_EQ(world.find("child"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  World world;
  GameObject& o = world.createObject("o");
  engine::Ref<GameObject> ref(o);
  // Due at 0.5 s of game time. The first run reaches 0.45 s, the two paused seconds add nothing,
  // and the last 0.1 s brings it to 0.55 s, past the delay.
  world.destroy(o, 0.5f);
  world.runSeconds(0.45f);
  EXPECT_TRUE(ref);
  world.time().setTimeScale(0);
  world.runSeconds(2.0f);
  EXPECT_TRUE(ref) << "a delay in game time does not elapse while paused";
  world.time().setTimeScale(1);
  world.runSeconds(0.1f);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  Journal j;  // outlives the world, whose teardown still reports to it
  World world;
  GameObject& o = world.createObject("o");
  Probe& a = o.addComponent<Probe>(j, "a");
  engine::Ref<Probe> aRef(a);
  // Like an object's, a component's destroy is a request, so a frame has to run before the Ref
  // empties and getComponent returns null.
  world.destroy(a);
  world.runFrame();
  EXPECT_FALSE(aRef);
  EXPECT_EQ(o.getComponent<Probe>(), nullptr);
  EXPECT_EQ(world.find("o"), &o);
}

TEST(Lifecycle, DisablingAComponentStopsItsFramesButNotItsObject) {
  Journal j;  // outlives the world, whose teardown still reports to it
  World world;
  world.time().setFixedDeltaTime(1.0f);
  Probe& p = world.createObject("o").addComponent<Probe>(j, "p");
  world.runFrame();
  j.take();
  p.setEnabled(false);
  world.runFrame();
  p.setEnabled(true);
  // The disabled frame leaves no line, and enabling again does not repeat start, which had already
  // run in the first frame.
  EXPECT_EQ(j.take(), (Lines{"p:disable", "p:enable"}));
}

TEST(FixedSteps, StepsPerFrameFollowTheTimeScale) {
  struct Counter : Component {
    int steps = 0;
    void onPhysicsStep() override { ++steps; }
  };
  // Steps are frames / 60 * timeScale / 0.02. For scale 2, 60 frames make 2 s of game time and so
  // 100 steps; for scale 0 no game time passes, so there is no step.
  struct Case {
    float timeScale;
    int frames;
    int steps;
  };
  // 60 frames a second against 0.02 s steps: 50 steps a second of game time.
  for (const Case c : {Case{0, 60, 0}, Case{1, 60, 50}, Case{2, 60, 100}, Case{0.5f, 60, 25}}) {
    // A new world for each case, so no game time left over from the previous one can add or remove
    // a step.
    World world;
    Counter& counter = world.createObject("o").addComponent<Counter>();
    world.time().setTimeScale(c.timeScale);
    world.runFrames(c.frames);
    EXPECT_EQ(counter.steps, c.steps) << "time scale " << c.timeScale;
  }
}

// deltaTime depends on who asks: 0.02 inside a step whatever the time scale, and the scaled frame
// time, 2 * 1/60, once the frame is over. Three frames at scale 2 make 0.1 s, enough for steps to
// run and replace the -1.
TEST(FixedSteps, DeltaTimeInsideAStepIsTheFixedStep) {
  struct Reader : Component {
    float seen = -1;
    void onPhysicsStep() override { seen = world().time().deltaTime(); }
  };
  World world;
  Reader& r = world.createObject("o").addComponent<Reader>();
  world.time().setTimeScale(2);
  world.runFrames(3);
  EXPECT_FLOAT_EQ(r.seen, 0.02f);
  EXPECT_FLOAT_EQ(world.time().deltaTime(), 2.0f / 60.0f);
}

TEST(Find, ByNameTagTypeAndPath) {
  World world;
  struct Marker : Component {};
  GameObject& root = world.createObject("Canvas");
  GameObject& panel = world.createObject("Panel", &root);
  GameObject& label = world.createObject("Label", &panel);
  label.setTag("Enemy");
  label.addComponent<Marker>();
  // Hides the label through its parent. Searches by name, tag and type then skip it unless their
  // last argument asks for inactive objects too, while findPath finds it either way.
  panel.setActive(false);
  EXPECT_EQ(world.find("Label"), nullptr);
  EXPECT_EQ(world.find("Label", true), &label);
  EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
  EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
  EXPECT_NE(world.findObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(world.findPath("Canvas/Panel/Label"), &label);
  // A leading # looks the object up by name alone, here two levels below the root.
  EXPECT_EQ(world.findPath("#Label"), &label);
  EXPECT_EQ(world.findPath("Canvas/Nope"), nullptr);
  panel.setActive(true);
  EXPECT_EQ(world.findWithTag("Enemy"), &label);
  ASSERT_EQ(world.findComponentsByTypeName("Marker").size(), 1u);
}

class Counter : public Component {
 public:
  int total = 0;
  std::string lastName;
  void Add(int n) { total += n; }
  void Reset() { total = 0; }
  void Name(std::string name) { lastName = std::move(name); }
  // Ties each name to a method and its parameter type, from which call converts the argument it is
  // given.
  void registerOperations(engine::Operations& ops) override {
    ops.add("Add", &Counter::Add);
    ops.add("Reset", &Counter::Reset);
    ops.add("Name", &Counter::Name);
  }
};

TEST(CallByName, ConvertsArgumentsAndRefusesUnknownOperations) {
  World world;
  Counter& c = world.createObject("o").addComponent<Counter>();
  EXPECT_EQ(c.typeName(), "Counter");
  // The text "4" is converted to the int that Add takes, so with the plain 3 the total is 7. Text
  // that is not a number makes call return false.
  EXPECT_TRUE(c.call("Add", std::string("4")));
  EXPECT_TRUE(c.call("Add", 3));
  EXPECT_EQ(c.total, 7);
  EXPECT_TRUE(c.call("Name", std::string("Ship-1")));
  EXPECT_EQ(c.lastName, "Ship-1");
  EXPECT_FALSE(c.call("Add", std::string("four")));
  EXPECT_FALSE(c.call("Nope"));
  EXPECT_TRUE(world.log().contains("Counter has no operation \"Nope\""));
  EXPECT_TRUE(c.call("Reset"));
  EXPECT_EQ(c.total, 0);
}

// A global is looked up by its type and made with its default value on first use. It belongs to
// the world, so the 5 stored in the first one does not reach the next.
TEST(Globals, AreSharedWithinAWorldAndFreshInANewOne) {
  struct Shared {
    int value = 0;
  };
  {
    World world;
    world.global<Shared>().value = 5;
    EXPECT_EQ(world.global<Shared>().value, 5);
  }
  World next;
  EXPECT_EQ(next.global<Shared>().value, 0);
}

TEST(Templates, InstantiateBuildsAtPositionAndUnknownNamesLog) {
  World world;
  struct Reader : Component {
    int speed = 0;
    int seenAtCreate = -1;
    void onCreate() override { seenAtCreate = speed; }
  };
  // The builder must return the object it made, since instantiate places that object and gives
  // back its address.
  world.addTemplate("Missile", [](World& w) -> GameObject& {
    GameObject& o = w.createObject("Missile");
    o.addComponent<Reader>().speed = 40;
    return o;
  });
  GameObject* m = world.instantiate("Missile", engine::Vec3(1, 2, 3));
  ASSERT_NE(m, nullptr);
  // Instantiating defers creation as build does, so onCreate sees the 40 that the builder sets
  // after addComponent.
  EXPECT_EQ(m->getComponent<Reader>()->seenAtCreate, 40);
  EXPECT_EQ(m->transform().position(), engine::Vec3(1, 2, 3));
  // An unknown name gives null and a log line, so a caller must check the result before using it.
  EXPECT_EQ(world.instantiate("Nope"), nullptr);
  EXPECT_TRUE(world.log().contains("Unknown object template \"Nope\""));
}

}  // namespace
