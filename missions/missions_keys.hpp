/*
 * Names the stored values as compile-time string views and builds the per-car names at run time.
 * Names the vehicle kit also uses are aliases of its constants, so both sides meet at the same
 * stored entry; the others are spelled here. Several constants are only suffixes and make a whole
 * key once carKey has put the car number in front. The two overloads below extend the result of
 * the kit's own carKey, so the prefix is formed in one place.
 */
#pragma once
// The missions game's PrefStore keys, spelled once. Per-car keys are "CAR_" + n + suffix and
// per-item keys add the item number: carKey(2, "_COLOR_TEXTURE_", 4) is "CAR_2_COLOR_TEXTURE_4".
// The keys the car controller reads are its kit's (kits/vehicle/vehicle_keys.hpp).

#include <string>
#include <string_view>

#include "kits/vehicle/vehicle_keys.hpp"

namespace missions::keys {

// Menu and switches.
inline constexpr std::string_view DEFAULT_VALUES = "DEFAULT_VALUES";
// Written by Splash::BT_Level before play goes on. A changed spelling here would no longer find
// the value saved by an earlier run; the same holds for the other stored names.
inline constexpr std::string_view LVL_NO = "LVL_NO";
inline constexpr std::string_view LVL_COMPLETED = "LVL_COMPLETED";
inline constexpr std::string_view CURRENT_GOLD = "CURRENT_GOLD";
// Spelled like the "SOUND" object that carries the Sound_Manager, but this one is a key in the
// store; the two can change independently.
inline constexpr std::string_view SOUND = "SOUND";
inline constexpr std::string_view MUSIC = "MUSIC";
inline constexpr std::string_view CAR_SOUND = kits::vehicle::keys::CAR_SOUND;
inline constexpr std::string_view CHK_HOME = "CHK_HOME";

// Garage.
inline constexpr std::string_view FIRST_TIME_VALUES_1 = "FIRST_TIME_VALUES_1";
inline constexpr std::string_view SELECTED_CAR_INDEX = kits::vehicle::keys::SELECTED_CAR_INDEX;
inline constexpr std::string_view SELECTED_PARTNER_INDEX = "SELECTED_PARTNER_INDEX";
inline constexpr std::string_view CAR_COLOR = "CAR_COLOR";
inline constexpr std::string_view CONTROL_NO = kits::vehicle::keys::CONTROL_NO;

inline constexpr std::string_view BUY = "_BUY";
// The closing underscore is there because an item number follows. COLOR has none, as it ends the
// key: carKey(2, COLOR) is "CAR_2_COLOR".
inline constexpr std::string_view COLOR_TEXTURE = "_COLOR_TEXTURE_";
inline constexpr std::string_view COLOR = "_COLOR";
inline constexpr std::string_view WHEEL_TEXTURE = "_WHEEL_TEXTURE_";
inline constexpr std::string_view WHEEL = "_WHEEL";
inline constexpr std::string_view STICKER_TEXTURE = "_STICKER_TEXTURE_";
inline constexpr std::string_view STICKER = "_STICKER";
inline constexpr std::string_view ENGINE = kits::vehicle::keys::ENGINE;
inline constexpr std::string_view SPEED = kits::vehicle::keys::SPEED;
inline constexpr std::string_view BRAKE = kits::vehicle::keys::BRAKE;
// MIN and MAX go last, behind a quantity such as ENGINE, through the overload that takes two
// string parts.
inline constexpr std::string_view MIN = "_MIN";
inline constexpr std::string_view MAX = "_MAX";
inline constexpr std::string_view SLOT = "_SLOT";
inline constexpr std::string_view AWD_BUY = "_AWD_BUY";
inline constexpr std::string_view RWD_BUY = "_RWD_BUY";
inline constexpr std::string_view WHEEL_TYPE = kits::vehicle::keys::WHEEL_TYPE;
inline constexpr std::string_view ABS = kits::vehicle::keys::ABS;
inline constexpr std::string_view TCS_BUY = "_TCS_BUY";
inline constexpr std::string_view TCS = kits::vehicle::keys::TCS;
inline constexpr std::string_view ESP_BUY = "_ESP_BUY";
inline constexpr std::string_view ESP = kits::vehicle::keys::ESP;
inline constexpr std::string_view NITRO_BUY = kits::vehicle::keys::NITRO_BUY;

// Level play.
inline constexpr std::string_view RATE_ALERT_OPEN = "RATE_ALERT_OPEN";
inline constexpr std::string_view RATE_CLICK = "RATE_CLICK";
inline constexpr std::string_view MODE_TYPE = kits::vehicle::keys::MODE_TYPE;
inline constexpr std::string_view Car_RESET_3TIME = kits::vehicle::keys::Car_RESET_3TIME;
inline constexpr std::string_view FirstTime_Inventory_Demo = "FirstTime_Inventory_Demo";
inline constexpr std::string_view CAR_SPEED_CHK = kits::vehicle::keys::CAR_SPEED_CHK;
inline constexpr std::string_view STEER_ANGLE = kits::vehicle::keys::STEER_ANGLE;
inline constexpr std::string_view DRIFT_START = kits::vehicle::keys::DRIFT_START;
inline constexpr std::string_view GamePlayDrift_Coin = "GamePlayDrift_Coin";

// Free coins.
inline constexpr std::string_view One_Time_SET = "One_Time_SET";
inline constexpr std::string_view FREECOIN_ENABLE_TIME = "FREECOIN_ENABLE_TIME";
inline constexpr std::string_view FOUCUS_SSS = "FOUCUS_SSS";
inline constexpr std::string_view EXIT_TIME = "EXIT_TIME";
inline constexpr std::string_view WATCH_VIDEO_CALL = "WATCH_VIDEO_CALL";
inline constexpr std::string_view VIDEO_COMPLETE_CHECK = "VIDEO_COMPLETE_CHECK";

/// "CAR_" + n + suffix.
using kits::vehicle::keys::carKey;
/// "CAR_" + n + suffix + m.
inline std::string carKey(int n, std::string_view suffix, int m) {
  // The number is joined on without a separator, so the suffix must bring its own: carKey(3,
  // WHEEL_TEXTURE, 1) is "CAR_3_WHEEL_TEXTURE_1", while WHEEL would give "CAR_3_WHEEL1".
  return carKey(n, suffix) + std::to_string(m);
}
/// "CAR_" + n + quantity + bound: carKey(1, ENGINE, MIN) is "CAR_1_ENGINE_MIN".
inline std::string carKey(int n, std::string_view quantity, std::string_view bound) {
  // The bound is copied into a std::string because operator+ does not join a string with a
  // string_view before C++26.
  return carKey(n, quantity) + std::string(bound);
}

}  // namespace missions::keys
