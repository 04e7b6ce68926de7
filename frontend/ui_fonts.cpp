/*
 * Loads the text faces and merged icons into the current ImGui context's atlas, and picks a face
 * by weight, slant and size with fallbacks for those missing. HeadlessFonts does the same in a
 * private context, so text can be measured without a window. An ImGui context must be current
 * before loading or picking.
 */
#include "frontend/ui_fonts.hpp"

#include <imgui.h>

#include <filesystem>
#include <string>

#include "engine/log.hpp"
#include "frontend/icons.hpp"

namespace frontend {

namespace {
constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFontItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
constexpr const char* kFontBoldItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
}  // namespace

UiFonts loadUiFonts() {
  ImGuiIO& io = ImGui::GetIO();
  // Being added first also makes it Fonts[0] in a fresh atlas, which is pickFont's last resort.
  io.Fonts->AddFontDefault();  // the overlay's font
  UiFonts fonts;
  auto load = [&io](const char* file, float size) -> ImFont* {
    // Checked beforehand because ImGui asserts on a font file it cannot open; a missing face
    // becomes null instead.
    if (!std::filesystem::exists(file)) return nullptr;
    return io.Fonts->AddFontFromFileTTF(file, size);
  };
  // The icon font joins the regular faces, so icons draw with them.
  static const ImWchar kIconRange[] = {static_cast<ImWchar>(kIconFirst), static_cast<ImWchar>(kIconLast), 0};
  const bool icons = std::filesystem::exists(kIconFontFile);
  auto withIcons = [&](ImFont* font, float size) {
    if (!font || !icons) return font;
    ImFontConfig merge;
    merge.MergeMode = true;
    merge.GlyphMinAdvanceX = size;  // icons line up in a column
    // Merging goes into the font added last, so this must directly follow the load of its face.
    // The atlas keeps the range pointer until it is built, which is why the array is static.
    io.Fonts->AddFontFromFileTTF(kIconFontFile, size * 0.9f, &merge, kIconRange);
    return font;
  };
  fonts.regularSmall = withIcons(load(kFontRegular, 20), 20);
  fonts.boldSmall = load(kFontBold, 20);
  fonts.regular = withIcons(load(kFontRegular, 56), 56);
  fonts.bold = load(kFontBold, 56);
  fonts.italic = load(kFontItalic, 40);
  fonts.boldItalic = load(kFontBoldItalic, 40);
  if (!fonts.regular) engine::log("frontend: DejaVu fonts not found; drawing text with the built-in font");
  if (!icons)
    engine::log(std::string("frontend: no icon font at ") + kIconFontFile +
                "; pictures draw as plain panels");
  // Without the regular face there was nothing to merge the icons into, even if their file exists.
  fonts.icons = fonts.regular && icons;
  return fonts;
}

ImFont* pickFont(const UiFonts& fonts, bool bold, float pixels, bool italic) {
  // Italics have one size per weight; if that face is missing, the upright choice below is used.
  if (italic && (bold ? fonts.boldItalic : fonts.italic)) return bold ? fonts.boldItalic : fonts.italic;
  ImFont* big = bold ? fonts.bold : fonts.regular;
  ImFont* small = bold ? fonts.boldSmall : fonts.regularSmall;
  // The 20 pixel face serves sizes up to 24, a mild enlargement; beyond that the 56 pixel face is
  // scaled down.
  if (small && pixels <= small->FontSize * 1.2f) return small;
  if (big) return big;
  if (fonts.regular) return fonts.regular;
  // Before a frame starts (measuring without a window) ImGui has no current font yet.
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  return atlas->Fonts.empty() ? ImGui::GetFont() : atlas->Fonts[0];
}

HeadlessFonts::HeadlessFonts() : previous_(ImGui::GetCurrentContext()) {
  context_ = ImGui::CreateContext();
  // CreateContext makes the new context current only if there was none, so it is selected
  // explicitly.
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // A null name keeps ImGui from reading or writing its settings file.
  io.IniFilename = nullptr;
  fonts_ = loadUiFonts();
  // Glyph advances are known once the atlas is built; no texture leaves the process.
  io.Fonts->Build();
  io.DisplaySize = ImVec2(1, 1);
}

HeadlessFonts::~HeadlessFonts() {
  // This frees the context's own atlas too, so font pointers taken from this object must not
  // outlive it.
  ImGui::DestroyContext(context_);
  ImGui::SetCurrentContext(previous_);
}

}  // namespace frontend
