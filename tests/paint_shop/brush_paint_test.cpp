// The painter: body colour from the colour picker, the hue bar and shade box, the brush preview,
// stickers, the frame picture and leaving for the race.
#include "paint_shop/brush_paint.hpp"

#include <gtest/gtest.h>

#include "engine/app/app_services.hpp"
#include "engine/input/input.hpp"
#include "engine/render/projector.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "kits/widgets/colour_picker.hpp"
#include "paint_shop/decal_manage.hpp"
#include "paint_shop/get_asset_bundle.hpp"
#include "paint_shop/tex_mat_manager.hpp"
#include "tests/career/menu_world.hpp"

namespace career::testing {
namespace {

using engine::Color;
using engine::GuiRect;
using paint_shop::BrushPaint;

// The hue bar H: left 170, top 10, 20 wide, 150 high; its bottom edge Y = 160.
constexpr GuiRect kBar{170, 10, 20, 150};
// Bottom edge of kBar, 10 + 150. The cases below split it into sixths counted from row 0, not from
// the bar's top, so each band is about 26.67 rows high and the second runs from 26.67 to 53.33,
// with its middle at 40.
constexpr float kY = 160;

TEST(HueBar, Bands) {
  struct Case {
    float v;
    Color colour;
  };
  const Case cases[] = {
      {10, {1, 0, 0, 1}},                                     // the very top: red
      {kY / 6 + (2 * kY / 6 - kY / 6) / 2, {0.5f, 1, 0, 1}},  // halfway down the second band
      {2 * kY / 6, {0, 1, 0, 1}},                             // pure green
      {3 * kY / 6, {0, 1, 1, 1}},
      {4 * kY / 6, {0, 0, 1, 1}},
      {5 * kY / 6, {1, 0, 1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(BrushPaint::hueAt(c.v, kBar).approximately(c.colour, 1e-4f))
        << c.v << ": " << BrushPaint::hueAt(c.v, kBar).describe();
  // Half a row above the bottom edge the last band has almost come back to red. A linear fall over
  // 26.67 rows leaves blue at 0.5 / 26.67, about 0.019, hence a bound of 0.05 rather than an exact
  // value.
  const Color nearBottom = BrushPaint::hueAt(kY - 0.5f, kBar);
  EXPECT_EQ(nearBottom.r, 1);
  EXPECT_EQ(nearBottom.g, 0);
  EXPECT_GT(nearBottom.b, 0);
  EXPECT_LT(nearBottom.b, 0.05f);
}

TEST(ShadeBox, CornersAndClamping) {
  const Color hue{1, 0.5f, 0, 1};
  // After the hue come the whitening, the brightness and the alpha: 0 and 1 give the hue itself,
  // while brightness 0 gives black even with full whitening.
  EXPECT_TRUE(BrushPaint::shade(hue, 0, 1, 1).approximately(hue));
  EXPECT_TRUE(BrushPaint::shade(hue, 1, 0, 1).approximately({0, 0, 0, 1}));
  EXPECT_TRUE(BrushPaint::shade(hue, 0, 1, 0.5f).approximately(hue.withAlpha(0.5f)));
  // Dark and desaturated corner: channels never go below 0.
  const Color low = BrushPaint::shade(hue, 0, 0.2f, 1);
  // The hue's blue channel is already 0, so darkening by subtraction would push it negative
  // without a clamp. Only the range is checked here, not the exact shade.
  for (float c : {low.r, low.g, low.b}) {
    EXPECT_GE(c, 0);
    EXPECT_LE(c, 1);
  }
}

// Fixture for tests that work through the real menu scene. The accessors look the component up
// again on each call and dereference the result at once, so a test has to open the menu before
// using them.
class Painter : public MenuWorld {
 protected:
  BrushPaint& painter() { return *world.instance<BrushPaint>(); }
  engine::Renderer& body(int car) { return *world.instance<paint_shop::TexMatManager>()->bodyOf(car); }
  kits::widgets::ColourPicker& picker() {
    return *object("colourPicker").getComponent<kits::widgets::ColourPicker>();
  }
  // Goes in the way a player does, through the garage button. The click's result is not checked
  // here, and one frame runs so that the screen has updated before the test touches it.
  void openPaintScreen() {
    openMenu();
    click("garageBtn");
    world.runFrame();
  }
};

TEST_F(Painter, PaintModeColoursTheBodyAndStickerModeDoesNot) {
  openPaintScreen();
  picker().setColour(Color::blue);
  // The picker's colour reaches the body in the painter's frame update, not inside setColour, so a
  // frame has to run before the material is read.
  world.runFrame();
  EXPECT_EQ(body(0).material().color(), Color::blue);
  object("decalToggle").getComponent<engine::Toggle>()->setIsOn(true);
  // Checked with no frame in between: the toggle's change has to switch the mode at once.
  EXPECT_TRUE(painter().DecalPaint);
  picker().setColour(Color::green);
  world.runFrame();
  // Still blue although the picker is green: in sticker mode the picker's colour must not be
  // copied to the body.
  EXPECT_EQ(body(0).material().color(), Color::blue);
}

TEST_F(Painter, PaintAndStickersAreAChoiceOfOneOnTheirToggles) {
  openPaintScreen();
  auto* paint = object("paintToggle").getComponent<engine::Toggle>();
  auto* stickers = object("decalToggle").getComponent<engine::Toggle>();
  // Kept as a copy, not a reference, so that the last check can tell whether switching the toggles
  // swapped the button's picture.
  const engine::Sprite paintFace = paint->gameObject().getComponent<engine::Image>()->sprite;
  ASSERT_TRUE(click("decalToggle"));
  EXPECT_TRUE(stickers->isOn());
  EXPECT_FALSE(paint->isOn());
  EXPECT_TRUE(painter().DecalPaint);
  // Clicking the chosen one again keeps it chosen.
  ASSERT_TRUE(click("decalToggle"));
  EXPECT_TRUE(stickers->isOn());
  EXPECT_TRUE(painter().DecalPaint);
  // One click on Paint goes back to painting.
  ASSERT_TRUE(click("paintToggle"));
  EXPECT_TRUE(paint->isOn());
  EXPECT_FALSE(stickers->isOn());
  EXPECT_TRUE(painter().carPaint);
  EXPECT_FALSE(painter().DecalPaint);
  EXPECT_EQ(paint->gameObject().getComponent<engine::Image>()->sprite, paintFace);
}

TEST_F(Painter, TheColourLandsOnTheCarOnShowAndInItsRecordOnStart) {
  openPaintScreen();
  menu().SelectLevel(5);  // car 1
  world.runFrame();
  picker().setColour(Color{0.2f, 0.4f, 0.6f, 1});
  world.runFrame();
  EXPECT_TRUE(body(1).material().color().approximately({0.2f, 0.4f, 0.6f, 1}));
  // Car 0 was on show when the screen opened, so this catches paint going to the first car instead
  // of the current one.
  EXPECT_EQ(body(0).material().color(), Color::white);
  painter().StartGame();
  // The record uses career::Color, a different type from the engine's colour. The extra
  // parentheses are needed because the preprocessor would otherwise split the braced list at its
  // commas.
  EXPECT_EQ(menu().data.spec[1].carColor, (career::Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(menu().data.spec[0].carColor, (career::Color{1, 1, 1, 1}));
  // The preference counts cars from 1, so car index 1 is stored as 2.
  EXPECT_EQ(world.prefs().getInt("SELECTED_CAR_INDEX"), 2);
  world.runFrame();
  EXPECT_EQ(world.activeScene().name(), "LoadingCar");
}

TEST_F(Painter, TheFourthCarIsNotWrittenForTheMissionsGame) {
  openPaintScreen();
  // Seeded with a value the fourth car would not produce: index 3 counted from 1 would be 4, so a
  // write would show.
  world.prefs().setInt("SELECTED_CAR_INDEX", 2);
  // An int argument picks the overload that shows a car by its index from 0; a bool argument pages
  // one car forward or back.
  world.instance<paint_shop::TexMatManager>()->ChangeCar(3);
  painter().StartGame();
  EXPECT_EQ(world.prefs().getInt("SELECTED_CAR_INDEX"), 2);
}

TEST_F(Painter, ModesKeepOffTheMissionsLevel) {
  openPaintScreen();
  // An arbitrary level, set first so that the last check can show that SelectMode leaves it alone.
  world.prefs().setInt("LVL_NO", 7);
  for (int m : {1, 2, 3}) {
    painter().SelectMode(m);
    EXPECT_EQ(world.prefs().getInt("Mode"), m);
  }
  // 4 is outside the accepted modes, so the preference keeps the 3 written by the last turn of the
  // loop.
  painter().SelectMode(4);
  EXPECT_EQ(world.prefs().getInt("Mode"), 3);
  EXPECT_EQ(world.prefs().getInt("LVL_NO"), 7);
}

TEST_F(Painter, HueAndShadeFollowThePointerWhileHeld) {
  openPaintScreen();
  auto& input = world.input().scripted();
  const float screenH = static_cast<float>(world.app().screenHeight);
  // Pointer row v = P.height + y - screen height + 2 P.top; aim at the hue bar's 2Y/6 row.
  const GuiRect bar = painter().RightPickPalette;
  const float v = 2 * (bar.y + bar.height) / 6;
  // The formula above solved for y, where g is P.height and the painter's y is P.top. The same
  // conversion is used for the shade box below.
  const float pointerY = v - painter().g + screenH - 2 * painter().y;
  input.setPointer({bar.x + bar.width / 2, pointerY});
  // The button stays down until the release at the end, so the second pointer position is read as
  // part of the same hold.
  input.pressMouse(0);
  world.runFrame();
  EXPECT_TRUE(painter().SetupColor.approximately(Color::green, 1e-4f)) << painter().SetupColor.describe();
  // With the shade box at its start (RR 1, HH 1) every channel is HH: white.
  EXPECT_TRUE(painter().SetColor.approximately(Color::white, 1e-4f)) << painter().SetColor.describe();
  // Shade box: the right edge, halfway down.
  const GuiRect box = painter().posPalette;
  const float vBox = box.y + box.height / 2;
  input.setPointer({box.x + box.width, vBox - painter().g + screenH - 2 * painter().y});
  world.runFrame();
  // RR falls to 0 at the right edge, where no white is mixed in, and HH is 0.5 halfway down. The
  // green chosen before is therefore halved to {0, 0.5, 0}.
  EXPECT_NEAR(painter().RR, 0, 1e-4f);
  EXPECT_NEAR(painter().HH, 0.5f, 1e-4f);
  EXPECT_TRUE(painter().SetColor.approximately({0, 0.5f, 0, 1}, 1e-4f)) << painter().SetColor.describe();
  input.releaseMouse(0);
}

TEST_F(Painter, OpacityAppliesFromTheNextHeldFrame) {
  openPaintScreen();
  object("opacity").getComponent<engine::Slider>()->setValue(0.5f);
  world.runFrame();
  // The slider has moved but no button is held, so the colour keeps its old alpha of 1.
  EXPECT_EQ(painter().SetColor.a, 1);
  world.input().scripted().pressMouse(0);
  world.runFrame();
  EXPECT_FLOAT_EQ(painter().SetColor.a, 0.5f);
}

TEST_F(Painter, BrushSizeAndBadInputs) {
  openPaintScreen();
  auto& size = *object("brushSize").getComponent<engine::Slider>();
  size.setValue(5);
  world.runFrame();
  EXPECT_FLOAT_EQ(object("Brush").getComponent<engine::Projector>()->orthographicSize, 1.0f);
  // A size of 0 is not taken over: BrushSize keeps the 5 from the frame before.
  size.setValue(0);
  world.runFrame();
  EXPECT_FLOAT_EQ(painter().BrushSize, 5);
  // Numbers outside the sticker list, above or below, leave the choice at its initial 0.
  painter().SelectedSticker(99);
  painter().SelectedSticker(-1);
  EXPECT_EQ(painter().BrushInt, 0);
  painter().SelectedSticker(3);
  EXPECT_EQ(painter().BrushInt, 3);
  world.runFrame();
  // Stickers are chosen by index from 0 but named from 1, so index 3 shows Sticker4. The
  // projector's material changes in the frame update, hence the frame before this check.
  EXPECT_EQ(object("Brush").getComponent<engine::Projector>()->material->mainTexture().name, "Sticker4");
}

TEST_F(Painter, ClearShowsTheBaseTextureInWhite) {
  openPaintScreen();
  picker().setColour(Color::red);
  world.runFrame();
  painter().setEnabled(false);  // no longer following the picker
  painter().Clear();
  EXPECT_EQ(body(0).material().color(), Color::white);
  EXPECT_EQ(body(0).material().mainTexture(), painter().texture);
  painter().setEnabled(true);
  // With the painter following the picker again, a picker still on red would repaint the body in
  // this frame. Clear therefore has to reset the picker as well as the material.
  world.runFrame();
  EXPECT_EQ(body(0).material().color(), Color::white) << "the picker went white with it";
}

// The picker starts from the colour of the car whose look is applied: opening the paint screen
// changes no car's colour, and a colour picked for one car stays on it and never lands on the
// next car whose paint screen opens.
TEST_F(Painter, ACarKeepsItsColourUntilThePlayerPaintsIt) {
  const Color red{0.9f, 0.1f, 0.1f, 1}, green{0.1f, 0.8f, 0.2f, 1}, blue{0.1f, 0.2f, 0.9f, 1};
  // Only the menu is opened here, because the records must hold their colours before the paint
  // screen starts its picker from them.
  openMenu();
  menu().data.spec[1].carColor = {red.r, red.g, red.b, red.a};
  menu().data.spec[2].carColor = {green.r, green.g, green.b, green.a};
  menu().SelectLevel(5);  // car 1
  click("garageBtn");
  // Several frames, so that a picker that starts on the right colour but drifts, or a late copy to
  // the body, would also show.
  world.runFrames(3);
  EXPECT_TRUE(picker().CurrentColor().approximately(red)) << picker().CurrentColor().describe();
  EXPECT_TRUE(body(1).material().color().approximately(red)) << body(1).material().color().describe();

  picker().setColour(blue);
  world.runFrame();
  world.input().scripted().pressBack();  // the paint screen keeps the paint as it closes
  world.runFrame();
  ASSERT_FALSE(shown("MofifyCar"));
  EXPECT_TRUE(menu().data.spec[1].carColor == (career::Color{blue.r, blue.g, blue.b, blue.a}));

  menu().SelectLevel(9);  // car 2
  click("garageBtn");
  world.runFrames(3);
  // The picker was last left on blue. If it were not started again from car 2's record, this body
  // would turn blue.
  EXPECT_TRUE(body(2).material().color().approximately(green)) << body(2).material().color().describe();
  EXPECT_TRUE(body(1).material().color().approximately(blue));
  painter().StartGame();
  EXPECT_TRUE(menu().data.spec[2].carColor == (career::Color{green.r, green.g, green.b, green.a}));
  EXPECT_TRUE(menu().data.spec[1].carColor == (career::Color{blue.r, blue.g, blue.b, blue.a}));
}

// Leaving for the race stores the selected car's own colour, even while another car is on show.
TEST_F(Painter, StartStoresTheSelectedCarsOwnColour) {
  openPaintScreen();
  // Not owned, so paging to car 1 shows it without selecting it. That separates the car on show
  // from selectedCar, which stays 0.
  menu().data.spec[1].purchase = false;
  ASSERT_EQ(menu().data.selectedCar, 0);
  picker().setColour(Color::blue);
  world.runFrame();
  world.instance<paint_shop::TexMatManager>()->ChangeCar(true);  // car 1, not owned: looked at only
  world.runFrame();
  ASSERT_EQ(menu().data.selectedCar, 0);
  painter().StartGame();
  EXPECT_TRUE(menu().data.spec[0].carColor == (career::Color{0, 0, 1, 1}));
}

TEST_F(Painter, ClearBeforeTheCarIsKnownDoesNothing) {
  // A bare world with no menu scene and no cars, so nothing ever gives the painter a body. The
  // world owns the component; p only points at it.
  engine::World w;
  BrushPaint* p = nullptr;
  w.build([&] { p = &w.createObject("Painter").addComponent<BrushPaint>(); });
  EXPECT_EQ(p->body(), nullptr);
  p->Clear();  // no crash, nothing to clear
}

TEST_F(Painter, TheBrushHidesFiveSecondsAfterTheLastPress) {
  openPaintScreen();
  auto& input = world.input().scripted();
  EXPECT_FALSE(activeSelf("Brush"));
  input.pressMouse(0);
  world.runFrame();
  EXPECT_TRUE(activeSelf("Brush"));
  input.releaseMouse(0);
  world.runFrame();
  world.runSeconds(4);
  input.pressMouse(0);  // within the 5 seconds: stays
  world.runFrame();
  input.releaseMouse(0);
  world.runFrame();
  // 4.5 seconds after the second press but more than 8 after the first. The brush is still visible
  // only if the second press restarted the countdown; one more second takes it past 5.
  world.runSeconds(4.5f);
  EXPECT_TRUE(activeSelf("Brush"));
  world.runSeconds(1);
  EXPECT_FALSE(activeSelf("Brush"));
}

TEST_F(Painter, TheBoxIsDrawnEachFrame) {
  openPaintScreen();
  world.runFrame();
  const auto& frame = world.system<engine::ImmediateGui>().frame();
  ASSERT_FALSE(frame.empty());
  bool box = false;
  // Other commands share the frame, so the whole list is searched for a box with exactly the
  // painter's rectangle.
  for (const auto& c : frame) box |= c.kind == engine::GuiCommandKind::Box && c.rect == BrushPaint::kBox;
  EXPECT_TRUE(box);
  // The skin change has to be the last command of the frame, after the drawing.
  EXPECT_EQ(frame.back().kind, engine::GuiCommandKind::SetSkin);
  EXPECT_EQ(frame.back().style, "PaintSkin");
}

TEST_F(Painter, StickerListHasOneItemPerPicture) {
  openPaintScreen();
  auto& decals = *world.instance<paint_shop::DecalManage>();
  // Items and pictures run in parallel: the item at index 4 carries number 4 and shows Sticker5,
  // as the names count from 1.
  ASSERT_EQ(decals.items.size(), decals.decals.size());
  auto* item = decals.items[4]->getComponent<paint_shop::DecalData>();
  EXPECT_EQ(item->DecalNumber, 4);
  EXPECT_EQ(decals.items[4]->getComponent<engine::Image>()->sprite.name, "Sticker5");
  world.ui().click(*decals.items[4]);
  EXPECT_EQ(painter().BrushInt, 4);
  decals.Last();
  // Last empties the list at once; a frame passes before the world is searched for leftover item
  // objects.
  world.runFrame();
  EXPECT_TRUE(decals.items.empty());
  EXPECT_EQ(world.find("DecalItem"), nullptr);
}

TEST(FramePicture, DecodesOnlyPngPictures) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  // The explicit length keeps the zero bytes. Built from the literal alone, the string would end
  // at the first of them.
  png += std::string("\0\0\0\x0dIHDR", 8);
  png += std::string("\0\0\x01\x00\0\0\0\x80", 8);  // 256 x 128
  png += std::string("\x08\x06\0\0\0", 5);
  png += std::string(4, '\0');
  const auto texture = paint_shop::GetAssetBundle::decodePng(png, "frame");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, 256);
  EXPECT_EQ(texture->height, 128);
  EXPECT_FALSE(paint_shop::GetAssetBundle::decodePng("#!/bin/sh\necho hi\n", "frame"));
  // Twenty bytes end right after the width, before the height, so the size cannot be read and no
  // texture may come back.
  EXPECT_FALSE(paint_shop::GetAssetBundle::decodePng(png.substr(0, 20), "frame"));
  std::string zeroWide = png;
  // The width takes bytes 16 to 19, after the 8-byte signature and the 8 bytes of chunk length and
  // type. A picture with no width is refused.
  zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
  EXPECT_FALSE(paint_shop::GetAssetBundle::decodePng(zeroWide, "frame"));
}

TEST_F(Painter, AMissingFramePictureIsLogged) {
  openMenu();
  EXPECT_TRUE(logged("Asset Bundle Is Null"));
}

TEST_F(Painter, AFramePictureInTheDataDirectoryIsShown) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += std::string("\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20\x08\x02\0\0\0\0\0\0\0", 25);
  // Written before the menu opens, because the picture is looked for while the menu scene starts.
  ASSERT_TRUE(world.files().writeText("clipart677931.png", png));
  openMenu();
  EXPECT_FALSE(logged("Asset Bundle Is Null"));
  const auto& sprite = object("frame").getComponent<engine::Image>()->sprite;
  // The texture is named after the file without its extension.
  EXPECT_EQ(sprite.texture.name, "clipart677931");
  EXPECT_EQ(sprite.texture.width, 64);
  EXPECT_EQ(sprite.pixelsPerUnit, 100);
}

}  // namespace
}  // namespace career::testing
