#pragma once
// The car career's rules that tie a level to its cars and rewards, and the range-checked reads of
// the career record the race makes. Level indices are 0 to 14 (level number = index + 1).

#include <optional>
#include <string>
#include <vector>

#include "career/save/game_data.hpp"

namespace car_race {

inline constexpr int kLastLevel = 14;
inline constexpr int kCarCount = 4;

/// The car the player drives on a level: 0 for 0..3, 1 for 4..7, 2 for 8..11, 3 for 12..14;
/// nothing outside 0..14.
std::optional<int> playerCarForLevel(int level);
/// The car whose texture a won level awards: 0 for 0..2, 1 for 3..6, 2 for 7..10, 3 for 11..14.
std::optional<int> rewardCarForLevel(int level);
/// The texture a won level awards: index 3 on the last level, else the level's `textureWin` entry
/// (nothing when the record has none or it is not 0..3).
std::optional<int> wonTexture(const career::GameData& data, int level);

/// "st", "nd", "rd" for 1 to 3, "th" otherwise.
std::string placeSuffix(int rank);

/// An entry of a per-level list, or nothing when the list is short or the index outside it.
template <class T>
std::optional<T> entry(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
  return list[static_cast<std::size_t>(index)];
}

/// Why the race cannot take the record as it is (missing or short lists, no cars, a selected level
/// outside 0..14), or empty when every read the race makes is covered.
std::string recordProblem(const career::GameData& data);

/// A car whose texture index is outside 0..3 reads as texture 0, that car alone (the rest of the
/// record stays usable). Returns a line for each car mended, in car order.
std::vector<std::string> mendTextures(career::GameData& data);

/// The record a first run would have written, for a race that has to run without a usable one.
career::GameData fallbackRecord();

}  // namespace car_race
