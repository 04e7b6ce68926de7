#pragma once
// Currency arithmetic of the space game. Balances and the race's unbanked winnings are 32-bit
// PrefStore ints; sums are taken in 64 bits and clamped to the 32-bit range, so a large payout
// or a stored extreme never wraps, in the race as in the hangar.

#include <cstdint>
#include <string_view>

namespace engine {
class PrefStore;
}

namespace hover_race {

/// a + b clamped to the int range.
int clampedSum(std::int64_t a, std::int64_t b);
/// The key's int plus `amount`, clamped, written back; returns the new value.
int addToBalance(engine::PrefStore& prefs, std::string_view key, std::int64_t amount);

}  // namespace hover_race
