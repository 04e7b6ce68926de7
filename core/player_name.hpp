#pragma once
// The player's name as typed into a menu (the hangar's pilot, the career's driver). It reaches
// rich-text labels and standings rows, so it is cleaned before it is stored.

#include <string>
#include <string_view>

namespace core {

/// Most characters (UTF-8 code points) a player name keeps.
inline constexpr int kPlayerNameLimit = 16;

/// The name as stored: "<" and ">" dropped (they would open rich-text tags), control characters
/// dropped, surrounding white space trimmed, cut to kPlayerNameLimit code points. Empty when
/// nothing usable is left, which the menus refuse.
std::string cleanPlayerName(std::string_view typed);

/// Characters (UTF-8 code points) in `text`.
std::size_t codePointCount(std::string_view text);

}  // namespace core
