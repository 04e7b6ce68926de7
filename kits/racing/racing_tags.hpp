#pragma once
// Object tags the racing kit sets or tests, and those the AI drivers of the games built on it test.

#include <string_view>

namespace kits::racing::tags {

inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Opponent = "Opponent";
/// A trigger where the AI drivers may fire their nitro.
inline constexpr std::string_view NitroTrigger = "NitroTrigger";

}  // namespace kits::racing::tags
