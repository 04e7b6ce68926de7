// The car picker and the texture shop in the career menu scene.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "kits/widgets/tween.hpp"
#include "paint_shop/brush_paint.hpp"
#include "paint_shop/tex_mat_manager.hpp"
#include "paint_shop/texture_manager.hpp"
#include "tests/career/menu_world.hpp"

namespace career::testing {
namespace {

using paint_shop::BrushPaint;
using paint_shop::TexMatManager;
using paint_shop::TextureManager;

// Fixture for the car picker and the texture shop, which share the car on show: the picker changes
// it and the shop puts textures on its body. Car and texture numbers passed to them count from 0,
// while object and texture names count from 1.
class TextureShop : public MenuWorld {
 protected:
  TexMatManager& picker() { return *world.instance<TexMatManager>(); }
  TextureManager& shop() { return *world.instance<TextureManager>(); }
  engine::Renderer& body(int car) { return *picker().bodyOf(car); }
};

TEST_F(TextureShop, PagingStaysWithinTheFourCars) {
  openMenu();
  EXPECT_EQ(picker().counter, 0);
  // Paging back from the first car does nothing; it does not wrap round to the last.
  picker().ChangeCar(false);
  EXPECT_EQ(picker().counter, 0);
  EXPECT_FALSE(activeSelf("back"));
  // Two steps more than needed: the counter goes 1, 2, 3 and then stays at 3.
  for (int i = 0; i < 5; ++i) picker().ChangeCar(true);
  EXPECT_EQ(picker().counter, 3);
  EXPECT_FALSE(activeSelf("next"));
  EXPECT_TRUE(activeSelf("back"));
  EXPECT_TRUE(activeSelf("Car4"));
  EXPECT_FALSE(activeSelf("Car1"));
  EXPECT_EQ(text("numberOfCar"), "Car 4 of 4");
  EXPECT_EQ(menu().carName, "MONSTER CAMPER VAN");
  EXPECT_EQ(menu().data.selectedCar, 3);
}

TEST_F(TextureShop, PagingRestartsTheCarTween) {
  openMenu();
  picker().ChangeCar(true);
  // Exactly one restart for one page turn, so a tween started twice would fail too.
  EXPECT_EQ(object("Car2").getComponent<kits::widgets::Tween>()->restarts(), 1);
}

TEST_F(TextureShop, AnUnpurchasedCarCanBeLookedAtButNotSelected) {
  openMenu();
  menu().data.spec[2].purchase = false;
  menu().data.spec[2].carColor = {0, 1, 0, 1};
  picker().ChangeCar(true);
  picker().ChangeCar(true);
  EXPECT_EQ(picker().counter, 2);
  EXPECT_FALSE(activeSelf("carSelectBack"));
  // Paging passed through car 1, which is owned and became the selection. Car 2 is only shown, so
  // the selection stays behind at 1.
  EXPECT_EQ(menu().data.selectedCar, 1);
  // The body takes the colour from the car's record even though the car is not owned.
  EXPECT_EQ(body(2).material().color(), engine::Color::green);
}

TEST_F(TextureShop, ShowingACarByNumberBindsItsBodyToThePainter) {
  openMenu();
  picker().ChangeCar(2);
  EXPECT_EQ(picker().renderer.get(), &body(2));
  // The picker and the painter must hold the same renderer, or paint and textures would go to
  // different cars.
  EXPECT_EQ(world.instance<BrushPaint>()->body(), &body(2));
  shop().TextureNumber(3);
  EXPECT_EQ(body(2).material().mainTexture().name, "Car3Texture4");
  EXPECT_EQ(body(0).material().mainTexture().name, "Car1Texture1");
  EXPECT_EQ(menu().data.spec[2].selectedTex, 3);
  EXPECT_EQ(menu().data.spec[0].selectedTex, 0);
  // There is no car 7, so the call is ignored and car 2 stays on show.
  picker().ChangeCar(7);
  EXPECT_EQ(picker().counter, 2);
}

TEST_F(TextureShop, PreviewingATextureForSaleKeepsTheOwnedOneInTheRecord) {
  openMenu();
  // The record's fields count from 1, so tex3 is the texture shown by TextureNumber(2), with lock3
  // and glow3 beside it.
  menu().data.spec[0].tex3 = false;
  menu().data.spec[0].tex3Price = 1200;
  shop().TextureNumber(2);
  EXPECT_EQ(body(0).material().mainTexture().name, "Car1Texture3");
  EXPECT_TRUE(activeSelf("textBuy"));
  EXPECT_EQ(text("texPrice"), "1200");
  EXPECT_TRUE(activeSelf("lock3"));
  EXPECT_FALSE(activeSelf("playBtDecal"));
  // The preview changes the body and the glow but not the record, which holds only an owned
  // texture.
  EXPECT_EQ(menu().data.spec[0].selectedTex, 0);
  EXPECT_TRUE(activeSelf("glow3"));
  EXPECT_FALSE(activeSelf("glow1"));
}

TEST_F(TextureShop, BuyingWithExactlyThePriceLeavesNothingAndUnlocksIt) {
  openMenu();
  menu().data.spec[0].tex3 = false;
  menu().data.spec[0].tex3Price = 1200;
  setCoins(1200);
  // The preview has to come first: it decides which texture and price the purchase question is
  // about.
  shop().TextureNumber(2);
  menu().PopUpManage(5);
  EXPECT_EQ(text("popupText"), "Are you sure you want to buy this Item for 1200");
  menu().SuccessResponse();
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(menu().data.spec[0].tex3);
  EXPECT_EQ(menu().data.spec[0].selectedTex, 2);
  EXPECT_FALSE(activeSelf("textBuy"));
  EXPECT_FALSE(activeSelf("lock3"));
  EXPECT_TRUE(activeSelf("playBtDecal"));
  // The purchase is finished by the first answer. A second one must not charge again or take the
  // balance below 0.
  menu().SuccessResponse();  // nothing left to buy
  EXPECT_EQ(coins(), 0);
}

TEST_F(TextureShop, TooFewCoinsForATexture) {
  openMenu();
  menu().data.spec[0].tex2 = false;
  menu().data.spec[0].tex2Price = 1200;
  // One coin short of the price, the closest case that must be refused; having exactly the price
  // is enough.
  setCoins(1199);
  shop().TextureNumber(1);
  menu().PopUpManage(5);
  menu().SuccessResponse();
  EXPECT_TRUE(logged("No Enough Coins"));
  EXPECT_TRUE(activeSelf("noEnoughCoins"));
  // The touchpad is hidden while the notice is up, and the refused purchase leaves both the coins
  // and the lock as they were.
  EXPECT_FALSE(activeSelf("touchpad"));
  EXPECT_FALSE(menu().data.spec[0].tex2);
  EXPECT_EQ(coins(), 1199);
}

TEST_F(TextureShop, LocksFollowTheActiveCar) {
  openMenu();
  menu().data.spec[1].tex1 = false;
  menu().data.spec[1].tex4 = false;
  // The records changed after the menu opened, so the locks are right only if showing a car reads
  // its record again.
  picker().ChangeCar(true);
  EXPECT_TRUE(activeSelf("lock1"));
  EXPECT_FALSE(activeSelf("lock2"));
  EXPECT_FALSE(activeSelf("lock3"));
  EXPECT_TRUE(activeSelf("lock4"));
}

TEST_F(TextureShop, TheSelectedLevelsFiguresShowOnTheDetailPanel) {
  openMenu();
  menu().SelectLevel(2);
  // The whole text is compared, markup included, so a change of unit, size or spacing breaks this
  // test as well as a wrong figure.
  EXPECT_EQ(text("detailTop"), "160 <size=30><b>km/h</b></size>");
  EXPECT_EQ(text("detailHandling"), "3.5 <size=30><b> gs</b></size>");
  EXPECT_EQ(text("detailNitro"), "5 <size=30><b> sec</b></size>");
}

TEST_F(TextureShop, EachFigureOfTheDetailPanelHasItsCaption) {
  openMenu();
  EXPECT_EQ(text("detailTopCaption"), "Top speed");
  EXPECT_EQ(text("detailHandlingCaption"), "Handling");
  EXPECT_EQ(text("detailNitroCaption"), "Nitro");
}

TEST_F(TextureShop, TheNewLevelNoticeShowsOnce) {
  world.prefs().setInt("ShowNewLevel", 1);
  openMenu();
  EXPECT_TRUE(activeSelf("newLevelUnlockPref"));
  // Showing the notice overwrites the 1 with 100, and that is what keeps the second opening of the
  // menu from showing it again.
  EXPECT_EQ(world.prefs().getInt("ShowNewLevel"), 100);
  openMenu();
  EXPECT_FALSE(activeSelf("newLevelUnlockPref"));
  EXPECT_EQ(text("levelText"), "LEVEL-1");
}

TEST_F(TextureShop, CheckForBuyButtonReshowsTheSavedTexture) {
  openMenu();
  menu().data.spec[0].selectedTex = 2;
  menu().data.spec[0].tex4 = false;
  // Previews a texture for sale, so that the next call has a buy button to remove and a glow to
  // move back to the saved texture.
  shop().TextureNumber(3);
  shop().checkForBuyButton();
  EXPECT_EQ(shop().selectedTex, 2);
  EXPECT_TRUE(activeSelf("glow3"));
  EXPECT_FALSE(activeSelf("glow4"));
  EXPECT_TRUE(activeSelf("lock4"));
  EXPECT_FALSE(activeSelf("textBuy"));
}

// Leaving the paint screen ends a texture preview, by the back key as by its back button: the
// buy button goes and the car shows its own texture again.
TEST_F(TextureShop, LeavingThePaintScreenEndsATexturePreview) {
  // Both ways out run in the same world, so each turn opens the menu again and sets the record
  // fields it depends on.
  for (const bool backKey : {true, false}) {
    SCOPED_TRACE(backKey ? "back key" : "back button");
    openMenu();
    menu().data.spec[0].tex1 = true;
    menu().data.spec[0].tex3 = false;
    menu().data.spec[0].selectedTex = 0;
    click("garageBtn");
    world.runFrame();
    // The name is copied before the preview replaces the body's texture.
    const std::string own = picker().texturesOf(0)[0].name;
    shop().TextureNumber(2);  // for sale
    ASSERT_TRUE(activeSelf("textBuy"));
    ASSERT_NE(body(0).material().mainTexture().name, own);
    if (backKey) {
      world.input().scripted().pressBack();
      world.runFrame();
    } else {
      ASSERT_TRUE(click("modifyBack"));
      world.runFrame();
    }
    EXPECT_FALSE(shown("MofifyCar"));
    EXPECT_FALSE(activeSelf("textBuy"));
    EXPECT_EQ(body(0).material().mainTexture().name, own);
    // The painter's Clear puts this texture on the body, so a leftover preview here would come
    // back the next time the paint is cleared.
    EXPECT_EQ(world.instance<BrushPaint>()->texture.name, own) << "the painter's base texture too";
    EXPECT_EQ(menu().data.spec[0].selectedTex, 0);
  }
}

}  // namespace
}  // namespace career::testing

namespace career::testing {
namespace {

TEST_F(TextureShop, DraggingTurnsTheDisplayCarAboutTheVerticalAxis) {
  openMenu();
  engine::GameObject& car = object("Car1");
  auto& input = world.input().scripted();
  input.setPointer({100, 100});
  // This frame settles the pointer at its start, so the jump to 100, 100 is not counted as part of
  // the drag.
  world.runFrame();
  input.pressMouse(0);
  // The car turns only while it has received a pointer down of its own, so the mouse button alone
  // is not enough.
  world.ui().pointerDown(car);
  input.setPointer({150, 100});  // 50 pixels right: "Mouse X" 5, 1 degree
  world.runFrame();
  EXPECT_NEAR(car.transform().eulerAngles().y, 1.0f, 1e-3f);
  world.ui().pointerUp(car);
  // The mouse button is still held, yet these 100 pixels, worth 2 more degrees, must not turn the
  // car once it has had its pointer up.
  input.setPointer({250, 100});
  world.runFrame();
  EXPECT_NEAR(car.transform().eulerAngles().y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace career::testing
