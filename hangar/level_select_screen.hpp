#pragma once
// A button's entry into the hangar's `levelSelectScr` channel: the button calls LevelSelectScreenListenerHere
// with the value set on it, which raises the channel.

#include <string>

#include "engine/component.hpp"

namespace hangar {

class LevelSelectScreen : public engine::Component {
 public:
  void LevelSelectScreenListenerHere(std::string value);
  void registerOperations(engine::Operations& ops) override;
};

}  // namespace hangar
