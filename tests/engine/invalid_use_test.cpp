// Misuse of the engine is refused with a message, never undefined behaviour: loads from inside
// the locked world wait for the next frame, values that would stall the frame loop are refused
// with a log line, hidden caps hold, and programmer mistakes stop with an assertion message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "tests/engine/temp_dir.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Loads a scene at once from whichever hook `when` names.
class Loader : public Component {
 public:
  // Compared as plain text in the hooks below, so a name matching none of them, such as "none",
  // leaves the component inert without any error.
  std::string when;
  std::string scene = "B";
  void onStart() override {
    if (when == "start") world().loadSceneNow(scene);
  }
  void onFrame() override {
    if (when == "frame") world().loadSceneNow(scene);
  }
  void onPhysicsStep() override {
    if (when == "step") world().loadSceneNow(scene);
  }
  void onLateFrame() override {
    if (when == "late") world().loadSceneNow(scene);
  }
  void onDestroy() override {
    if (when == "destroy") world().loadSceneNow(scene);
  }
  // Runs on the object that owns the trigger, so in the contact case the loader that matters is
  // the one on the gate. ARoot's loader carries the same word but has no collider beside it.
  void onTriggerEnter(engine::Collider&) override {
    if (when == "contact") world().loadSceneNow(scene);
  }
};

// Counts its frames, so a test can see that the phase went on after a load was asked for.
class Counter : public Component {
 public:
  int frames = 0;
  // Counted apart from frames because a frame may hold no physics step or many, which the fixed
  // step and cap tests depend on.
  int steps = 0;
  void onFrame() override { ++frames; }
  void onPhysicsStep() override { ++steps; }
};

// A fragment of the warning logged when a load is put off. The tests look for it both to learn
// that a load was asked for and, in the immediate case, to show that none was deferred.
constexpr std::string_view kDeferred = "inside a hook, a contact callback or a build";

// Scene "A": a loader (and a counter after it, in creation order); scene "B": one marker object.
void registerScenes(World& world, const std::string& when) {
  // The builder keeps its own copy of the word, since it runs at load time, after this function
  // has returned and its reference parameter may be gone.
  world.sceneRegistry().add("A", [when](World& w) {
    GameObject& root = w.createObject("ARoot");
    root.addComponent<Loader>().when = when;
    root.addComponent<Counter>();
    if (when == "contact") {
      // A falling ball into a trigger: the trigger's Enter loads.
      auto& gate = w.createObject("gate");
      // The box is 4 units a side and the ball sits 1 unit up with gravity off, so the contact
      // comes from an overlap present from the outset and not from movement.
      gate.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {4, 4, 4}, .isTrigger = true});
      gate.addComponent<Loader>().when = "contact";
      auto& ball = w.createObject("ball");
      ball.transform().setPosition({0, 1, 0});
      ball.addComponent<engine::SphereCollider>();
      ball.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.useGravity = false});
    }
  });
  world.sceneRegistry().add("B", [](World& w) { w.createObject("BRoot"); });
}

class LoadInsideTheLock : public testing::TestWithParam<const char*> {};

