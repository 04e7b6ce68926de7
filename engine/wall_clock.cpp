/*
 * Reads calendar time as a base, the system clock or a frozen instant, plus an offset that
 * advances add to.
 */
#include "engine/wall_clock.hpp"

namespace engine {

WallClock::TimePoint WallClock::now() const {
  return (frozen_ ? *frozen_ : std::chrono::system_clock::now()) + offset_;
}

void WallClock::freeze(TimePoint at) {
  frozen_ = at;
  offset_ = {};
}

void WallClock::release() {
  // Read while still frozen, so the clock runs on from the shown time without a jump.
  if (frozen_) offset_ = now() - std::chrono::system_clock::now();
  frozen_.reset();
}

void WallClock::advance(double seconds) {
  offset_ +=
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

std::int64_t ticksOf(WallClock::TimePoint at) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(at.time_since_epoch()).count();
}

}  // namespace engine
