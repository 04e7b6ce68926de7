/*
 * Lays a label out in three passes: parse the text into styled runs, break the runs into words on
 * lines, then place the lines by the label's anchor. Font measurements decide the breaks, so the
 * fonts must be usable before the call. The last pass also gathers the box around the visible
 * glyphs, while the pieces keep their spaces.
 */
#include "frontend/text_layout.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>

#include "engine/ui/text.hpp"

namespace frontend {

TextBlock layoutText(const engine::Text& text, const UiElement& e, const UiFonts& fonts,
                     const std::string* shown) {
  TextRun base;
  base.size = static_cast<float>(std::max(1, text.fontSize));
  // Text the window laid out itself is centred in its place, at a size that reads.
  if (e.autoLaid) base.size = std::max(base.size, 30.0f);
  base.color = text.color;
  base.bold = text.fontStyle == engine::FontStyle::Bold || text.fontStyle == engine::FontStyle::BoldAndItalic;
  base.italic =
      text.fontStyle == engine::FontStyle::Italic || text.fontStyle == engine::FontStyle::BoldAndItalic;
  // Sizes, the label's and its tags', are canvas pixels.
  std::vector<TextRun> runs = parseRichText(shown ? *shown : text.text, base, text.richText && !shown);
  // Scaling follows parsing, so sizes set by tags scale with the label's own; the floor of 1 keeps
  // tiny canvases measurable.
  for (TextRun& r : runs) r.size = std::max(1.0f, r.size * e.scale);

  // Words laid into lines that fit the rect's width.
  struct Line {
    std::vector<TextPiece> pieces;
    float width = 0;
    float height = 0;
  };
  // Starts with one line so that lines.back() is valid from the first word. The list is shared by
  // all runs, so a new run continues on the line where the previous one stopped.
  std::vector<Line> lines(1);
  const float maxWidth = std::max(1.0f, e.rect.width());
  for (const TextRun& run : runs) {
    ImFont* f = pickFont(fonts, run.bold, run.size, run.italic);
    std::size_t i = 0;
    // The bound is inclusive so that the empty segment after a final newline is visited too and
    // gives its line a height.
    while (i <= run.text.size()) {
      const std::size_t nl = run.text.find('\n', i);
      const std::string_view segment =
          std::string_view(run.text).substr(i, nl == std::string::npos ? std::string::npos : nl - i);
      std::size_t w = 0;
      while (w < segment.size()) {
        std::size_t end = segment.find(' ', w);
        // A word keeps its trailing space, so "go on" is cut into "go " and "on" and the widths
        // add up without separate gaps.
        end = end == std::string_view::npos ? segment.size() : end + 1;
        std::string word(segment.substr(w, end - w));
        const float width = f->CalcTextSizeA(run.size, FLT_MAX, 0, word.c_str()).x;
        // A word wider than the rect stays whole on a line of its own, since an empty line never
        // wraps. The half pixel absorbs rounding in the summed widths.
        if (lines.back().width + width > maxWidth + 0.5f && !lines.back().pieces.empty())
          lines.emplace_back();
        Line& line = lines.back();
        TextPiece piece;
        piece.run = run;
        piece.run.text.clear();
        piece.font = f;
        piece.text = std::move(word);
        piece.width = width;
        line.pieces.push_back(std::move(piece));
        line.width += width;
        line.height = std::max(line.height, run.size);
        w = end;
      }
      // Gives blank lines the height of the run they stand in, as no word has set one.
      lines.back().height = std::max(lines.back().height, run.size);
      if (nl == std::string::npos) break;
      lines.emplace_back();
      i = nl + 1;
    }
  }
  float total = 0;
  for (const Line& l : lines) total += l.height * 1.1f;
  const int a =
      e.autoLaid ? static_cast<int>(engine::TextAnchor::MiddleCenter) : static_cast<int>(text.alignment);
  // Anchors count row by row, three to a row: 5 gives column 2 and row 1, right and middle.
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 upper, 1 middle, 2 lower
  // With a rect from 100 to 200 and a total of 44, the top starts at 100, 128 or 156. Text taller
  // than the rect spills evenly both ways when middled.
  float y = row == 0 ? e.rect.y0 : row == 1 ? (e.rect.y0 + e.rect.y1 - total) * 0.5f : e.rect.y1 - total;
  TextBlock block;
  bool first = true;
  for (Line& line : lines) {
    float x = column == 0   ? e.rect.x0
              : column == 1 ? (e.rect.x0 + e.rect.x1 - line.width) * 0.5f
                            : e.rect.x1 - line.width;
    for (TextPiece& p : line.pieces) {
      p.x = x;
      // Lines up the bottoms of mixed sizes: a 20 pixel word on a 40 pixel line starts 20 lower.
      p.top = y + (line.height - p.run.size);
      x += p.width;
      // Spaces are no ink: a trailing one does not push a line out of its box.
      std::string_view visible(p.text);
      while (!visible.empty() && visible.back() == ' ') visible.remove_suffix(1);
      if (!visible.empty()) {
        const float inkWidth =
            visible.size() == p.text.size()
                ? p.width
                : p.font
                      ->CalcTextSizeA(p.run.size, FLT_MAX, 0, visible.data(), visible.data() + visible.size())
                      .x;
        const PixelRect r{p.x, p.top, p.x + inkWidth, p.top + p.run.size};
        // The first visible piece sets the box outright, so the block's initial rect does not
        // stretch it. A label of spaces alone has pieces but leaves that rect untouched.
        block.ink = first ? r
                          : PixelRect{std::min(block.ink.x0, r.x0), std::min(block.ink.y0, r.y0),
                                      std::max(block.ink.x1, r.x1), std::max(block.ink.y1, r.y1)};
        first = false;
      }
      block.pieces.push_back(std::move(p));
    }
    y += line.height * 1.1f;
  }
  return block;
}

}  // namespace frontend
