// Owned signal handlers: skipped once their owner dies, removed by owner, and a raise calls
// the handlers subscribed when it began.
#include "engine/signal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.hpp"

namespace {

using engine::Component;
using engine::Signal;
using engine::World;

TEST(Signal, HandlersOfADeadOwnerAreNeverCalled) {
  World world;
  Component& kept = world.createObject("Kept").addComponent<Component>();
  Component& gone = world.createObject("Gone").addComponent<Component>();
  Signal<int, std::string> signal;
  std::vector<std::string> heard;
  signal.subscribe(kept,
                   [&](int n, const std::string& s) { heard.push_back("kept " + s + std::to_string(n)); });
  signal.subscribe(gone,
                   [&](int n, const std::string& s) { heard.push_back("gone " + s + std::to_string(n)); });
  signal.raise(1, "a");
  world.destroy(gone.gameObject());
  // The destroy waits for the end of the frame, so the owner counts as dead only after this call.
  world.runFrame();
  // Nobody unsubscribed and no raise has happened since the death, yet the dead owner's handler is
  // already left out of the count.
  EXPECT_EQ(signal.subscriberCount(), 1);
  signal.raise(2, "b");
  EXPECT_EQ(heard, (std::vector<std::string>{"kept a1", "gone a1", "kept b2"}));
}

TEST(Signal, ARaiseCallsWhatWasSubscribedWhenItBegan) {
  World world;
  Component& a = world.createObject("A").addComponent<Component>();
  Component& b = world.createObject("B").addComponent<Component>();
  Signal<int> signal;
  std::vector<int> heard;
  // The handler changes the subscriber list while the raise is going through it: it removes its
  // own entry and adds one for b. A raise that walked the live list could call b's handler at once
  // and record 101 as well.
  signal.subscribe(a, [&](int n) {
    heard.push_back(n);
    signal.unsubscribe(a);
    signal.subscribe(b, [&](int m) { heard.push_back(100 + m); });
  });
  signal.raise(1);
  EXPECT_EQ(heard, (std::vector<int>{1}));
  // Now only b's handler is left, and it records 100 + 2 = 102.
  signal.raise(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 102}));
  signal.unsubscribe(b);
  // Raising with no subscribers is allowed and does nothing.
  signal.raise(3);
  EXPECT_EQ(signal.subscriberCount(), 0);
  EXPECT_EQ(heard, (std::vector<int>{1, 102}));
}

}  // namespace
