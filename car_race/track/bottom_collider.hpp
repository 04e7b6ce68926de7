#pragma once
// The fall catcher under the track: a car that drops onto it is put back on the track, the
// player through the kit's respawn, an opponent through its driver's respawn.

#include "engine/component.hpp"

namespace car_race {

class bottomCollider : public engine::Component {
 public:
  void catchCar(engine::GameObject& root);

  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace car_race
