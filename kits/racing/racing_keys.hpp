#pragma once
// PrefStore keys the racing kit reads. The race settings are written by the kit's menu controller
// (the career menu hands it the selected level's codes and saves them with CustomSave); the
// player's name and control choice by the career menu; "BestTime" + scene name by the kit itself.
//
//   Key                   Type    Meaning
//   "RaceType"            int     the kit's race type number (Circuit 0 ... Drift 6)
//   "AiDifficulty"        int     the kit's opponent difficulty (Custom 0, Easy 1, Meduim 2, Hard 3)
//   "RaceLaps"            int     laps of the race
//   "AiCount"             int     opponents on the grid
//   "PlayerName"          string  the player's racer name
//   "MobileControlType"   string  "Tilt" or "Touch"
//   "AutoAcceleration"    string  "True": the car accelerates by itself
//   "BestTime" + scene    string  the best lap of that scene, in the kit's time format

#include <string>
#include <string_view>

namespace kits::racing::keys {

inline constexpr std::string_view RaceType = "RaceType";
inline constexpr std::string_view AiDifficulty = "AiDifficulty";
inline constexpr std::string_view RaceLaps = "RaceLaps";
inline constexpr std::string_view AiCount = "AiCount";
inline constexpr std::string_view PlayerName = "PlayerName";
inline constexpr std::string_view MobileControlType = "MobileControlType";
inline constexpr std::string_view AutoAcceleration = "AutoAcceleration";
inline constexpr std::string_view BestTimePrefix = "BestTime";

// Values of the control keys.
inline constexpr std::string_view Tilt = "Tilt";
inline constexpr std::string_view Touch = "Touch";
inline constexpr std::string_view True = "True";

inline std::string bestTimeKey(std::string_view scene) {
  return std::string(BestTimePrefix) + std::string(scene);
}

}  // namespace kits::racing::keys
