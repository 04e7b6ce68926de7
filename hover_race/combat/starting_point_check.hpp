#pragma once
// Removes aliens that reach its trigger.

#include "engine/component.hpp"

namespace hover_race {

class StartingPointCheck : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace hover_race
