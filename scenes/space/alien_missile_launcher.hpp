#pragma once
// The enemy missiles of a hover race: an alien that is ready to attack launches one at the
// player's ship every few seconds while the ship is in range, aimed where the ship will be.

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace hover_race {
class EnemyAlien;
}

namespace scenes::space {

class AlienMissileLauncher : public engine::Component {
 public:
  /// The alien on this object; launches wait for its attack to be armed.
  engine::Ref<hover_race::EnemyAlien> alien;
  engine::Template missile;
  /// Seconds of game time between launches.
  float period = 2.5f;
  /// Only a ship within this many units is fired at.
  float range = 80;
  /// Launch speed, units per second.
  float missileSpeed = 70;

  void onStart() override;

 private:
  void launch();
};

}  // namespace scenes::space