TEST_P(LoadInsideTheLock, WaitsForTheNextFrameWithAWarning) {
  const std::string when = GetParam();
  World world;
  registerScenes(world, when);
  // No hook is running here, so the load takes effect at once and ARoot can be looked up on the
  // next line.
  ASSERT_TRUE(world.loadSceneNow("A"));
  // Held as a Ref and not a raw pointer, because the last check asks whether the component is
  // gone, which a raw pointer could not tell.
  engine::Ref<Counter> counter(world.find("ARoot")->getComponent<Counter>());
  // onDestroy needs something to trigger it. The other hooks are reached just by running frames.
  if (when == "destroy") world.destroy(*world.find("ARoot"));

  // Run until the load has been asked for; the scene must still be "A" for the rest of that frame.
  int guard = 0;
  // Several frames may be needed: at the default 1/60 s a frame is shorter than the 0.02 s fixed
  // step, so the first physics step is not due in the first frame. The guard ends the loop after
  // 50 frames if the hook never loads, and the assertion after it then reports which one.
  while (!world.log().contains(kDeferred, true) && guard++ < 50) {
    world.runFrame();
    if (!world.log().contains(kDeferred, true)) continue;
    EXPECT_EQ(world.activeScene().name(), "A");
    if (when == "frame") {
      ASSERT_TRUE(counter);
      // The counter was added after the loader, so its count of 1 can only come from the same
      // phase carrying on after the load was requested.
      EXPECT_EQ(counter->frames, 1) << "the frame phase goes on past the loader";
    }
  }
  ASSERT_TRUE(world.log().contains(kDeferred, true)) << "the " << when << " hook never loaded";
  EXPECT_TRUE(world.log().contains("loadSceneNow(\"B\")", true));

  // One further frame is enough to carry out the waiting load: B's marker appears and A's objects
  // go.
  world.runFrame();
  EXPECT_EQ(world.activeScene().name(), "B");
  EXPECT_NE(world.find("BRoot"), nullptr);
  EXPECT_EQ(world.find("ARoot"), nullptr);
  EXPECT_FALSE(counter) << "the old scene's objects went with the load";
}

// Each word must match one that Loader compares against. A misspelt one would load nothing and
// fail at the assertion that follows the loop.
INSTANTIATE_TEST_SUITE_P(Hooks, LoadInsideTheLock,
                         testing::Values("start", "frame", "step", "late", "destroy", "contact"));

TEST(LoadInsideTheLock, FromASceneBuilderWaitsForTheNextFrame) {
  World world;
  world.sceneRegistry().add("Boot", [](World& w) {
    w.createObject("BootRoot");
    w.loadSceneNow("Menu");
  });
  world.sceneRegistry().add("Menu", [](World& w) { w.createObject("MenuRoot"); });
  // The outer load still reports success, although its builder asked for another scene. That inner
  // request waits, so Boot is complete and active until the next frame.
  ASSERT_TRUE(world.loadSceneNow("Boot"));
  EXPECT_EQ(world.activeScene().name(), "Boot");
  EXPECT_NE(world.find("BootRoot"), nullptr) << "the scene being built is not freed under its builder";
  EXPECT_TRUE(world.log().contains(kDeferred, true));
  world.runFrame();
  EXPECT_EQ(world.activeScene().name(), "Menu");
}

// An operation called by name (a button binding, a script's `call`) that loads at once.
class MenuButtons : public Component {
 public:
  void Play() {
    world().loadSceneNow("B");
    // Reads the component's own object after asking for the load. If the load ran at once, this
    // would touch an object already destroyed with its scene.
    played = gameObject().name();  // its own object is still there
  }
  // Makes the method reachable by name, which the call("Play") route below relies on.
  void registerOperations(engine::Operations& ops) override { ops.add("Play", &MenuButtons::Play); }
  std::string played;
};

TEST(LoadInsideTheLock, FromAButtonOrACalledOperationWaitsForTheNextFrame) {
  for (const bool byClick : {true, false}) {
    World world;
    registerScenes(world, "none");
    world.sceneRegistry().add("Menu", [](World& w) {
      GameObject& canvas = w.createObject("Canvas");
      canvas.addComponent<engine::Canvas>();
      GameObject& play = w.createObject("Play", &canvas);
      auto& buttons = play.addComponent<MenuButtons>();
      // The listener holds a reference to a component on the same object as the button, so the two
      // share a lifetime.
      play.addComponent<engine::Button>().onClick.addListener([&buttons] { buttons.Play(); });
    });
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    world.runFrame();
    GameObject* play = world.findPath("Canvas/Play");
    ASSERT_NE(play, nullptr);
    // Both routes start from the test body, between frames, so the deferral seen below has to come
    // from the click or the call itself and not from a running frame.
    if (byClick) {
      EXPECT_TRUE(world.ui().click(*play));
    } else {
      EXPECT_TRUE(play->getComponent<MenuButtons>()->call("Play"));
    }
    EXPECT_EQ(play->getComponent<MenuButtons>()->played, "Play") << (byClick ? "click" : "call");
    EXPECT_TRUE(world.log().contains(kDeferred, true));
    EXPECT_EQ(world.activeScene().name(), "Menu");
    world.runFrame();
    EXPECT_EQ(world.activeScene().name(), "B");
  }
}

