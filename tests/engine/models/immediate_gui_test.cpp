// The immediate-mode drawing record: what a frame issued is readable after it ends.
#include "engine/ui/immediate_gui.hpp"

#include <gtest/gtest.h>

#include "engine/world.hpp"

namespace {

// Checks that drawing calls gather in a pending list and become the readable frame when the frame
// ends, which also resets color and skin. Color and skin changes are commands too, and each
// command keeps its own color. A rectangle test covers edges.
TEST(ImmediateGui, AFramesCommandsAreKeptUntilTheNextFrameEnds) {
  engine::World w;
  auto& gui = w.system<engine::ImmediateGui>();
  gui.setColor(engine::Color::red);
  gui.box({0, 0, 180, 530}, "", "box");
  gui.setSkin("skin");
  EXPECT_TRUE(gui.frame().empty());
  EXPECT_EQ(gui.pending().size(), 3u);
  w.runFrame();
  ASSERT_EQ(gui.frame().size(), 3u);
  EXPECT_EQ(gui.frame()[1].kind, engine::GuiCommandKind::Box);
  EXPECT_EQ(gui.frame()[1].color, engine::Color::red);
  EXPECT_EQ(gui.color(), engine::Color::white);
  EXPECT_TRUE(gui.skin().empty());
  w.runFrame();
  EXPECT_TRUE(gui.frame().empty());
}

// The far corner is position plus size, here 40, 60.
TEST(ImmediateGui, RectContainsItsEdges) {
  const engine::GuiRect r{10, 20, 30, 40};
  EXPECT_TRUE(r.contains({10, 20}));
  EXPECT_TRUE(r.contains({40, 60}));
  EXPECT_FALSE(r.contains({41, 30}));
  EXPECT_FALSE(r.contains({20, 19}));
}

}  // namespace
