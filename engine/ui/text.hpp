#pragma once
// A text label. `text` is kept exactly as written, rich-text tags included
// ("<size=+50><color=\"white\">Go</color>"); plainText() gives what is read on screen.

#include <string>
#include <string_view>

#include "engine/ui/graphic.hpp"

namespace engine {

/// Appends `value` in decimal, zero-padded to `width` digits (a minus sign before the zeros):
/// the clock labels are rewritten every frame, where a general formatter costs more than the
/// rest of the label's work.
void appendZeroPadded(std::string& out, long long value, int width);

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  /// Font asset name; empty for the default font.
  std::string font;

  /// The text without rich-text tags (when richText is on).
  std::string plainText() const;
  /// Removes <b>, <i>, <size=...>, <color=...> and their closing tags; other text is kept.
  static std::string stripRichText(std::string_view text);
};

}  // namespace engine
