#pragma once
// Turns the sky 2 degrees per second of game time.

#include "engine/component.hpp"

namespace hover_race {

class Sky_Rotation : public engine::Component {
 public:
  void onFrame() override;
};

}  // namespace hover_race
