#pragma once
// A waypoint trigger along the lap: its index, and whether the player passed it as the point
// before the finish line.

#include "engine/component.hpp"

namespace hover_race {

class WayPointValue : public engine::Component {
 public:
  /// Index of this waypoint along the lap (scene).
  int myOwnValue = 0;
  /// Set when the player passes it as the point before the finish; cleared by the finish line.
  bool test = false;

  void valueChnage() { test = true; }

  void registerOperations(engine::Operations& ops) override;
};

}  // namespace hover_race
