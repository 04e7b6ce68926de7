#pragma once
// A trackside object that joins the distance culling: every second (from 1 s) it looks whether
// the scene's ItemActivator can check yet, and the first time it can it queues itself there.

#include "car_race/track/item_activator.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"

namespace car_race {

/// Registers its object with the scene's ItemActivator once it can check (tested every second).
class DisableIfFarAway : public engine::Component {
 public:
  engine::Ref<ItemActivator> activationScript;
  bool canCheckOnce = true;

  void onStart() override;
};

}  // namespace car_race
