#pragma once
// Rich-text labels as drawn: a label's text cut into runs of one style each, honouring the
// <b>, <i>, <size=...> and <color=...> tags (nested, closed in any order a label writes them).
// Tags that are not well formed stay in the text, as the label shows them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"

namespace frontend {

struct TextRun {
  std::string text;
  /// Font size in canvas pixels.
  float size = 14;
  engine::Color color = engine::Color::white;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

/// The runs of `text` for a label of the given base style. Without rich text the whole text is
/// one run. Adjacent text of the same style is one run; newlines stay inside runs.
std::vector<TextRun> parseRichText(std::string_view text, const TextRun& base, bool richText = true);

/// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("white", "red", ...), quotes allowed.
std::optional<engine::Color> parseTagColor(std::string_view value);

}  // namespace frontend
