#pragma once
// On the hub of a race opened without the hangar (tests, scripts, the demo): copies the stored
// "Reward" keys into the hub's reward table when the hub is created, which the hangar otherwise
// does once a planet is chosen.

#include "engine/component.hpp"

namespace scenes::space {

class StoredRewards : public engine::Component {
 public:
  void onCreate() override;
};

}  // namespace scenes::space