TEST(LoadOutsideTheLock, StaysImmediate) {
  World world;
  registerScenes(world, "none");
  ASSERT_TRUE(world.loadSceneNow("A"));
  world.runFrame();
  // The lock must be released by the end of a frame, or the load that follows would be deferred as
  // well.
  EXPECT_FALSE(world.locked());
  ASSERT_TRUE(world.loadSceneNow("B"));
  EXPECT_EQ(world.activeScene().name(), "B");
  EXPECT_FALSE(world.log().contains(kDeferred, true));
}

// --- values that would stall the frame loop --------------------------------------------------------

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class BadFixedStep : public testing::TestWithParam<float> {};

TEST_P(BadFixedStep, IsRefusedWithALogLineAndTheOldStepKept) {
  World world;
  auto& counter = world.createObject("c").addComponent<Counter>();
  world.time().setFixedDeltaTime(GetParam());
  // The default step of 0.02 s has to survive. A stored NaN would fail this comparison too.
  EXPECT_FLOAT_EQ(world.time().fixedDeltaTime(), 0.02f);
  EXPECT_TRUE(world.log().contains("refused: the fixed step must be a positive number of seconds", true));
  world.runSeconds(1);  // would never return with a zero step
  // One second at 0.02 s is 50 steps. The margin of 1 allows for rounding where the summed frame
  // times meet a step boundary.
  EXPECT_NEAR(counter.steps, 50, 1);
}

INSTANTIATE_TEST_SUITE_P(Values, BadFixedStep, testing::Values(0.0f, -0.02f, kNaN, kInf));

TEST(BadTimeValues, FrameTimeAndTimeScaleThatAreNotNumbersAreRefused) {
  World world;
  // Zero would leave the clock standing still, so the default of 1/60 s is expected to remain.
  world.setFrameTime(0);
  EXPECT_FLOAT_EQ(world.frameTime(), 1.0f / 60.0f);
  EXPECT_TRUE(world.log().contains("setFrameTime(0) refused", true));
  world.time().setTimeScale(kNaN);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_TRUE(world.log().contains("setTimeScale(nan) refused", true));
  world.runFrames(3);
  // A NaN scale that got through would turn the running time into NaN, and adding later frames
  // could never bring it back.
  EXPECT_TRUE(std::isfinite(world.time().time()));
}

// --- the named caps --------------------------------------------------------------------------------

TEST(Caps, AFrameRunsAtMostTheMaximumOfPhysicsSteps) {
  World world;
  auto& counter = world.createObject("c").addComponent<Counter>();
  world.time().setFixedDeltaTime(1e-5f);  // a frame of 1/60 s would hold about 1,667 steps
  world.runFrame();
  EXPECT_EQ(counter.steps, World::kMaxPhysicsStepsPerFrame);
  world.runFrame();
  EXPECT_EQ(counter.steps, 2 * World::kMaxPhysicsStepsPerFrame) << "the backlog is dropped, not carried";
}

class Ticker : public Component {
 public:
  int firings = 0;
  void onStart() override {
    // At this interval a 1/60 s frame is due about 16,667 firings, so the cap has to bind.
    invokeRepeating("tick", 0, 1e-6f, [this] { ++firings; });
  }
};

