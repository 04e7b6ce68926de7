#pragma once
// The hangar's three button channels. A button raises a channel with the value set on it; the
// hangar's SplashManager subscribes one handler to each. The subscriber lists are class-wide
// state of the app, so they live in the world's globals; a handler whose owner is gone is never
// called.

#include <string>

#include "engine/signal.hpp"

namespace engine {
class World;
}

namespace hangar {

struct HangarChannels {
  /// Home and settings buttons: 0 open settings, 1 close settings, 2 start.
  engine::Signal<int> canvasAllMethodListener;
  /// Ship screen buttons ("LeftChange", "PurchaseShip", ...).
  engine::Signal<std::string> spaceSelectMethods;
  /// Planet and level buttons ("Venus", "Level1", ...).
  engine::Signal<std::string> levelSelectScr;
};

HangarChannels& hangarChannels(engine::World& world);

}  // namespace hangar
