/*
 * Turns a sprite's or widget's name into an icon-font glyph and works out where that glyph fits
 * around a caption. iconOf collects the names from an object's enabled components and hands them
 * to iconFor, which searches one table through lookUp, first by sprite and then by widget name.
 * The first matching entry wins, so the order of the table decides the result. iconBesideCaption
 * shares nothing with the lookup: it is plain arithmetic on two pixel rectangles.
 */
#include "frontend/icons.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/selectable.hpp"

namespace frontend {

namespace {

// Font Awesome 4.7 code points.
namespace fa {
// A glyph added here has to lie between kIconFirst and kIconLast, the range the icon font is
// loaded for.
constexpr char32_t kMusic = 0xf001, kStar = 0xf005, kStarEmpty = 0xf006, kUser = 0xf007, kCheck = 0xf00c,
                   kClose = 0xf00d, kPower = 0xf011, kCog = 0xf013, kHome = 0xf015, kRepeat = 0xf01e,
                   kVolumeOff = 0xf026, kVolumeUp = 0xf028, kVideo = 0xf03d, kPlay = 0xf04b, kPause = 0xf04c,
                   kForward = 0xf050, kChevronLeft = 0xf053, kChevronRight = 0xf054, kArrowLeft = 0xf060,
                   kArrowUp = 0xf062, kGift = 0xf06b, kFire = 0xf06d, kWarning = 0xf071, kCart = 0xf07a,
                   kTrophy = 0xf091, kWrench = 0xf0ad, kGlobe = 0xf0ac, kMoney = 0xf0d6, kTachometer = 0xf0e4,
                   kMobile = 0xf10b, kGamepad = 0xf11b, kShield = 0xf132, kRocket = 0xf135, kCar = 0xf1b9,
                   kBrush = 0xf1fc, kShare = 0xf1e0, kDiamond = 0xf219, kPointer = 0xf25a, kMap = 0xf279,
                   kLock = 0xf023, kPicture = 0xf03e, kSignOut = 0xf08b;
}  // namespace fa

// Gold, silver and bronze entries share the trophy glyph, so only these tints tell them apart.
constexpr engine::Color kGold = engine::Color::fromBytes(255, 200, 60);
constexpr engine::Color kSilver = engine::Color::fromBytes(205, 212, 222);
constexpr engine::Color kBronze = engine::Color::fromBytes(205, 127, 50);

// Which name an entry reads: a sprite's, or the name of a button or toggle (whose sprite is
// mostly a plain "Button" or "Toggle").
enum class Name { Sprite, Widget };

// One rule of the table: a key to look for in one kind of name, and the glyph and optional tint it
// gives.
struct Entry {
  Name name;
  std::string_view key;  // lower case; found anywhere in the name
  char32_t glyph;
  std::optional<engine::Color> tint = std::nullopt;
  // Needed for short keys such as "no", which turn up inside unrelated words.
  bool atEnd = false;  // the key only counts as the name's last word ("QuitNo", "BT_Quit_YES")
};

// The one table, sprite names first; within each, the most particular key first.
const std::vector<Entry>& table() {
  // Built once, on the first call. Keys match anywhere in a name, so a key that contains another
  // must come before it: "restart" before "start", "replay" before "play", "arrow left" before
  // "arrow". Moving "play" up would give a replay button the play glyph.
  static const std::vector<Entry> entries = {
      {Name::Sprite, "arrow left", fa::kChevronLeft},
      {Name::Sprite, "arrow right", fa::kChevronRight},
      {Name::Sprite, "arrow", fa::kChevronRight},
      {Name::Sprite, "lock", fa::kLock},
      {Name::Sprite, "gold", fa::kTrophy, kGold},
      {Name::Sprite, "silver", fa::kTrophy, kSilver},
      {Name::Sprite, "bronze", fa::kTrophy, kBronze},
      {Name::Sprite, "medal slot", fa::kStarEmpty},
      {Name::Sprite, "medal", fa::kTrophy, kGold},
      {Name::Sprite, "nitro icon", fa::kFire},
      {Name::Sprite, "shield icon", fa::kShield},
      {Name::Sprite, "sound", fa::kVolumeUp},
      {Name::Sprite, "music", fa::kMusic},
      {Name::Sprite, "video", fa::kVideo},
      {Name::Sprite, "coin", fa::kMoney},
      {Name::Sprite, "diamond", fa::kDiamond},
      {Name::Sprite, "check", fa::kCheck},
      {Name::Sprite, "selected", fa::kCheck},
      {Name::Sprite, "wrong way", fa::kWarning},
      {Name::Sprite, "speed meter", fa::kTachometer},
      {Name::Sprite, "control wheel", fa::kGamepad},
      {Name::Sprite, "touch", fa::kPointer},
      {Name::Sprite, "tilt", fa::kMobile},
      {Name::Sprite, "minimap", fa::kMap},
      {Name::Sprite, "planet", fa::kGlobe},
      {Name::Sprite, "aviator", fa::kUser},
      {Name::Sprite, "partner", fa::kUser},
      {Name::Sprite, "car detail", fa::kCar},
      {Name::Sprite, "repair", fa::kWrench},
      {Name::Sprite, "sticker", fa::kPicture},
      // A pause menu's own buttons say what they do, not that they are on the pause menu.
      {Name::Widget, "restart", fa::kRepeat},
      {Name::Widget, "resume", fa::kPlay},
      {Name::Widget, "exit", fa::kSignOut},
      {Name::Widget, "pause", fa::kPause},
      {Name::Widget, "settingbtn", fa::kCog},
      {Name::Widget, "settingsbutton", fa::kCog},
      {Name::Widget, "bt_setting", fa::kCog},
      {Name::Widget, "nitro", fa::kFire},
      {Name::Widget, "shield", fa::kShield},
      {Name::Widget, "firebutton", fa::kRocket},
      {Name::Widget, "sound", fa::kVolumeUp},
      {Name::Widget, "music", fa::kMusic},
      {Name::Widget, "freecoin", fa::kVideo},
      {Name::Widget, "video", fa::kVideo},
      {Name::Widget, "coin", fa::kMoney},
      {Name::Widget, "crystal", fa::kDiamond},
      {Name::Widget, "diamond", fa::kDiamond},
      {Name::Widget, "home", fa::kHome},
      {Name::Widget, "replayskip", fa::kForward},
      {Name::Widget, "skip", fa::kForward},
      {Name::Widget, "replay", fa::kRepeat},
      {Name::Widget, "share", fa::kShare},
      {Name::Widget, "rate", fa::kStar},
      {Name::Widget, "moregame", fa::kGamepad},
      // A question's answers say yes or no, whatever the question was about.
      {Name::Widget, "yes", fa::kCheck, std::nullopt, true},
      {Name::Widget, "no", fa::kClose, std::nullopt, true},
      {Name::Widget, "quit", fa::kPower},
      {Name::Widget, "close", fa::kClose},
      {Name::Widget, "prev", fa::kChevronLeft},
      {Name::Widget, "leftarrow", fa::kChevronLeft},
      {Name::Widget, "carouselleft", fa::kChevronLeft},
      {Name::Widget, "next", fa::kChevronRight},
      {Name::Widget, "rightarrow", fa::kChevronRight},
      {Name::Widget, "carouselright", fa::kChevronRight},
      {Name::Widget, "back", fa::kArrowLeft},
      {Name::Widget, "daily", fa::kGift},
      {Name::Widget, "claim", fa::kGift},
      {Name::Widget, "collect", fa::kMoney},
      {Name::Widget, "buy", fa::kCart},
      {Name::Widget, "purchase", fa::kCart},
      {Name::Widget, "upgrade", fa::kArrowUp},
      {Name::Widget, "maintain", fa::kWrench},
      {Name::Widget, "repair", fa::kWrench},
      {Name::Widget, "garage", fa::kCar},
      {Name::Widget, "modify", fa::kBrush},
      {Name::Widget, "tilt", fa::kMobile},
      {Name::Widget, "touch", fa::kPointer},
      {Name::Widget, "namebtn", fa::kUser},
      {Name::Widget, "play", fa::kPlay},
      {Name::Widget, "start", fa::kPlay},
  };
  return entries;
}

// Works byte by byte and keeps the length, which endsWithWord relies on to use one index in both
// spellings. The unsigned char parameter matters because std::tolower is undefined for negative
// values.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Whether `name` ends with the word `key` (lower case): all of it, after an underscore, or
// capitalised after the word before it ("QuitNo", "BT_Quit_NO"; not "Casino").
bool endsWithWord(std::string_view name, std::string_view key) {
  const std::string n = lower(name);
  if (!n.ends_with(key)) return false;
  const std::size_t at = n.size() - key.size();
  // The capital is looked up in the original spelling, since n has lost it. For "QuitNo" and "no",
  // at is 4 and name[4] is 'N', so it counts; for "Casino", at is also 4 but name[4] is 'n' and
  // the byte before is 'i', so it does not. Testing at == 0 first keeps n[at - 1] inside the
  // string.
  return at == 0 || n[at - 1] == '_' || std::isupper(static_cast<unsigned char>(name[at]));
}

// Scans the table in order and returns the first entry of the wanted kind whose key occurs in the
// lowered name; an empty name or no match gives nothing.
std::optional<Icon> lookUp(Name which, std::string_view name) {
  if (name.empty()) return std::nullopt;
  const std::string n = lower(name);
  const bool sprite = which == Name::Sprite;
  for (const Entry& e : table()) {
    if (e.name != which || n.find(e.key) == std::string::npos) continue;
    // A failed word test only skips this entry, so later keys still get their chance.
    if (e.atEnd && !endsWithWord(name, e.key)) continue;
    Icon icon{e.glyph, e.tint};
    // A switch's sprite in its off state.
    icon.crossed = sprite && (n.find(" off") != std::string::npos || n.ends_with("off"));
    // The speaker has an off glyph of its own, so "Sound Off" becomes kVolumeOff without a cross,
    // while "Music Off" keeps the note and is drawn crossed out.
    if (icon.crossed && e.glyph == fa::kVolumeUp) {
      icon.glyph = fa::kVolumeOff;
      icon.crossed = false;
    }
    return icon;
  }
  return std::nullopt;
}

}  // namespace

// Encodes the code point in one, two or three bytes, which reaches up to 0xFFFF and so covers the
// icon font's range. For kCar, 0xf1b9, the pieces are 0xF, 0x06 and 0x39, giving the bytes EF 86
// B9.
std::string Icon::utf8() const {
  std::string out;
  const auto c = static_cast<std::uint32_t>(glyph);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The object's name is consulted only when the sprite's name matches nothing, so a lock sprite on
// a play button shows the lock.
std::optional<Icon> iconFor(std::string_view spriteName, std::string_view objectName) {
  if (auto icon = lookUp(Name::Sprite, spriteName)) return icon;
  return lookUp(Name::Widget, objectName);
}

// Takes the first non-empty name among the enabled images, then among the raw images, and adds the
// object's name only if it has a Selectable.
std::optional<Icon> iconOf(const engine::GameObject& object) {
  std::string sprite;
  bool picture = false;
  for (const engine::Image* image : object.getComponents<engine::Image>()) {
    // Tested before the gauge check, so a disabled filled image does not suppress the icon.
    if (!image->enabled()) continue;
    // Gauges show how full they are; an icon over one would hide it.
    if (image->type == engine::ImageType::Filled) return std::nullopt;
    picture = true;
    if (sprite.empty()) sprite = image->sprite.name;
  }
  for (const engine::RawImage* raw : object.getComponents<engine::RawImage>()) {
    if (!raw->enabled()) continue;
    picture = true;
    if (sprite.empty()) sprite = raw->texture.name;
  }
  const bool widget = object.getComponent<engine::Selectable>() != nullptr;
  if (!picture && !widget) return std::nullopt;
  // An empty view makes the second lookup return nothing, which keeps a plain picture's object
  // name out of the search.
  return iconFor(sprite, widget ? std::string_view(object.name()) : std::string_view());
}

}  // namespace frontend

namespace frontend {

// Tries the places in order: full size on the left, full size on the right, shrunk into the wider
// side gap, then above the caption. Sizes scale with the widget: one 200 by 40 at the origin gives
// a full size of 22 (the smaller of 22 and 60) and a pad of 8.8.
std::optional<PixelRect> iconBesideCaption(const PixelRect& widget, const PixelRect& caption) {
  const float full = std::min(widget.height() * 0.55f, widget.width() * 0.3f);
  const float pad = widget.height() * 0.22f;
  // Free width between the widget's padded edge and half a pad before the caption. It goes
  // negative when the caption reaches into the padding, and then fails the size tests below.
  const float left = caption.x0 - pad * 0.5f - (widget.x0 + pad);
  const float right = (widget.x1 - pad) - (caption.x1 + pad * 0.5f);
  const float y = (widget.y0 + widget.y1) * 0.5f;
  auto at = [&](float x, float size) { return PixelRect{x, y - size * 0.5f, x + size, y + size * 0.5f}; };
  if (left >= full) return at(widget.x0 + pad, full);
  if (right >= full) return at(widget.x1 - pad - full, full);
  // A long caption: a smaller icon in the wider gap.
  const float room = std::max(left, right);
  // Both gaps are smaller than full here, so the icon takes the whole width of the wider one. In
  // the 200 by 40 widget, a caption from 30 to 175 leaves 16.8 on the left and 11.8 on the right;
  // 16.8 is at least 11, so the icon spans 8.8 to 25.6.
  if (room >= full * 0.5f)
    return left >= right ? at(caption.x0 - pad * 0.5f - room, room) : at(caption.x1 + pad * 0.5f, room);
  // A square button: over its caption, in the middle.
  const float gap = widget.height() * 0.08f;
  // y grows downwards, so this is the height between the widget's top and the caption's top, less
  // a gap at each end. A 100 by 100 widget with its caption top at 60 has 44 free, capped to the
  // full size of 30.
  const float above = std::min(full, caption.y0 - gap - (widget.y0 + gap));
  if (above < full * 0.5f) return std::nullopt;
  // Centred on the widget rather than on the caption: with a size of 30 in a width of 100, x is
  // 35.
  const float x = (widget.x0 + widget.x1 - above) * 0.5f;
  return PixelRect{x, caption.y0 - gap - above, x + above, caption.y0 - gap};
}

}  // namespace frontend
