#include "hover_race/ship/ship_upgrades.hpp"

#include <algorithm>

#include "engine/pref_store.hpp"
#include "hover_race/race_control/race_keys.hpp"

namespace hover_race {

ShipUpgrades ShipUpgrades::read(const engine::PrefStore& prefs, std::string_view shipName) {
  // A stored level outside 0..3 (an old or hand-edited store) counts as the nearest one.
  auto level = [&](std::string_view stat) {
    return std::clamp(prefs.getInt(keys::upgradeCount(shipName, stat)), 0, kMaxLevel);
  };
  return {.handling = level(keys::kHandlingStat),
          .acceleration = level(keys::kAccelerationStat),
          .armor = level(keys::kArmorStat),
          .fireRate = level(keys::kFireRateStat)};
}

}  // namespace hover_race
