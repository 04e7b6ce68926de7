// The world's shared-instance slots: one per component class, per world, emptied with their
// component, changed only inside the world lock.
#include <gtest/gtest.h>

#include "engine/world.hpp"
#include "tests/engine/temp_dir.hpp"

namespace {

using engine::Component;
using engine::World;

// This class has no onDestroy, yet the tests expect its slot to be empty once the holder is gone,
// so the emptying is the world's work and not the component's.
class Hub : public Component {
 public:
  void onCreate() override { world().shareFirst(*this); }
};

class Base : public Component {};
class Derived : public Base {
 public:
  // Naming Base files the object under Base's slot although it is a Derived. The slot for Derived
  // stays null, because a lookup goes by the class named and not by the object's own type.
  void onCreate() override { world().setInstance<Base>(*this); }
};

class Leaver : public Component {
 public:
  void onCreate() override { world().setInstance(*this); }
  // Every dying copy makes this call, even one whose place a later copy has taken, so
  // clearInstance must check who holds the slot before it empties it.
  void onDestroy() override { world().clearInstance(*this); }
};

TEST(SharedInstance, EachWorldHasItsOwn) {
  World first;
  World second;
  EXPECT_EQ(first.instance<Hub>(), nullptr);
  Hub& a = first.createObject("Hub").addComponent<Hub>();
  EXPECT_EQ(first.instance<Hub>(), &a);
  EXPECT_EQ(second.instance<Hub>(), nullptr) << "another world's instance is not this one's";
  Hub& b = second.createObject("Hub").addComponent<Hub>();
  EXPECT_EQ(second.instance<Hub>(), &b);
  EXPECT_EQ(first.instance<Hub>(), &a);
}

TEST(SharedInstance, TheFirstCopyHoldsTheSlotUntilItsObjectIsDestroyed) {
  World world;
  Hub& first = world.createObject("First").addComponent<Hub>();
  world.createObject("Second").addComponent<Hub>();
  EXPECT_EQ(world.instance<Hub>(), &first);
  world.destroy(first.gameObject());
  EXPECT_EQ(world.instance<Hub>(), &first) << "destroys wait for the end of the frame";
  world.runFrame();
  // The second Hub is still alive here. It was passed over when it was created and does not move
  // up when the slot empties; a later creation can claim it, as Third does.
  EXPECT_EQ(world.instance<Hub>(), nullptr);
  Hub& third = world.createObject("Third").addComponent<Hub>();
  EXPECT_EQ(world.instance<Hub>(), &third);
}

TEST(SharedInstance, SlotsAreByTheClassNamedAndClearOnlyTheirHolder) {
  World world;
  Derived& d = world.createObject("Derived").addComponent<Derived>();
  EXPECT_EQ(world.instance<Base>(), &d);
  EXPECT_EQ(world.instance<Derived>(), nullptr);
  Leaver& first = world.createObject("A").addComponent<Leaver>();
  Leaver& last = world.createObject("B").addComponent<Leaver>();
  EXPECT_EQ(world.instance<Leaver>(), &last) << "setInstance replaces";
  world.destroy(first.gameObject());
  // The destroy is carried out within this frame, so the first copy's onDestroy runs while the
  // last copy holds the slot.
  world.runFrame();
  EXPECT_EQ(world.instance<Leaver>(), &last) << "a copy that does not hold the slot leaves it alone";
  world.destroy(last.gameObject());
  world.runFrame();
  EXPECT_EQ(world.instance<Leaver>(), nullptr);
}

// The dying child never removes a world's own temporary directory: its world uses this one.
class SharedInstanceDeathTest : public testing::Test {
 protected:
  testing_support::TempDir dir;
};

TEST_F(SharedInstanceDeathTest, SettingItFromOutsideComponentCode) {
  // The world is built inside the statement, so it exists only in the child process that is meant
  // to die.
  EXPECT_DEATH(
      {
        World world({.dataDir = dir.path()});
        Hub& hub = world.createObject("Hub").addComponent<Hub>();
        world.setInstance(hub);
      },
      "inside the world lock");
}

}  // namespace
