/*
 * Formats whole numbers with leading zeros, and cuts rich-text tags out of a label by scanning for
 * '<' and asking a helper how many characters the tag there spans.
 */
#include "engine/ui/text.hpp"

#include <array>
#include <charconv>

namespace engine {

void appendZeroPadded(std::string& out, long long value, int width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const char* first = digits;
  // The converted digits already start with the minus, so it goes out first and is skipped;
  // `width` counts digits only: -7 at width 3 gives "-007".
  if (value < 0) {
    out += '-';
    ++first;
  }
  for (auto n = end - first; n < width; ++n) out += '0';
  out.append(first, static_cast<std::size_t>(end - first));
}

namespace {
constexpr std::array<std::string_view, 6> kTags = {"b", "i", "size", "color", "material", "quad"};

// Length of a rich-text tag starting at `at` ("<size=+50>", "</color>"), or 0 when the text
// there is not one.
std::size_t tagLength(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '/') ++i;
  const std::size_t close = text.find('>', i);
  if (close == std::string_view::npos) return 0;
  std::string_view body = text.substr(i, close - i);
  const std::size_t end = body.find_first_of("= ");
  const std::string_view name = body.substr(0, end);
  for (std::string_view tag : kTags) {
    // An opening size, color, material or quad tag counts only with '=' or a space after its name:
    // "<size>" stays as text, while "</size>" and "<b>" are cut.
    if (name == tag && (end != std::string_view::npos || text[at + 1] == '/' || tag == "b" || tag == "i"))
      return close - at + 1;
  }
  return 0;
}
}  // namespace

std::string Text::stripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (std::size_t n = tagLength(text, i)) {
        i += n;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string Text::plainText() const { return richText ? stripRichText(text) : text; }

}  // namespace engine
