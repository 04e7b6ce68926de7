#pragma once
// A turning obstacle: one degree per second of game time about its own x axis.

#include "engine/component.hpp"

namespace hover_race {

class ObstaclesManager : public engine::Component {
 public:
  void onFrame() override;
};

}  // namespace hover_race
