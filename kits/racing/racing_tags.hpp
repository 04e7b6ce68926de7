#pragma once
// The object tags the racing kit sets and tests, and those the AI drivers of the games built on it
// test.

#include <string_view>

namespace kits::racing::tags {

/// The player's car (set by the race manager when it spawns the racers).
inline constexpr std::string_view Player = "Player";
/// Every opponent's car.
inline constexpr std::string_view Opponent = "Opponent";
/// The finish line's trigger; the kit also takes the older name "Finish".
inline constexpr std::string_view FinishLine = "FinishLine";
inline constexpr std::string_view Finish = "Finish";
/// A trigger where the AI drivers may fire their nitro.
inline constexpr std::string_view NitroTrigger = "NitroTrigger";

}  // namespace kits::racing::tags
