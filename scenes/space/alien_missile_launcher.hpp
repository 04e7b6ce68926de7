#pragma once
// The enemy missiles of a hover race: an alien that is ready to attack launches one at the
// player's ship as soon as the ship comes in range, and again every few seconds while it stays,
// aimed where the ship will be when the missile gets there.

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
  float range = 60;
  /// Launch speed, units per second.
  float missileSpeed = 70;
  /// Distance from the alien's centre at which a missile starts, beyond its own collider.
  float clearance = 3.5f;

  void onFrame() override;

 private:
  void launch(engine::GameObject& ship, const engine::Vec3& from);

  float nextLaunch_ = 0;  // game time
};

}  // namespace scenes::space
