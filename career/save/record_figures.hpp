#pragma once
// Arithmetic on figures read from the save file. The file may hold any 32-bit value, so a sum or
// an upgrade step is done in 64 bits and clamped to the int range instead of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace career {

/// `value + step`, clamped to the int range.
constexpr int clampedAdd(int value, std::int64_t step) {
  constexpr std::int64_t kLow = std::numeric_limits<int>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(static_cast<std::int64_t>(value) + step, kLow, kHigh));
}

/// The sum of the entries (the stars total), clamped to the int range.
inline int clampedTotal(const std::vector<int>& values) {
  const std::int64_t sum = std::accumulate(values.begin(), values.end(), std::int64_t{0});
  return clampedAdd(0, sum);
}

}  // namespace career
