#pragma once
// What the hangar's upgrades do to the player's ship in a race, besides speed (whose push the
// scene sets in `VehicleMovement::UpgradeSpeedValues`). Each upgrade has levels 0 to 3, stored by
// the hangar under ship object name + "-" + stat + "Count"; level 0 is the stock ship and changes
// nothing, so stock ships race exactly as before. The steps are kept small: three of any one
// make a clean lap at most 5 % faster (measured by `tridrive sweep --upgrade STAT=N`).

#include <string_view>

namespace engine {
class PrefStore;
}

namespace hover_race {

struct ShipUpgrades {
  /// Upgrade levels, each clamped to 0..kMaxLevel.
  int handling = 0;
  int acceleration = 0;
  int armor = 0;
  int fireRate = 0;

  static constexpr int kMaxLevel = 3;
  /// Turning gain per handling level: the turn rate the steering asks for, and the tilt side
  /// force, grow by this share.
  static constexpr float kTurnStep = 0.15f;
  /// Thrust gain per acceleration level.
  static constexpr float kThrustStep = 0.03f;
  /// Hull points one hit takes off a stock ship, and how many fewer per armor level.
  static constexpr int kStockDamage = 5;
  static constexpr int kArmorStep = 1;
  /// Share of the launch interval each fire-rate level takes off.
  static constexpr float kFireStep = 0.15f;

  /// The levels stored for the ship object named `shipName`.
  static ShipUpgrades read(const engine::PrefStore& prefs, std::string_view shipName);

  float turningGain() const { return 1.0f + kTurnStep * static_cast<float>(handling); }
  float thrustGain() const { return 1.0f + kThrustStep * static_cast<float>(acceleration); }
  int damagePerHit() const { return kStockDamage - kArmorStep * armor; }
  float fireIntervalFactor() const { return 1.0f - kFireStep * static_cast<float>(fireRate); }
};

}  // namespace hover_race
