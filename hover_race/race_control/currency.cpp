/*
 * Adds an amount to a stored integer balance: addToBalance reads the key, sums through clampedSum
 * and writes the result back.
 */
#include "hover_race/race_control/currency.hpp"

#include <algorithm>
#include <limits>

#include "engine/pref_store.hpp"

namespace hover_race {

int clampedSum(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  // 2147483000 plus 1000 gives 2147483647, not a negative balance.
  return static_cast<int>(std::clamp(a + b, lo, hi));
}

int addToBalance(engine::PrefStore& prefs, std::string_view key, std::int64_t amount) {
  const int value = clampedSum(prefs.getInt(key), amount);
  prefs.setInt(key, value);
  return value;
}

}  // namespace hover_race
