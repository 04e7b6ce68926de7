#pragma once
// A label as it is drawn: its rich-text runs at window pixel sizes, cut into words laid in lines
// that fit its rect's width, placed by its alignment. The window draws the pieces; the layout
// check reads the ink rect (where the text's lines actually go) against the box and the screen.

#include <string>
#include <vector>

#include "frontend/rich_text.hpp"
#include "frontend/ui_fonts.hpp"
#include "frontend/ui_layout.hpp"

namespace engine {
class Text;
}

namespace frontend {

/// One word (or part of a word run) of a laid-out label, placed in window pixels.
struct TextPiece {
  TextRun run;  // size in window pixels
  ImFont* font = nullptr;
  std::string text;
  float x = 0;
  float top = 0;  // top of the glyphs' line box
  float width = 0;
};

struct TextBlock {
  std::vector<TextPiece> pieces;
  /// Where the lines go (empty when the label shows nothing).
  PixelRect ink;
  bool empty() const { return pieces.empty(); }
};

/// `text` laid into `e`'s rect; `shown` replaces the label's text (the typed text of a field
/// being edited, drawn without rich text).
TextBlock layoutText(const engine::Text& text, const UiElement& e, const UiFonts& fonts,
                     const std::string* shown = nullptr);

}  // namespace frontend
