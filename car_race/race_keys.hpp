#pragma once
// PrefStore keys the car race reads and writes (the kit's own keys are in
// kits/racing/racing_keys.hpp).
//
//   Key               Type    Written by                       Meaning
//   "LastPlayedMap"   int     race controller (player car set)  level index of the last race started
//   "ShowNewLevel"    int     race controller, race interface   1: the paint shop marks a new level
//   "RATE_CLICK"      int     rate action                       1: the player has rated
//   "RateCout"        int     race controller                   won races towards the rate prompt
//   "ShowRateScreen"  string  race controller                   "True": the menu shows the rate panel
//   "SelectedMap"     string  race interface (next level)       scene of the selected level's track
//   "FinishRace"      int     race interface (exit)             1: the menu opens on the level list

#include <string_view>

namespace car_race::keys {

inline constexpr std::string_view LastPlayedMap = "LastPlayedMap";
inline constexpr std::string_view ShowNewLevel = "ShowNewLevel";
inline constexpr std::string_view RATE_CLICK = "RATE_CLICK";
inline constexpr std::string_view RateCout = "RateCout";
inline constexpr std::string_view ShowRateScreen = "ShowRateScreen";
inline constexpr std::string_view SelectedMap = "SelectedMap";
inline constexpr std::string_view FinishRace = "FinishRace";

}  // namespace car_race::keys
