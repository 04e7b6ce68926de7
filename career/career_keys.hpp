#pragma once
// PrefStore keys of the career menu, its level list and loading screen. Keys the racing kit
// reads ("PlayerName", "MobileControlType", "AutoAcceleration") are the kit's constants, taken
// here under the menu's names.

#include <string_view>

#include "kits/racing/menu_controller.hpp"

namespace career::keys {

inline constexpr std::string_view FirstTime = "FirstTime";  // 100 once the first run has saved
inline constexpr int kFirstTimeDone = 100;
inline constexpr std::string_view PlayerName = kits::racing::MenuController::kPlayerNameKey;
inline constexpr std::string_view MobileControlType = kits::racing::MenuController::kMobileControlTypeKey;
inline constexpr std::string_view AutoAcceleration = kits::racing::MenuController::kAutoAccelerationKey;
inline constexpr std::string_view SelectedMap = "SelectedMap";  // "Level" + track number
inline constexpr std::string_view RateCout = "RateCout";
inline constexpr std::string_view ShowRateScreen = "ShowRateScreen";  // "True" / "False"
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view SoundVolume = "SoundVolume";
inline constexpr std::string_view PopUpManager = "popUpManager";  // pop-up kind awaiting confirmation
inline constexpr std::string_view FinishRace = "FinishRace";      // 1: a race just ended
inline constexpr std::string_view IsRating = "isRating";
/// The level index of the last race started (the race scene writes it); not the record field.
inline constexpr std::string_view LastPlayedMap = "LastPlayedMap";

inline constexpr std::string_view Tilt = "Tilt";
inline constexpr std::string_view Touch = "Touch";
inline constexpr std::string_view True = "True";
inline constexpr std::string_view False = "False";

}  // namespace career::keys
