/*
 * Checks that a component calling the keep-first functions from onCreate stays single across scene
 * loads: loading its scene twice builds a second copy, and after a frame only the first may
 * remain. Hub passes just itself, NamedHub also an object name.
 */
#include "core/keep_first.hpp"

#include <gtest/gtest.h>

namespace {

class Hub : public engine::Component {
 public:
  void onCreate() override { core::keepFirst(*this); }
};

class NamedHub : public engine::Component {
 public:
  void onCreate() override { core::keepFirstByName(*this, "SOUND"); }
};

TEST(KeepFirst, FirstCopySurvivesLoadsAndLaterCopiesGo) {
  engine::World world;
  world.sceneRegistry().add("Menu", [](engine::World& w) { w.createObject("Hub").addComponent<Hub>(); });
  world.loadSceneNow("Menu");
  engine::Ref<Hub> first = world.instance<Hub>();
  ASSERT_TRUE(first);
  world.loadSceneNow("Menu");
  world.runFrame();
  EXPECT_EQ(world.instance<Hub>(), first.get());
  EXPECT_EQ(world.findObjectsOfType<Hub>().size(), 1u);
}

TEST(KeepFirst, ByNameKeepsTheFirstObjectOfThatName) {
  engine::World world;
  world.sceneRegistry().add("Splash",
                            [](engine::World& w) { w.createObject("SOUND").addComponent<NamedHub>(); });
  world.loadSceneNow("Splash");
  // Taken before the second load, so it shows that the survivor is the first object, not its
  // replacement.
  engine::Ref<engine::GameObject> first(world.find("SOUND"));
  world.loadSceneNow("Splash");
  world.runFrame();
  EXPECT_TRUE(first);
  EXPECT_EQ(world.findObjectsOfType<NamedHub>().size(), 1u);
}

}  // namespace
