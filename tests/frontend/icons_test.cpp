#include "frontend/icons.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Icons, OneTableFromSpriteOrWidgetNameToGlyph) {
  struct Case {
    std::string sprite;
    std::string object;
    char32_t glyph;  // 0: none
  };
  const std::vector<Case> cases = {
      {"Lock", "Lock_3", 0xf023},
      {"Arrow Left", "SteerLeft", 0xf053},
      {"Arrow Right", "SteerRight", 0xf054},
      {"Nitro Icon", "NitroObj Lit", 0xf06d},
      {"Shield Icon", "ShieldObj Lit", 0xf132},
      {"Button", "FireButton", 0xf135},  // the missile
      {"Sound On", "SoundToggle", 0xf028},
      {"Music On", "MusicToggle", 0xf001},
      {"Video Icon", "Video_IMG", 0xf03d},
      {"Minimap Marcury", "MinimapTrack", 0xf279},
      {"Button", "PauseButton", 0xf04c},
      {"Button", "SettingsButton", 0xf013},
      {"Button", "CollectButton", 0xf0d6},
      {"", "DiamondText", 0xf219},
      // "replay" before "play", "Medal Slot" before "Medal"
      {"Button", "ReplayButton", 0xf01e},
      {"Button", "PauseRestartButton", 0xf01e},
      {"Button", "PauseExitButton", 0xf08b},
      {"Medal Slot", "level1Medal0", 0xf006},
      {"Gold Medal", "gold", 0xf091},
      // Names that mean nothing pictured.
      {"Button", "Level3", 0},
      {"Bar", "", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    const auto icon = frontend::iconFor(c.sprite, c.object);
    if (c.glyph == 0) {
      EXPECT_FALSE(icon) << c.sprite << " / " << c.object;
      continue;
    }
    ASSERT_TRUE(icon) << c.sprite << " / " << c.object;
    EXPECT_EQ(static_cast<int>(icon->glyph), static_cast<int>(c.glyph)) << c.sprite << " / " << c.object;
  }
  // A medal keeps its metal's colour; a switch's off sprite crosses its icon out.
  EXPECT_TRUE(frontend::iconFor("Bronze Medal", "")->tint);
  EXPECT_EQ(static_cast<int>(frontend::iconFor("Sound Off", "")->glyph), 0xf026);
  EXPECT_TRUE(frontend::iconFor("Music Off", "")->crossed);
  EXPECT_FALSE(frontend::iconFor("Button", "SoundOnOff")->crossed);
  EXPECT_EQ(frontend::iconFor("Lock", "")->utf8(), "\xEF\x80\xA3");
}

}  // namespace
