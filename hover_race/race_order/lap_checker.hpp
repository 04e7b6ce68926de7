#pragma once
// A trigger part-way round the lap that arms the finish line for the player's sensor.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace hover_race {

class FinishLine;

class LapChecker : public engine::Component {
 public:
  /// The race's finish line (scene).
  engine::Ref<FinishLine> finishLine;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace hover_race
