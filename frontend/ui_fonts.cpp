#include "frontend/ui_fonts.hpp"

#include <imgui.h>

#include <filesystem>

#include "engine/log.hpp"

namespace frontend {

namespace {
constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kFontItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
constexpr const char* kFontBoldItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
}  // namespace

UiFonts loadUiFonts() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->AddFontDefault();  // the overlay's font
  UiFonts fonts;
  auto load = [&io](const char* file, float size) -> ImFont* {
    if (!std::filesystem::exists(file)) return nullptr;
    return io.Fonts->AddFontFromFileTTF(file, size);
  };
  fonts.regularSmall = load(kFontRegular, 20);
  fonts.boldSmall = load(kFontBold, 20);
  fonts.regular = load(kFontRegular, 56);
  fonts.bold = load(kFontBold, 56);
  fonts.italic = load(kFontItalic, 40);
  fonts.boldItalic = load(kFontBoldItalic, 40);
  if (!fonts.regular) engine::log("frontend: DejaVu fonts not found; drawing text with the built-in font");
  return fonts;
}

ImFont* pickFont(const UiFonts& fonts, bool bold, float pixels, bool italic) {
  if (italic && (bold ? fonts.boldItalic : fonts.italic)) return bold ? fonts.boldItalic : fonts.italic;
  ImFont* big = bold ? fonts.bold : fonts.regular;
  ImFont* small = bold ? fonts.boldSmall : fonts.regularSmall;
  if (small && pixels <= small->FontSize * 1.2f) return small;
  if (big) return big;
  if (fonts.regular) return fonts.regular;
  // Before a frame starts (measuring without a window) ImGui has no current font yet.
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  return atlas->Fonts.empty() ? ImGui::GetFont() : atlas->Fonts[0];
}

HeadlessFonts::HeadlessFonts() : previous_(ImGui::GetCurrentContext()) {
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  fonts_ = loadUiFonts();
  // Glyph advances are known once the atlas is built; no texture leaves the process.
  io.Fonts->Build();
  io.DisplaySize = ImVec2(1, 1);
}

HeadlessFonts::~HeadlessFonts() {
  ImGui::DestroyContext(context_);
  ImGui::SetCurrentContext(previous_);
}

}  // namespace frontend
