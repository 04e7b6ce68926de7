// The world commits the frame's pref writes at the end of every frame: a process killed in the
// middle of a run leaves every frame that ended, and no half of one.
#include <gtest/gtest.h>

#include "child_process.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "temp_dir.hpp"

namespace {

// Writes the frame number under "frame" and 40 more keys every frame.
class FrameWriter : public engine::Component {
 public:
  void onFrame() override {
    const int frame = static_cast<int>(world().time().frameCount());
    auto& prefs = world().prefs();
    prefs.setInt("frame", frame);
    for (int i = 0; i < 40; ++i) prefs.setInt("slot" + std::to_string(i), frame);
  }
};

TEST(WorldPrefs, AKilledAppKeepsEveryEndedFrame) {
  testing_support::TempDir dir;
  testing_support::ChildProcess child([&](const std::function<void(std::int64_t)>& report) {
    engine::World world({.dataDir = dir.path()});
    world.createObject("writer").addComponent<FrameWriter>();
    for (;;) {
      world.runFrame();
      report(world.time().frameCount());  // this frame has ended and been committed
    }
    return 0;
  });
  ASSERT_TRUE(child.started());
  std::int64_t lastEnded = 0;
  for (int i = 0; i < 300; ++i) {
    auto n = child.next();
    ASSERT_TRUE(n);
    lastEnded = *n;
  }
  ASSERT_TRUE(child.kill());

  engine::World reopened({.dataDir = dir.path()});
  auto& prefs = reopened.prefs();
  const int frame = prefs.getInt("frame");
  EXPECT_GE(frame, lastEnded);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(prefs.getInt("slot" + std::to_string(i)), frame) << "slot " << i;
}

TEST(WorldPrefs, PauseAndQuitCommit) {
  testing_support::TempDir dir;
  {
    engine::World world({.dataDir = dir.path()});
    world.prefs().setInt("paused", 1);
    world.setPaused(true);
    EXPECT_EQ(world.prefs().pendingChanges(), 0u);
    world.prefs().setString("quit", "yes");
    world.quit();
    world.runFrame();
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(world.prefs().pendingChanges(), 0u);
  }
  engine::World next({.dataDir = dir.path()});
  EXPECT_EQ(next.prefs().getInt("paused"), 1);
  EXPECT_EQ(next.prefs().getString("quit"), "yes");
}

}  // namespace
