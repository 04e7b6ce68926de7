#pragma once
// The hangar's three button channels. A button raises a channel with the value set on it; the
// hangar's SplashManager subscribes one handler to each. The subscriber lists are class-wide
// state of the app, so they live in the world's globals; a handler whose owner is gone is never
// called.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class World;
}

namespace hangar {

template <class T>
class Channel {
 public:
  using Handler = std::function<void(T)>;

  void subscribe(engine::Component& owner, Handler handler) {
    entries_.push_back(Entry{engine::Ref<engine::Component>(owner), std::move(handler)});
  }
  /// Removes every handler `owner` subscribed (and any whose owner is gone).
  void unsubscribe(const engine::Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.owner || e.owner.get() == &owner; });
  }
  /// Calls the handlers subscribed when the raise began.
  void raise(const T& value) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
      if (e.owner) e.handler(value);
  }
  int subscriberCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); }));
  }

 private:
  struct Entry {
    engine::Ref<engine::Component> owner;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

struct HangarChannels {
  /// Home and settings buttons: 0 open settings, 1 close settings, 2 start.
  Channel<int> canvasAllMethodListener;
  /// Ship screen buttons ("LeftChange", "PurchaseShip", ...).
  Channel<std::string> spaceSelectMethods;
  /// Planet and level buttons ("Venus", "Level1", ...).
  Channel<std::string> levelSelectScr;
};

HangarChannels& hangarChannels(engine::World& world);

}  // namespace hangar
