#pragma once
// A signal with owned handlers: each handler is subscribed by a component, its owner, and is
// never called once the owner is gone, so a subscriber that dies without unsubscribing leaves
// nothing dangling. Handlers run in subscription order; a raise calls the handlers subscribed
// when it began, so a handler may subscribe or unsubscribe others (it changes the next raise).
//
// Games keep their signals in the world's globals (`world.global<T>()`), which makes them
// per-world class-wide state.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  void subscribe(Component& owner, Handler handler) {
    entries_.push_back(Entry{Ref<Component>(owner), std::move(handler)});
  }
  /// Removes every handler `owner` subscribed (and any whose owner is gone).
  void unsubscribe(const Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.owner || e.owner.get() == &owner; });
  }
  /// Calls the live handlers subscribed when the raise began; nothing when there is none.
  void raise(const Args&... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
      if (e.owner) e.handler(args...);
  }
  /// Handlers whose owner lives.
  int subscriberCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); }));
  }

 private:
  struct Entry {
    Ref<Component> owner;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
