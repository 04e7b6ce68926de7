#pragma once
// The pilot name the player enters in the hangar. It reaches the race's rich-text labels and
// every standings row, so it is cleaned before it is stored.

#include <string>
#include <string_view>

namespace hangar {

/// Most characters (UTF-8 code points) a pilot name keeps.
inline constexpr int kPilotNameLimit = 16;

/// The name as stored: "<" and ">" dropped (they would open rich-text tags), control characters
/// dropped, surrounding white space trimmed, cut to kPilotNameLimit code points. Empty when
/// nothing usable is left, which the hangar refuses.
std::string cleanPilotName(std::string_view typed);

}  // namespace hangar
