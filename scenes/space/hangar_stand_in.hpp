#pragma once
// Stands in for the hangar when a race scene opens without one: on the sound hub that the race
// scene made itself, it copies the stored "Reward" keys into the hub's reward table, as the
// hangar does once a planet is chosen. A hub brought over from the hangar never carries it.

#include "engine/component.hpp"

namespace scenes::space {

class HangarStandIn : public engine::Component {
 public:
  void onCreate() override;
};

}  // namespace scenes::space
