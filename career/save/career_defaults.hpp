#pragma once
// The career record a first run starts from: fifteen levels with only the first unlocked, four
// owned cars and 950000 coins. The career menu calls defaultGameData() during its first-run set-up
// (after it has written its PrefStore defaults and deleted any stale file) and then saves.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "career/save/game_data.hpp"

namespace career {

inline constexpr int kLevelCount = 15;
inline constexpr int kStartingCoins = 950000;

/// The per-level lists of a new career: unlocked flags, stars, best places, kit codes, tracks,
/// lengths, texture rewards, reward-card figures and time limits. `textureWin` has one entry less
/// than the others (the last level awards texture index 3 without a lookup).
Levels defaultLevels();

/// The four cars in garage order, all owned with every texture, no upgrades, tinted `carColor`
/// (the tint of the paint shop's car model at the moment of the first run).
std::vector<Specification> defaultCars(const Color& carColor);

/// The local date and time in the short forms kept in the record ("date", "time"); never read back.
std::string shortDate(std::time_t when);
std::string shortTime(std::time_t when);

/// The whole first-run record: the levels and cars above, sound and music on, the date and time
/// of `when`, level index 0 selected and the starting coins encrypted under `coinKey`. With an
/// unusable key the coin value stays null (and the reason is logged), as in an empty record.
GameData defaultGameData(const Color& carColor, std::string_view coinKey,
                         std::time_t when = std::time(nullptr));

}  // namespace career
