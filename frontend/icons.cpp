#include "frontend/icons.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace frontend {

namespace {

// Font Awesome 4.7 code points.
namespace fa {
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

constexpr engine::Color kGold = engine::Color::fromBytes(255, 200, 60);
constexpr engine::Color kSilver = engine::Color::fromBytes(205, 212, 222);
constexpr engine::Color kBronze = engine::Color::fromBytes(205, 127, 50);

struct Entry {
  std::string_view key;  // lower case; found anywhere in the name
  char32_t glyph;
  std::optional<engine::Color> tint = std::nullopt;
};

// Sprite names, most particular first.
const std::vector<Entry>& spriteTable() {
  static const std::vector<Entry> table = {
      {"arrow left", fa::kChevronLeft},
      {"arrow right", fa::kChevronRight},
      {"arrow", fa::kChevronRight},
      {"lock", fa::kLock},
      {"gold", fa::kTrophy, kGold},
      {"silver", fa::kTrophy, kSilver},
      {"bronze", fa::kTrophy, kBronze},
      {"medal slot", fa::kStarEmpty},
      {"medal", fa::kTrophy, kGold},
      {"nitro icon", fa::kFire},
      {"shield icon", fa::kShield},
      {"sound", fa::kVolumeUp},
      {"music", fa::kMusic},
      {"video", fa::kVideo},
      {"coin", fa::kMoney},
      {"diamond", fa::kDiamond},
      {"check", fa::kCheck},
      {"wrong way", fa::kWarning},
      {"speed meter", fa::kTachometer},
      {"control wheel", fa::kGamepad},
      {"touch", fa::kPointer},
      {"tilt", fa::kMobile},
      {"minimap", fa::kMap},
      {"planet", fa::kGlobe},
      {"aviator", fa::kUser},
      {"partner", fa::kUser},
      {"car detail", fa::kCar},
      {"repair", fa::kWrench},
      {"sticker", fa::kPicture},
  };
  return table;
}

// Object names, for the many widgets whose sprite is only "Button" or "Toggle".
const std::vector<Entry>& objectTable() {
  static const std::vector<Entry> table = {
      // A pause menu's own buttons say what they do, not that they are on the pause menu.
      {"restart", fa::kRepeat},
      {"resume", fa::kPlay},
      {"exit", fa::kSignOut},
      {"pause", fa::kPause},
      {"settingbtn", fa::kCog},
      {"settingsbutton", fa::kCog},
      {"bt_setting", fa::kCog},
      {"nitro", fa::kFire},
      {"shield", fa::kShield},
      {"firebutton", fa::kRocket},
      {"sound", fa::kVolumeUp},
      {"music", fa::kMusic},
      {"freecoin", fa::kVideo},
      {"video", fa::kVideo},
      {"coin", fa::kMoney},
      {"crystal", fa::kDiamond},
      {"diamond", fa::kDiamond},
      {"home", fa::kHome},
      {"replayskip", fa::kForward},
      {"skip", fa::kForward},
      {"replay", fa::kRepeat},
      {"share", fa::kShare},
      {"rate", fa::kStar},
      {"moregame", fa::kGamepad},
      {"quit", fa::kPower},
      {"close", fa::kClose},
      {"prev", fa::kChevronLeft},
      {"leftarrow", fa::kChevronLeft},
      {"carouselleft", fa::kChevronLeft},
      {"next", fa::kChevronRight},
      {"rightarrow", fa::kChevronRight},
      {"carouselright", fa::kChevronRight},
      {"back", fa::kArrowLeft},
      {"daily", fa::kGift},
      {"claim", fa::kGift},
      {"collect", fa::kMoney},
      {"buy", fa::kCart},
      {"purchase", fa::kCart},
      {"upgrade", fa::kArrowUp},
      {"maintain", fa::kWrench},
      {"repair", fa::kWrench},
      {"garage", fa::kCar},
      {"modify", fa::kBrush},
      {"tilt", fa::kMobile},
      {"touch", fa::kPointer},
      {"namebtn", fa::kUser},
      {"play", fa::kPlay},
  };
  return table;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::optional<Icon> lookUp(const std::vector<Entry>& table, std::string_view name, bool sprite) {
  if (name.empty()) return std::nullopt;
  const std::string n = lower(name);
  for (const Entry& e : table) {
    if (n.find(e.key) == std::string::npos) continue;
    Icon icon{e.glyph, e.tint};
    // A switch's sprite in its off state.
    icon.crossed = sprite && (n.find(" off") != std::string::npos || n.ends_with("off"));
    if (icon.crossed && e.glyph == fa::kVolumeUp) {
      icon.glyph = fa::kVolumeOff;
      icon.crossed = false;
    }
    return icon;
  }
  return std::nullopt;
}

}  // namespace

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

std::optional<Icon> iconFor(std::string_view spriteName, std::string_view objectName) {
  if (auto icon = lookUp(spriteTable(), spriteName, true)) return icon;
  return lookUp(objectTable(), objectName, false);
}

}  // namespace frontend
