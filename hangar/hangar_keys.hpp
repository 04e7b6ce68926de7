#pragma once
// The PrefStore keys of the hangar, spelled once. Keys the race reads or writes as well come
// from hover_race/race_keys.hpp under the same spellings.

#include <string>
#include <string_view>

#include "hover_race/race_control/race_keys.hpp"

namespace hangar::keys {

using namespace hover_race::keys;

// Balances.
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Daimonds = "Daimonds";
// First-run markers (kDone once done).
inline constexpr std::string_view Starting_FirstTime = "Starting_FirstTime";
inline constexpr std::string_view FirstTimeSelect = "FirstTimeSelect";
inline constexpr std::string_view NoticeShowFirstTime = "NoticeShowFirstTime";
/// kHandOver after the first purchase.
inline constexpr std::string_view firstTimePurchase = "firstTimePurchase";
// The upgrade wait and what the last preview and upgrade left behind.
inline constexpr std::string_view upgradePass = "upgradePass";
inline constexpr std::string_view UpgradeName = "UpgradeName";
inline constexpr std::string_view AviatorFinalstring = "AviatorFinalstring";
inline constexpr std::string_view AviatorFinalint = "AviatorFinalint";
inline constexpr std::string_view AviatorPos = "AviatorPos";
/// Planet name + "Level1" or "Level2".
inline constexpr std::string_view Level = "Level";

/// The name of ship number k (1 to 4), which is also its object name: "Ship-" + k.
inline std::string shipNamed(int shipNumber) { return "Ship-" + std::to_string(shipNumber); }
/// 1 = the ship is owned: the ship's name itself.
inline std::string owned(std::string_view ship) { return std::string(ship); }
/// kHandOver = the ship marked as the one to race with: ship name + "select".
inline std::string select(std::string_view ship) { return std::string(ship) + "select"; }
/// A stat bar value 0..1: ship name + "-" + stat.
inline std::string stat(std::string_view ship, std::string_view stat) {
  return std::string(ship) + "-" + std::string(stat);
}
/// Upgrades applied to a stat: "Ship-" + k + "-" + stat + "Count".
inline std::string statCount(int shipNumber, std::string_view stat) {
  return shipNamed(shipNumber) + "-" + std::string(stat) + "Count";
}
/// The "Aviator" figure of the upgrade preview: ship name + suffix ("-avtopspeed", ...).
inline std::string aviatorFigure(std::string_view ship, std::string_view suffix) {
  return std::string(ship) + std::string(suffix);
}
/// kHandOver unlocks planet index `planet` (1 to 4): "Planet" + (planet + 1).
inline std::string planetUnlock(int planet) { return "Planet" + std::to_string(planet + 1); }

}  // namespace hangar::keys
