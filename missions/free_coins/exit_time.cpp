/*
 * Converts between a clock time and the decimal text of a signed 64-bit number that carries a kind
 * in its top two bits, and measures elapsed seconds from such a text.
 */
#include "missions/free_coins/exit_time.hpp"

#include <charconv>

namespace missions {

namespace {

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kKindLocal = std::uint64_t{2} << 62;

}  // namespace

std::string formatExitTime(engine::WallClock::TimePoint at) {
  // The mask clears the kind bits before the local mark goes in.
  const auto ticks = static_cast<std::uint64_t>(engine::ticksOf(at)) & kTicksMask;
  return std::to_string(static_cast<std::int64_t>(ticks | kKindLocal));
}

std::optional<std::int64_t> parseExitTime(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first non-digit, so "12x" is caught by the end check.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(value);
  // Kinds: 0 unspecified, 1 UTC, 2 local; 3 is no date.
  if ((bits >> 62) == 3) return std::nullopt;
  const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (ticks > engine::kMaxTicks) return std::nullopt;
  return ticks;
}

double secondsSince(std::string_view exitTime, engine::WallClock::TimePoint now) {
  const auto ticks = parseExitTime(exitTime);
  if (!ticks) return 0;
  // A stored time later than now gives a negative result.
  return static_cast<double>(engine::ticksOf(now) - *ticks) / 1e7;
}

}  // namespace missions
