// Scene loads: replacing the scene's objects, sparing kept ones, and asynchronous activation.
#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Kept as a global of the World and not in a scene object, so the names can still be read after
// the objects are gone.
struct Destroyed {
  std::vector<std::string> names;
};

class Tracker : public Component {
 public:
  void onDestroy() override { world().global<Destroyed>().names.push_back(gameObject().name()); }
};

void registerScenes(World& world) {
  for (const char* name : {"Menu", "Race"}) {
    // The lambda copies only the pointer. That is enough because it points to a string literal,
    // which outlives this function and the World.
    world.sceneRegistry().add(name, [name](World& w) {
      GameObject& root = w.createObject(std::string(name) + "Root");
      root.addComponent<Tracker>();
    });
  }
}

TEST(Scenes, LoadReplacesTheSceneAtTheNextFrameAndSparesKeptObjects) {
  World world;
  registerScenes(world);
  ASSERT_TRUE(world.loadSceneNow("Menu"));
  GameObject& kept = world.createObject("SoundManager");
  kept.addComponent<Tracker>();
  // The kept object also has a Tracker, so if the load destroyed it, its name would show up in
  // Destroyed beside MenuRoot.
  world.keepAcrossScenes(kept);
  engine::Ref<GameObject> menuRoot(world.find("MenuRoot"));

  world.loadScene("Race");
  EXPECT_EQ(world.activeScene().name(), "Menu") << "a load waits for the next frame";
  world.runFrame();
  EXPECT_EQ(world.activeScene().name(), "Race");
  EXPECT_FALSE(menuRoot);
  EXPECT_NE(world.find("RaceRoot"), nullptr);
  EXPECT_EQ(world.find("SoundManager"), &kept);
  EXPECT_EQ(world.global<Destroyed>().names, (std::vector<std::string>{"MenuRoot"}));
  EXPECT_LT(world.time().timeSinceSceneLoad(), 1e-6f);
}

TEST(Scenes, UnknownSceneLogsAndKeepsTheCurrentOne) {
  World world;
  registerScenes(world);
  world.loadSceneNow("Menu");
  world.loadScene("Nowhere");
  world.runFrame();
  EXPECT_EQ(world.activeScene().name(), "Menu");
  EXPECT_NE(world.find("MenuRoot"), nullptr);
  EXPECT_TRUE(world.log().contains("Scene \"Nowhere\" couldn't be loaded", true));
  // The async form reports an unknown scene on the returned operation at once, with no frame run.
  // Both flags are set, so code waiting for isDone does not wait forever.
  auto op = world.loadSceneAsync("Nowhere");
  EXPECT_TRUE(op->failed);
  EXPECT_TRUE(op->isDone);
}

TEST(Scenes, AsyncLoadHoldsActivationUntilAllowed) {
  World world;
  registerScenes(world);
  world.loadSceneNow("Menu");
  auto op = world.loadSceneAsync("Race");
  // Must be cleared before the frames run, or the scene would activate once loading is through.
  // Progress is 0.3 after one frame and 0.9 after three, then stays there.
  op->allowActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    world.runFrame();
    progress.push_back(op->progress);
  }
  EXPECT_NEAR(progress[0], 0.3f, 1e-3);
  EXPECT_NEAR(progress[2], 0.9f, 1e-3);
  EXPECT_NEAR(progress[5], 0.9f, 1e-3) << "held at 0.9 while activation is not allowed";
  EXPECT_EQ(world.activeScene().name(), "Menu");
  EXPECT_FALSE(op->isDone);

  op->allowActivation = true;
  // One frame after permission is enough to activate the scene and move progress from 0.9 to 1.
  world.runFrame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(world.activeScene().name(), "Race");
}

TEST(Scenes, SequenceCanAwaitAnAsyncLoad) {
  World world;
  registerScenes(world);
  world.loadSceneNow("Menu");
  struct Loader : Component {
    bool finished = false;
    engine::Sequence Load() {
      co_await engine::waitFor(world().loadSceneAsync("Race"));
      finished = true;
    }
  };
  GameObject& keeper = world.createObject("Loader");
  // The load destroys objects that are not kept. Without this the Loader would go with Menu, and
  // its sequence would never get to set finished.
  world.keepAcrossScenes(keeper);
  Loader& loader = keeper.addComponent<Loader>();
  loader.startSequence(loader.Load());
  // Three frames only bring the load to the point of activation; the sequence resumes within the
  // next two.
  world.runFrames(3);
  EXPECT_FALSE(loader.finished);
  world.runFrames(2);
  EXPECT_TRUE(loader.finished);
  EXPECT_EQ(world.activeScene().name(), "Race");
}

}  // namespace
