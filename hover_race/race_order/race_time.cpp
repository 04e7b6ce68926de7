#include "hover_race/race_order/race_time.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/ui/text.hpp"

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
  std::string text = minutesSign;
  engine::appendZeroPadded(text, std::labs(minutes), 2);
  text += ':';
  text += secondsSign;
  engine::appendZeroPadded(text, millis / 1000, 2);
  text += '.';
  engine::appendZeroPadded(text, millis % 1000, 3);
  return text;
}

}  // namespace hover_race
