#pragma once
// The moment the app was left, as stored in "EXIT_TIME": a .NET binary date in decimal, the low
// 62 bits the UTC time in 100 ns ticks since 0001-01-01 00:00 and the top bit set to mark a local
// time (so the number is negative).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/wall_clock.hpp"

namespace missions {

/// The stored text for `at`.
std::string formatExitTime(engine::WallClock::TimePoint at);
/// The UTC ticks of a stored text, or nothing for anything that is not exactly such a number
/// (empty, garbage, trailing characters, out of range). A UTC-marked or unmarked date is read
/// too.
std::optional<std::int64_t> parseExitTime(std::string_view text);
/// Seconds from the stored moment to `now`; 0 when the text does not parse.
double secondsSince(std::string_view exitTime, engine::WallClock::TimePoint now);

}  // namespace missions
