#pragma once
// A nitro pick-up on the track: the player's car driving through it gets a full nitro tank, and
// the pick-up is gone.

#include "engine/component.hpp"

namespace car_race {

class Weapon_Collect_OnTrack : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace car_race
