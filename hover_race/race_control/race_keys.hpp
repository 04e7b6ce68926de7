#pragma once
// The PrefStore keys of the space game's race, spelled once. The hangar reads and writes the
// same keys under the same spellings ("AfterCrach" included).

#include <string>
#include <string_view>

namespace hover_race::keys {

// Written by the hangar, read at the race's set-up.
inline constexpr std::string_view SelectedShip = "SelectedShip";
inline constexpr std::string_view UserName = "UserName";
inline constexpr std::string_view Control = "Control";
// Written at set-up for the hangar.
inline constexpr std::string_view CurrentScene = "CurrentScene";
inline constexpr std::string_view SelectShipInt = "SelectShipInt";
/// 100 once the first-race hint has been hidden.
inline constexpr std::string_view firsttimeNotShow = "firsttimeNotShow";
// Stocks spent by the race's buttons and raised by pickups.
inline constexpr std::string_view useShield = "useShield";
inline constexpr std::string_view useNitro = "useNitro";
// Won in the race, banked by the hangar.
inline constexpr std::string_view PlayAreaCrystal = "PlayAreaCrystal";
inline constexpr std::string_view PlayAreaDiamond = "PlayAreaDiamond";
// Hand-over flags, set to kHandOver when leaving.
inline constexpr std::string_view AfterRaceFinish = "AfterRaceFinish";
inline constexpr std::string_view AfterCrach = "AfterCrach";
/// The value of the hand-over flags and of a finished level's scene-name key.
inline constexpr int kHandOver = 10;
/// The value of a first-run marker once done.
inline constexpr int kDone = 100;

/// Health of a ship in percent: "Damage" + ship object name.
inline std::string damage(std::string_view shipName) { return "Damage" + std::string(shipName); }
/// Best place of a level: "levelNo" + level + "Position".
inline std::string levelPosition(int level) { return "levelNo" + std::to_string(level) + "Position"; }
/// Upgrades of one stat of a ship: ship object name + "-" + stat + "Count" (the hangar's
/// "Ship-" + k + "-" + stat + "Count").
inline std::string upgradeCount(std::string_view shipName, std::string_view stat) {
  return std::string(shipName) + "-" + std::string(stat) + "Count";
}
/// Speed upgrades of a ship: ship object name + "-speedCount".
inline std::string speedCount(std::string_view shipName) { return upgradeCount(shipName, "speed"); }
// The other four upgradable stats, as the hangar spells them.
inline constexpr std::string_view kHandlingStat = "handling";
inline constexpr std::string_view kAccelerationStat = "acceleration";
inline constexpr std::string_view kArmorStat = "armor";
inline constexpr std::string_view kFireRateStat = "firemachinegun";
/// The race reward table slot the hangar fills: "Reward" + slot.
inline std::string reward(int slot) { return "Reward" + std::to_string(slot); }

}  // namespace hover_race::keys
