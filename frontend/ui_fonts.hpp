#pragma once
// The fonts the interface's text is drawn and measured with (DejaVu at a few atlas sizes, in
// Dear ImGui's font atlas), and the choice of one for a run's style and size. The window loads
// them into its ImGui context; the layout check measures with the same fonts without a window.

#include <memory>

struct ImFont;
struct ImGuiContext;

namespace frontend {

/// The fonts text is drawn with; any may be null (ImGui's default font stands in).
struct UiFonts {
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
  ImFont* regularSmall = nullptr;
  ImFont* boldSmall = nullptr;
  ImFont* italic = nullptr;
  ImFont* boldItalic = nullptr;
  /// The regular faces carry the icon font's glyphs (icons.hpp).
  bool icons = false;
};

/// Adds ImGui's default font (the overlay's) and the interface's fonts to the current ImGui
/// context's atlas; logs once when the DejaVu files are missing.
UiFonts loadUiFonts();

/// The font a run of this style and size (window pixels) is drawn with.
ImFont* pickFont(const UiFonts& fonts, bool bold, float pixels, bool italic = false);

/// An ImGui context of its own with the interface's fonts built, for measuring text without a
/// window; the previous context is current again when it goes.
class HeadlessFonts {
 public:
  HeadlessFonts();
  ~HeadlessFonts();
  HeadlessFonts(const HeadlessFonts&) = delete;
  HeadlessFonts& operator=(const HeadlessFonts&) = delete;
  const UiFonts& fonts() const { return fonts_; }

 private:
  ImGuiContext* previous_ = nullptr;
  ImGuiContext* context_ = nullptr;
  UiFonts fonts_;
};

}  // namespace frontend
