#pragma once
// Text form of the career record: pretty-printed JSON, one key per line, keys in declaration order,
// floats in the shortest decimal form that reads back to the same 32-bit float (2.4, not
// 2.4000000953674316).
//
// Reading is tolerant of other versions of the file and strict about damage: unknown keys are
// ignored and a missing key keeps the record's default, but a value of the wrong JSON type, an
// integer outside the signed 32-bit range, a text that is not JSON or holds no "gameData", a
// number no double can hold, nesting deeper than the record's or a file larger than a few
// megabytes rejects the whole file, so a holder never works on a half-understood record. So does
// a key twice in one object (the reader would keep only the last) and a NUL byte (the reader would
// stop there and drop the rest). Missing keys the career cannot do without (coins, cars, the
// per-level lists) are listed in the result, for the save file to judge.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/save/game_data.hpp"

namespace career {

/// The whole file text, ending with a newline. Non-finite floats (which JSON cannot hold) are
/// written as 0 with a warning in the log; text that is not valid UTF-8 has its bad bytes replaced.
std::string writeJsonText(const JsonWrapper& wrapper);

/// Larger files are refused unread as damaged (the record is a few kilobytes).
inline constexpr std::size_t kMaxSaveFileBytes = 4 * 1024 * 1024;
/// Deeper nesting of arrays and objects is refused as damaged (the record needs five levels;
/// unknown keys from other versions may add a few).
inline constexpr std::size_t kMaxNesting = 32;

struct JsonReadResult {
  std::optional<JsonWrapper> wrapper;  // set on success
  std::string error;                   // on failure: what is wrong and where ("gameData.spec[1].nitro: ...")
  /// On success: the required keys the text lacks ("gameData.Coins", "gameData.spec[0].carName");
  /// a save file missing any is not a career record (the save file treats it as damaged).
  std::vector<std::string> missing;
};

[[nodiscard]] JsonReadResult readJsonText(std::string_view text);

}  // namespace career
