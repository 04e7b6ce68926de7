/*
 * Splits marked-up text into runs of one style each and reads the colours its tags name.
 * parseRichText() walks the text, asks tagAt() at each opening angle bracket, checks values with
 * parseSize() and parseTagColor(), and puts out the text before a tag ahead of changing the style.
 * What is not accepted as a tag stays in the output as text.
 */
#include "frontend/rich_text.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace frontend {

namespace {

std::string_view unquote(std::string_view v) {
  while (!v.empty() && (v.front() == '"' || v.front() == '\'' || v.front() == ' ')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == '"' || v.back() == '\'' || v.back() == ' ')) v.remove_suffix(1);
  return v;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "+50" adds to the current size, "-10" takes away, "150%" scales, "40" sets.
std::optional<float> parseSize(std::string_view v, float current) {
  v = unquote(v);
  if (v.empty()) return std::nullopt;
  const bool percent = v.back() == '%';
  if (percent) v.remove_suffix(1);
  const bool relative = !percent && (v.front() == '+' || v.front() == '-');
  // The sign is taken off by hand because from_chars accepts no leading plus. From a current size
  // of 20, "+50" gives 70, "-10" gives 10 and "150%" gives 30.
  const bool negative = v.front() == '-';
  if (v.front() == '+' || v.front() == '-') v.remove_prefix(1);
  float n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The number must reach the end of the value, so "40px" is refused.
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  if (negative) n = -n;
  if (percent) return current * n / 100.0f;
  // Held at 1 or more: 20 with "-30" gives 1.
  if (relative) return std::max(1.0f, current + n);
  return std::max(1.0f, n);
}

enum class TagKind { Bold, Italic, Size, Color };

// `value` points into the text passed to tagAt(), so a Tag must not outlive it; `length` counts
// both angle brackets.
struct Tag {
  TagKind kind;
  bool closing = false;
  std::string_view value;
  std::size_t length = 0;
};

// The tag at `at` ("<b>", "</color>", "<size=+50>"), if it is one we honour.
std::optional<Tag> tagAt(std::string_view text, std::size_t at) {
  const std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(at + 1, close - at - 1);
  Tag tag{TagKind::Bold, false, {}, 0};
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const std::size_t eq = body.find('=');
  // Without an equals sign this is the whole body. Names match exactly, so a capital B is no tag.
  const std::string_view name = body.substr(0, eq);
  if (eq != std::string_view::npos) tag.value = body.substr(eq + 1);
  static constexpr std::array<std::pair<std::string_view, TagKind>, 4> kNames = {
      {{"b", TagKind::Bold}, {"i", TagKind::Italic}, {"size", TagKind::Size}, {"color", TagKind::Color}}};
  for (const auto& [n, kind] : kNames) {
    if (name != n) continue;
    const bool takesValue = kind == TagKind::Size || kind == TagKind::Color;
    // An opening size or color tag needs a value; bold, italic and closing tags must not have one.
    if (!tag.closing && takesValue && eq == std::string_view::npos) return std::nullopt;
    if ((tag.closing || !takesValue) && eq != std::string_view::npos) return std::nullopt;
    tag.kind = kind;
    tag.length = close - at + 1;
    return tag;
  }
  return std::nullopt;
}

}  // namespace