TEST(Caps, ARepeatingTaskCatchesUpAtMostTheMaximumInOneFrame) {
  World world;
  world.time().setFixedDeltaTime(1.0f);
  auto& ticker = world.createObject("t").addComponent<Ticker>();
  world.runFrame();  // starts it: the task fires once at delay 0
  // The first frame is left out of the measurement by taking the difference, because it already
  // holds the firing made at start.
  const int before = ticker.firings;
  world.runFrame();
  EXPECT_EQ(ticker.firings - before, engine::World::kMaxCatchUpFirings);
}

// --- definitions with bad values -------------------------------------------------------------------

TEST(RigidbodyDefinition, ABadMassLogsAsSetMassDoesAndKeepsTheDefault) {
  World world;
  auto& body = world.createObject("crate").addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = -3});
  EXPECT_FLOAT_EQ(body.mass(), 1.0f);
  EXPECT_TRUE(world.log().contains("Rigidbody on \"crate\": mass -3 must be positive; ignored"));
  // The setter must give the same wording as the definition did, differing only in the number.
  body.setMass(0);
  EXPECT_TRUE(world.log().contains("Rigidbody on \"crate\": mass 0 must be positive; ignored"));
}

TEST(RigidbodyDefinition, IsReportedWhenItsObjectIsFirstActive) {
  World world;
  auto& parent = world.createObject("parent");
  // The child is active in itself but not in the hierarchy, which is what holds its report back.
  parent.setActive(false);
  auto& child = world.createObject("ship", &parent);
  // Two bad fields in one definition, so that each is shown to get a line of its own. NaN has to
  // be caught although it is neither above nor below zero.
  child.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = kNaN, .drag = -1});
  EXPECT_FALSE(world.log().contains("must be", true));
  // No frame is run after this, so the report has to come from the activation itself.
  parent.setActive(true);
  EXPECT_TRUE(world.log().contains("Rigidbody on \"ship\": mass nan must be positive; ignored"));
  EXPECT_TRUE(world.log().contains("Rigidbody on \"ship\": drag -1 must be 0 or more; ignored"));
}

// --- programmer mistakes assert --------------------------------------------------------------------

class Reentrant : public Component {
 public:
  // Legal to write but refused when run: the outer runFrame is still walking its components at
  // this point.
  void onFrame() override { world().runFrame(); }
};

// The dying child never removes a world's own temporary directory: its worlds use this one.
class InvalidUseDeathTest : public testing::Test {
 protected:
  testing_support::TempDir dir;
};

// EXPECT_DEATH runs its block in a child process and matches the text against what the child
// prints to standard error. The world is built inside the block, so it exists only in the process
// that dies.
TEST_F(InvalidUseDeathTest, RunningAFrameFromInsideAHook) {
  EXPECT_DEATH(
      {
        World world({.dataDir = dir.path()});
        world.createObject("r").addComponent<Reentrant>();
        world.runFrames(2);
      },
      "runFrame called from inside a hook or a build");
}

// The child already hangs under the parent, so this call would close a loop, and a walk up the
// parents would never reach a root.
TEST_F(InvalidUseDeathTest, MakingATransformItsOwnAncestor) {
  EXPECT_DEATH(
      {
        World world({.dataDir = dir.path()});
        GameObject& parent = world.createObject("parent");
        GameObject& child = world.createObject("child", &parent);
        parent.transform().setParent(&child.transform());
      },
      "a transform cannot be its own ancestor");
}

// Needs no world: a default-made Ref points at nothing, and using the arrow is itself the mistake.
TEST_F(InvalidUseDeathTest, UsingAnEmptyRef) {
  EXPECT_DEATH(
      {
        engine::Ref<GameObject> empty;
        (void)empty->name();
      },
      "use of an empty Ref");
}

// 32 is the smallest value past the end of the range, so an off-by-one in the check would show
// here.
TEST_F(InvalidUseDeathTest, ALayerOutsideTheTable) {
  EXPECT_DEATH(
      {
        World world({.dataDir = dir.path()});
        world.createObject("o").setLayer(32);
      },
      "layers are 0 to 31");
}

}  // namespace
