#pragma once
// PrefStore keys the car race reads and writes. The career's keys are the career menu's (the race
// hands levels back to it through them), the rate flag is the share-and-rate service's, the new
// level mark is the paint shop's; the kit's own keys are in kits/racing/racing_keys.hpp.
//
//   Key               Type    Written by                       Meaning
//   "LastPlayedMap"   int     race controller (player car set)  level index of the last race started
//   "ShowNewLevel"    int     race controller, race interface   1: the paint shop marks a new level
//   "RATE_CLICK"      int     rate action                       1: the player has rated
//   "RateCout"        int     race controller                   won races towards the rate prompt
//   "ShowRateScreen"  string  race controller                   "True": the menu shows the rate panel
//   "SelectedMap"     string  race interface (next level)       scene of the selected level's track
//   "FinishRace"      int     race interface (exit)             1: the menu opens on the level list
//   "FirstTimePopUp"  int     race start (tip closed)           100: the first-race tip has been seen

#include <string_view>

#include "career/career_keys.hpp"
#include "paint_shop/texture_manager.hpp"
#include "services/rate_us_share.hpp"

namespace car_race::keys {

inline constexpr std::string_view LastPlayedMap = career::keys::LastPlayedMap;
inline constexpr std::string_view ShowNewLevel = paint_shop::TextureManager::kShowNewLevelKey;
inline constexpr std::string_view RATE_CLICK = services::RateUS_Share::kRateClickKey;
inline constexpr std::string_view RateCout = career::keys::RateCout;
inline constexpr std::string_view ShowRateScreen = career::keys::ShowRateScreen;
inline constexpr std::string_view SelectedMap = career::keys::SelectedMap;
inline constexpr std::string_view FinishRace = career::keys::FinishRace;
inline constexpr std::string_view FirstTimePopUp = "FirstTimePopUp";
inline constexpr int kFirstTimePopUpSeen = 100;

}  // namespace car_race::keys