std::optional<engine::Color> parseTagColor(std::string_view value) {
  value = unquote(value);
  if (value.empty()) return std::nullopt;
  if (value.front() == '#') {
    value.remove_prefix(1);
    std::array<int, 8> d{};
    for (std::size_t i = 0; i < value.size(); ++i) {
      // The index test comes before the write, so a ninth digit is refused instead of running past
      // the array.
      if (i >= d.size() || (d[i] = hexDigit(value[i])) < 0) return std::nullopt;
    }
    // Times 17 doubles a digit: "#f80" becomes 255, 136, 0, the same as "#ff8800". Eight digits
    // carry alpha last; with six it is 255.
    if (value.size() == 3) return engine::Color::fromBytes(d[0] * 17, d[1] * 17, d[2] * 17);
    if (value.size() == 6 || value.size() == 8)
      return engine::Color::fromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5],
                                      value.size() == 8 ? d[6] * 16 + d[7] : 255);
    return std::nullopt;
  }
  // Here "green" is 0, 128, 0, and the engine's Color::green goes by "lime".
  static constexpr std::array<std::pair<std::string_view, engine::Color>, 14> kNamed = {{
      {"white", engine::Color::white},
      {"black", engine::Color::black},
      {"red", engine::Color::red},
      {"green", engine::Color::fromBytes(0, 128, 0)},
      {"lime", engine::Color::green},
      {"blue", engine::Color::blue},
      {"yellow", engine::Color::fromBytes(255, 255, 0)},
      {"cyan", engine::Color::cyan},
      {"aqua", engine::Color::cyan},
      {"magenta", engine::Color::magenta},
      {"grey", engine::Color::fromBytes(128, 128, 128)},
      {"gray", engine::Color::fromBytes(128, 128, 128)},
      {"orange", engine::Color::fromBytes(255, 165, 0)},
      {"purple", engine::Color::fromBytes(128, 0, 128)},
  }};
  for (const auto& [name, color] : kNamed)
    if (value == name) return color;
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view text, const TextRun& base, bool richText) {
  std::vector<TextRun> runs;
  auto append = [&runs](const TextRun& style, std::string_view piece) {
    if (piece.empty()) return;
    if (!runs.empty()) {
      // Text in the same style joins the last run, so a tag that changes nothing makes no break.
      TextRun& last = runs.back();
      if (last.size == style.size && last.color == style.color && last.bold == style.bold &&
          last.italic == style.italic) {
        last.text += piece;
        return;
      }
    }
    TextRun run = style;
    run.text = std::string(piece);
    runs.push_back(std::move(run));
  };
  if (!richText) {
    append(base, text);
    return runs;
  }
  // One stack per kind, so a tag closes the latest open tag of its own kind.
  std::vector<bool> bold{base.bold};
  std::vector<bool> italic{base.italic};
  std::vector<float> size{base.size};
  std::vector<engine::Color> color{base.color};
  auto current = [&] {
    TextRun s;
    s.size = size.back();
    s.color = color.back();
    s.bold = bold.back();
    s.italic = italic.back();
    return s;
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::optional<Tag> tag;
    if (text[i] == '<') tag = tagAt(text, i);
    std::optional<float> newSize;
    std::optional<engine::Color> newColor;
    // A value that does not parse turns the tag back into text. Relative sizes build on the
    // innermost open size: from a base of 20, "+10" gives 30 and "150%" inside it gives 45.
    if (tag && !tag->closing && tag->kind == TagKind::Size && !(newSize = parseSize(tag->value, size.back())))
      tag.reset();
    if (tag && !tag->closing && tag->kind == TagKind::Color && !(newColor = parseTagColor(tag->value)))
      tag.reset();
    if (!tag) {
      // `start` stays put, so this character goes out with the next piece.
      ++i;
      continue;
    }
    // Comes before the stacks change, as this text still has the old style.
    append(current(), text.substr(start, i - start));
    // The bottom entry is the base style and stays, so back() is valid and a stray closing tag is
    // dropped without effect. Overlapping works too: opening bold, then italic, then closing bold
    // leaves italic.
    auto pop = [](auto& stack) {
      if (stack.size() > 1) stack.pop_back();
    };
    switch (tag->kind) {
      case TagKind::Bold:
        tag->closing ? pop(bold) : bold.push_back(true);
        break;
      case TagKind::Italic:
        tag->closing ? pop(italic) : italic.push_back(true);
        break;
      case TagKind::Size:
        tag->closing ? pop(size) : size.push_back(*newSize);
        break;
      case TagKind::Color:
        tag->closing ? pop(color) : color.push_back(*newColor);
        break;
    }
    i += tag->length;
    start = i;
  }
  append(current(), text.substr(start));
  return runs;
}

}  // namespace frontend
