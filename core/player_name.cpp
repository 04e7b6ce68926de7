/*
 * Cleans a typed name in passes whose order matters: filter bytes and turn white space into plain
 * spaces, trim, cut to the code-point limit, then trim again.
 */
#include "core/player_name.hpp"

namespace core {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string cleanPlayerName(std::string_view typed) {
  std::string kept;
  for (char c : typed) {
    // Compared as unsigned: where char is signed, UTF-8 bytes would be negative and be dropped as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '<' || c == '>') continue;
    if (u < 0x20 && !isSpace(c)) continue;
    if (u == 0x7f) continue;
    kept += isSpace(c) ? ' ' : c;
  }
  const auto first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
  // Cut at a code-point boundary: continuation bytes are 10xxxxxx.
  int points = 0;
  std::size_t end = 0;
  for (; end < kept.size(); ++end) {
    // Continuation bytes pass uncounted, so the 16th character keeps all its bytes before the next
    // lead byte stops the loop.
    if ((static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80) continue;
    if (points == kPlayerNameLimit) break;
    ++points;
  }
  kept.resize(end);
  // The cut can expose an inner space: 15 letters, a space and more letters leave a trailing space
  // at 16.
  const auto last = kept.find_last_not_of(' ');
  kept.resize(last == std::string::npos ? 0 : last + 1);
  return kept;
}

std::size_t codePointCount(std::string_view text) {
  std::size_t points = 0;
  for (char c : text) points += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return points;
}

}  // namespace core
