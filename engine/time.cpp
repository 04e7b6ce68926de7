/*
 * Guards the two clock settings that callers may change; a refused value leaves the old one in
 * force.
 */
#include "engine/time.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/log.hpp"

namespace engine {

void Time::setFixedDeltaTime(float seconds) {
  // Negated so that NaN, which fails every ordering comparison, is refused along with zero and
  // negatives; isfinite then catches infinity.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    logError(
        fmt::format("setFixedDeltaTime({}) refused: the fixed step must be a positive number of "
                    "seconds; keeping {}",
                    seconds, fixedDeltaTime_));
    return;
  }
  fixedDeltaTime_ = seconds;
}

void Time::setTimeScale(float scale) {
  if (!std::isfinite(scale)) {
    logError(fmt::format("setTimeScale({}) refused: the time scale must be a number; keeping {}", scale,
                         timeScale_));
    return;
  }
  timeScale_ = scale < 0 ? 0 : scale;
}

}  // namespace engine
