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
      // A question's answers, whatever it asks ("UpgradeNo" is no upgrade).
      {"Button", "UpgradeNo", 0xf00d},
      {"Button", "UpgradeYes", 0xf00c},
      {"Button", "BT_Quit_NO", 0xf00d},
      {"Button", "QuitYes", 0xf00c},
      {"Button", "BT_Modify_BUY_YES", 0xf00c},
      // Names that mean nothing pictured.
      {"Button", "Casino", 0},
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

namespace {

// An icon sits beside its widget's caption, never over it: a short caption leaves it its full size
// on the left; a long one ("+ Acceleration") a smaller one in the room left; a square button one
// over the caption; a caption that fills a wide widget none.
TEST(Icons, AnIconGoesBesideTheCaptionAtTheSizeTheRoomAllows) {
  const frontend::PixelRect button{0, 0, 186, 53};
  const auto clear = [](const frontend::PixelRect& icon, const frontend::PixelRect& caption,
                        const frontend::PixelRect& widget) {
    return icon.x1 <= caption.x0 || icon.x0 >= caption.x1
               ? icon.x0 >= widget.x0 && icon.x1 <= widget.x1 && icon.y0 >= widget.y0 && icon.y1 <= widget.y1
               : false;
  };
  const frontend::PixelRect shortCaption{70, 15, 116, 38};
  const auto full = frontend::iconBesideCaption(button, shortCaption);
  ASSERT_TRUE(full);
  EXPECT_TRUE(clear(*full, shortCaption, button));
  EXPECT_LT(full->x1, shortCaption.x0);
  const frontend::PixelRect longCaption{42, 15, 144, 38};
  const auto smaller = frontend::iconBesideCaption(button, longCaption);
  ASSERT_TRUE(smaller) << "a long caption still has its icon";
  EXPECT_TRUE(clear(*smaller, longCaption, button));
  EXPECT_LT(smaller->width(), full->width());
  EXPECT_GE(smaller->width(), full->width() * 0.5f);
  EXPECT_FALSE(frontend::iconBesideCaption(button, {10, 15, 176, 38}));
  // A square button ("Fire") has its icon over the caption.
  const frontend::PixelRect square{0, 0, 100, 100};
  const frontend::PixelRect fire{35, 41, 65, 59};
  const auto over = frontend::iconBesideCaption(square, fire);
  ASSERT_TRUE(over);
  EXPECT_LE(over->y1, fire.y0);
  EXPECT_GE(over->y0, square.y0);
  EXPECT_NEAR((over->x0 + over->x1) * 0.5f, 50, 1);
}

}  // namespace
