#pragma once
// The pictures the games' sprites stand for, drawn from an icon font (Font Awesome, packaged by
// Debian) merged into the interface's fonts: one table from a sprite's name, or else the
// object's name, to a glyph. Sprites are only names here (no pixels), so a lock, a medal, the
// nitro and shield buttons, sound and music switches, pause, settings, coins, diamonds, the
// steering pad's arrows and the minimap draw as the icon they mean instead of a plain square.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/color.hpp"
#include "frontend/ui_layout.hpp"

namespace engine {
class GameObject;
}

namespace frontend {

struct Icon {
  /// The glyph's code point in the icon font.
  char32_t glyph = 0;
  /// A tint of its own (a gold medal), or none to take the widget's text colour.
  std::optional<engine::Color> tint;
  /// Crossed out (a switch that is off).
  bool crossed = false;
  /// The glyph as UTF-8, for drawing.
  std::string utf8() const;
};

/// The icon for a picture, from its sprite's name first (a texture's for raw images), then the
/// widget's object name (give it only for buttons and toggles: a plain picture's object name says
/// what it shows the state of, not what it looks like); nothing when neither names one.
std::optional<Icon> iconFor(std::string_view spriteName, std::string_view objectName);

/// The icon an interface object draws: from its pictures' sprite (a texture's for raw images)
/// and, for a button or toggle, its name. Gauges (filled images) draw none.
std::optional<Icon> iconOf(const engine::GameObject& object);

/// Where a widget's icon goes beside its caption's ink (window pixels): left of the caption, else
/// right of it, as large as the room there allows up to its full size and down to half of it;
/// else (a square button) over the caption; nothing when there is no such room. It never covers
/// the caption.
std::optional<PixelRect> iconBesideCaption(const PixelRect& widget, const PixelRect& caption);

/// The icon font's file and the code points it is loaded for.
inline constexpr const char* kIconFontFile = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
inline constexpr char32_t kIconFirst = 0xf000;
inline constexpr char32_t kIconLast = 0xf2e0;

}  // namespace frontend
