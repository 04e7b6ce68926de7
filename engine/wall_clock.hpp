#pragma once
// The calendar clock, for what counts time spent outside the app (the missions' free-coin lock).
// One per world (`world.global<WallClock>()`). Tests and scripts freeze it and move it, so time
// away is exact; otherwise it reads the system clock.

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  /// The system time, or the frozen time, plus every advance so far.
  TimePoint now() const;
  /// Stops following the system clock: now() reads `at` until advanced or released.
  void freeze(TimePoint at);
  /// Freezes at the current reading if not frozen yet.
  void freezeHere() { freeze(now()); }
  void release();
  bool frozen() const { return frozen_.has_value(); }
  /// Moves the clock by `seconds`; negative sets it back.
  void advance(double seconds);

 private:
  std::optional<TimePoint> frozen_;
  std::chrono::system_clock::duration offset_{0};
};

/// Calendar time as .NET binary date ticks: 100 ns steps since 0001-01-01 00:00 UTC.
std::int64_t ticksOf(WallClock::TimePoint at);
/// Ticks at 1970-01-01 00:00 UTC.
inline constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
/// Ticks of 9999-12-31 23:59:59.9999999, the largest date.
inline constexpr std::int64_t kMaxTicks = 3155378975999999999LL;

}  // namespace engine
