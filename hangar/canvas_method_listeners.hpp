#pragma once
// A button's entry into the hangar's `canvasAllMethodListener` channel: the button calls ButtonMethods with
// the value set on it, which raises the channel.

#include <string>

#include "engine/component.hpp"

namespace hangar {

class CanvasMethodListeners : public engine::Component {
 public:
  void ButtonMethods(int value);
  void registerOperations(engine::Operations& ops) override;
};

}  // namespace hangar
