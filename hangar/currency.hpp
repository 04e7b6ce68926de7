#pragma once
// Balance arithmetic of the hangar. Balances are 32-bit PrefStore ints; sums are taken in 64
// bits and clamped to the 32-bit range, so a large race payout or a stored extreme never wraps.

#include <cstdint>
#include <string_view>

namespace engine {
class PrefStore;
}

namespace hangar {

/// a + b clamped to the int range.
int clampedSum(std::int64_t a, std::int64_t b);
/// The key's int plus `amount`, clamped, written back; returns the new value.
int addToBalance(engine::PrefStore& prefs, std::string_view key, std::int64_t amount);

}  // namespace hangar
