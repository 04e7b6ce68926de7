#pragma once
// The PrefStore exchange between the missions game and its car controller, spelled once: what
// the controller publishes and what the game's menu, garage and level write for it to read.

#include <string>
#include <string_view>

namespace kits::vehicle::keys {

// Published by the controller.
inline constexpr std::string_view CAR_SPEED_CHK = "CAR_SPEED_CHK";  // float, km/h, every frame
inline constexpr std::string_view STEER_ANGLE = "STEER_ANGLE";      // float, degrees, every frame
inline constexpr std::string_view DRIFT_START = "DRIFT_START";      // int, 1 while drifting

// Read by the controller.
inline constexpr std::string_view SELECTED_CAR_INDEX = "SELECTED_CAR_INDEX";
inline constexpr std::string_view CONTROL_NO = "CONTROL_NO";
inline constexpr std::string_view CAR_SOUND = "CAR_SOUND";
inline constexpr std::string_view MODE_TYPE = "MODE_TYPE";
inline constexpr std::string_view Car_RESET_3TIME = "Car_RESET_3TIME";

// Per-car suffixes: "CAR_" + n + suffix.
inline constexpr std::string_view ENGINE = "_ENGINE";
inline constexpr std::string_view SPEED = "_SPEED";
inline constexpr std::string_view BRAKE = "_BRAKE";
inline constexpr std::string_view WHEEL_TYPE = "_WHEEL_TYPE";
inline constexpr std::string_view ABS = "_ABS";
inline constexpr std::string_view TCS = "_TCS";
inline constexpr std::string_view ESP = "_ESP";
inline constexpr std::string_view NITRO_BUY = "_NITRO_BUY";

/// "CAR_" + n + suffix.
inline std::string carKey(int n, std::string_view suffix) {
  return "CAR_" + std::to_string(n) + std::string(suffix);
}

}  // namespace kits::vehicle::keys
