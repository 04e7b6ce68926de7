#pragma once
// A button's entry into the hangar's `spaceSelectMethods` channel: the button calls SpaceScreenMethodsHere
// with the value set on it, which raises the channel.

#include <string>

#include "engine/component.hpp"

namespace hangar {

class SpaceSelectScreen : public engine::Component {
 public:
  void SpaceScreenMethodsHere(std::string value);
  void registerOperations(engine::Operations& ops) override;
};

}  // namespace hangar
