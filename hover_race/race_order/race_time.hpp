#pragma once
// The hover race's one time text, shared by the race order, the lap labels and the AI pilots.

#include <string>

namespace hover_race {

/// Minutes cut toward zero with at least two digits, ":", then the remainder of seconds modulo
/// 60 rounded to milliseconds ("00.000"): 83.5 reads "01:23.500". A negative remainder keeps its
/// sign ("00:-00.500"), and the rounding may carry the seconds to 60 ("00:60.000"), as the race
/// has always shown them. Seconds that are not finite read "00:00.000".
std::string ConvertTimeToString(float seconds);

}  // namespace hover_race
