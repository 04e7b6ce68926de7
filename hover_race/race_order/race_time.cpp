#include "hover_race/race_order/race_time.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace hover_race {

std::string ConvertTimeToString(float seconds) {
  if (!std::isfinite(seconds)) return "00:00.000";
  // Both parts are taken in float, the precision the race keeps its times in.
  const long minutes = static_cast<long>(std::trunc(seconds / 60.0f));
  const float remainder = std::fmod(seconds, 60.0f);
  // Milliseconds rounded half away from zero, the way the "00.000" pattern rounds.
  const long long millis = std::llround(std::fabs(static_cast<double>(remainder)) * 1000.0);
  const char* secondsSign = remainder < 0 && millis != 0 ? "-" : "";
  const char* minutesSign = minutes < 0 ? "-" : "";
  return fmt::format("{}{:02d}:{}{:02d}.{:03d}", minutesSign, std::labs(minutes), secondsSign, millis / 1000,
                     millis % 1000);
}

}  // namespace hover_race
