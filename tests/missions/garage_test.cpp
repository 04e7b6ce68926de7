// The garage: first-run values, every purchase with enough and too few coins, choices, browsing,
// and the small components that show the stored choices.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "menu_world.hpp"
#include "missions/garage/car_upgrade.hpp"
#include "missions/garage/color_bt_scale.hpp"
#include "missions/garage/garage_state.hpp"
#include "missions/garage/selected_parter.hpp"
#include "missions/garage/texture_change.hpp"
#include "missions/garage/texture_change_wheel_drive.hpp"

namespace {

using missions::CAR_UPGRADE;
using missions_test::MenuWorld;

// Each test gets a new menu world and starts on the title screen with first-run values. The button
// methods are called directly on the garage, so most tests need not navigate to it first.
class Garage : public ::testing::Test {
 protected:
  void SetUp() override { m.openMenu(); }
  CAR_UPGRADE& g() { return m.garage(); }
  int pref(const std::string& key) { return m.prefs().getInt(key); }
  // Writes the balance straight to the preferences, so a price can be tried at exactly enough and
  // at one coin short.
  void setGold(int coins) { m.prefs().setInt("CURRENT_GOLD", coins); }
  bool notEnoughShown() { return m.activeSelf("NotEnough_Obj"); }
  // A refused purchase leaves its dialog open. Closing it between steps matters, since a later
  // notEnoughShown() would otherwise report the earlier refusal.
  void closeDialogs() {
    m.menu().BT_NotEnough_Close();
    m.menu().BT_Buy_Dialog_Close();
    m.menu().BT_CAR_Buy_Dialog_Close();
  }
  // Walks with the arrow buttons, as a player would, so the stored selection follows. The car
  // number must not be above 3: Next stops at the last car, and the first loop would never end.
  // The last frame refreshes the price and the buttons for the new car.
  void showCar(int n) {
    while (g().carIndex() < n) g().BT_CAR_Next();
    while (g().carIndex() > n) g().BT_CAR_Prev();
    m.world.runFrame();
  }
  MenuWorld m;
};

TEST_F(Garage, FirstRunValues) {
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(pref("CAR_" + std::to_string(n) + "_BUY"), n == 1 ? 1 : 0);
    EXPECT_EQ(pref("CAR_" + std::to_string(n) + "_COLOR"), 1);
    for (int c = 1; c <= 6; ++c)
      EXPECT_EQ(pref("CAR_" + std::to_string(n) + "_COLOR_TEXTURE_" + std::to_string(c)), c == 1 ? 1 : 0);
    // Asks for the key and not its value, because a missing entry and a stored 0 would otherwise
    // look alike. No rim or sticker is written on the first run.
    EXPECT_FALSE(m.prefs().hasKey("CAR_" + std::to_string(n) + "_WHEEL_TEXTURE_1"));
    EXPECT_FALSE(m.prefs().hasKey("CAR_" + std::to_string(n) + "_STICKER"));
  }
  EXPECT_EQ(pref("SELECTED_CAR_INDEX"), 1);
  EXPECT_EQ(pref("SELECTED_PARTNER_INDEX"), 1);
  EXPECT_EQ(pref("CAR_COLOR"), 1);
  EXPECT_EQ(pref("CONTROL_NO"), 3);
  // The value 100 marks the first-run values as written. GarageStart sets the same mark by hand to
  // keep its own values from being replaced.
  EXPECT_EQ(pref("FIRST_TIME_VALUES_1"), 100);
  // Control schemes count from 1 and the pictures from 0, so scheme 3 shows element 2.
  EXPECT_EQ(g().Control_BT->sprite, g().Control_IMG[2]);
  // The tuning ranges, each value at its minimum.
  EXPECT_EQ(pref("CAR_1_ENGINE_MIN"), 1500);
  EXPECT_EQ(pref("CAR_1_ENGINE_MAX"), 3000);
  EXPECT_EQ(pref("CAR_1_SPEED_MIN"), 120);
  EXPECT_EQ(pref("CAR_1_SPEED_MAX"), 220);
  EXPECT_EQ(pref("CAR_2_BRAKE_MAX"), 3000);
  EXPECT_EQ(pref("CAR_1_ENGINE"), 1500);
  EXPECT_EQ(pref("CAR_1_SPEED"), 120);
  // The colour price labels.
  EXPECT_EQ(g().Color_BUY_TXT_Value[0]->text, "200");
  EXPECT_EQ(g().Color_BUY_TXT_Value[4]->text, "600");
}

// A drive type takes two presses, one to buy and one to choose. The stored type is 1 for AWD, 2
// for FWD and 3 for RWD, and the purchase is kept under a separate key for the car.
TEST_F(Garage, DriveTypesWithExactlyEnoughAndTooFewCoins) {
  setGold(1450);
  g().BT_DRIVE_AWD();
  EXPECT_EQ(m.gold(), 0);
  EXPECT_EQ(pref("CAR_1_AWD_BUY"), 1);
  EXPECT_FALSE(m.prefs().hasKey("CAR_1_WHEEL_TYPE"));  // bought, not chosen yet
  EXPECT_EQ(m.heard("BT_Buy_Sound"), 1);
  g().BT_DRIVE_AWD();
  EXPECT_EQ(pref("CAR_1_WHEEL_TYPE"), 1);
  EXPECT_EQ(m.gold(), 0);

  // Chosen on the first press with no coins left, since this type has no purchase step.
  g().BT_DRIVE_FWD();  // free
  EXPECT_EQ(pref("CAR_1_WHEEL_TYPE"), 2);

  setGold(749);
  g().BT_DRIVE_RWD();
  EXPECT_TRUE(notEnoughShown());
  EXPECT_EQ(m.gold(), 749);
  EXPECT_EQ(pref("CAR_1_RWD_BUY"), 0);
  closeDialogs();
  setGold(750);
  // The first press spends the 750 coins and the second chooses the type. With the balance then at
  // 0, the second press must not be taken for another purchase, which the closed dialog confirms
  // below.
  g().BT_DRIVE_RWD();
  g().BT_DRIVE_RWD();
  EXPECT_EQ(m.gold(), 0);
  EXPECT_EQ(pref("CAR_1_WHEEL_TYPE"), 3);
  EXPECT_FALSE(notEnoughShown());
}

TEST_F(Garage, AssistsBuyThenToggle) {
  // ABS has no price: it starts off, and its presses go straight to switching it on and off.
  g().BT_SS_ABS();
  EXPECT_EQ(pref("CAR_1_ABS"), 1);
  g().BT_SS_ABS();
  EXPECT_EQ(pref("CAR_1_ABS"), 0);

  // The two paid assists follow the same steps, so the button is held as a member pointer and
  // pressed through the garage. The ownership key is the assist's key with "_BUY" added.
  struct Assist {
    void (CAR_UPGRADE::*press)();
    const char* key;
    int price;
  };
  for (const Assist& a : {Assist{&CAR_UPGRADE::BT_SS_TCS, "CAR_1_TCS", 1150},
                          Assist{&CAR_UPGRADE::BT_SS_ESP, "CAR_1_ESP", 1850}}) {
    const std::string owned = std::string(a.key) + "_BUY";
    // One coin short must change nothing. The exact price then shows that the comparison allows
    // equality.
    setGold(a.price - 1);
    (g().*a.press)();
    EXPECT_TRUE(notEnoughShown()) << a.key;
    EXPECT_EQ(pref(owned), 0) << a.key;
    closeDialogs();
    setGold(a.price);
    (g().*a.press)();
    EXPECT_EQ(m.gold(), 0) << a.key;
    EXPECT_EQ(pref(owned), 1) << a.key;
    EXPECT_EQ(pref(a.key), 0) << a.key;  // bought, still off
    (g().*a.press)();
    EXPECT_EQ(pref(a.key), 1) << a.key;
    (g().*a.press)();
    EXPECT_EQ(pref(a.key), 0) << a.key;
  }
}

// The garage's car model is drawn with the garage only: the title and the level select show no
// car behind their buttons.
TEST_F(Garage, TheCarModelShowsInTheGarageOnly) {
  // Runs a frame before looking, because the model follows the screen change in an update and not
  // inside the button call.
  const auto carShown = [&] {
    m.world.runFrame();
    return m.active("Car_1");
  };
  EXPECT_FALSE(carShown()) << "title";
  m.menu().BT_Play_Click();
  EXPECT_TRUE(carShown()) << "garage";
  m.menu().BT_CarSelect_NEXT();
  EXPECT_FALSE(carShown()) << "levels";
  // Despite its name, this button leads from the level select back to the garage.
  m.menu().BT_PartnerSelect_Back();
  EXPECT_TRUE(carShown()) << "garage again";
  m.menu().BT_CarSelect_Back();
  EXPECT_FALSE(carShown()) << "title again";
}

// Each item button says what it costs for the car shown, and once owned whether it is on: the
// player sees the price before pressing and the state after.
TEST_F(Garage, ItemButtonsShowThePriceThenWhetherTheItemIsOn) {
  // Runs a frame so that the caption is rewritten from the stored state, then reads the text on
  // the button's first child. The button must have that child, as nothing here checks for it.
  const auto caption = [&](const std::string& button) {
    m.world.runFrame();
    return m.object(button).transform().child(0)->gameObject().getComponent<engine::Text>()->text;
  };
  EXPECT_EQ(caption("BT_NITRO_BUY"), "Nitro 1000");
  EXPECT_EQ(caption("BT_SS_TCS"), "TCS 1150");
  EXPECT_EQ(caption("BT_DRIVE_AWD"), "AWD 1450");
  EXPECT_EQ(caption("BT_SS_ABS"), "ABS off");
  EXPECT_EQ(caption("Rim_2"), "Rim 2: 400");
  EXPECT_EQ(caption("Sticker_1"), "Sticker 1: 250");

  // Enough for the whole test: 1150 for TCS, 1450 for AWD, 1000 for nitro and 400 for the rim make
  // 4000, so no caption here depends on a refusal.
  setGold(10000);
  g().BT_SS_ABS();
  EXPECT_EQ(caption("BT_SS_ABS"), "ABS on");
  g().BT_SS_TCS();
  EXPECT_EQ(caption("BT_SS_TCS"), "TCS off");
  g().BT_SS_TCS();
  EXPECT_EQ(caption("BT_SS_TCS"), "TCS on");
  g().BT_DRIVE_AWD();
  EXPECT_EQ(caption("BT_DRIVE_AWD"), "AWD off");
  g().BT_DRIVE_AWD();
  EXPECT_EQ(caption("BT_DRIVE_AWD"), "AWD on");
  // One drive type is on at a time, so choosing AWD leaves FWD showing "off" instead of a price.
  EXPECT_EQ(caption("BT_DRIVE_FWD"), "FWD off");
  g().BT_NITRO_BUY();
  EXPECT_EQ(caption("BT_NITRO_BUY"), "Nitro owned");
  // A rim is bought through the confirmation, which also puts it on. That is why its caption goes
  // straight to "on", while TCS and AWD read "off" after the purchase.
  g().BT_Modify_Open();
  g().Modify_BT_2();
  g().BT_WheelRim_Buy_Select(2);
  g().BT_Modify_BUY_YES();
  EXPECT_EQ(caption("Rim_2"), "Rim 2 on");
  EXPECT_EQ(caption("Rim_3"), "Rim 3: 500");

  // Another car has its own items; car 3 has no nitro.
  g().BT_Modify_Close();
  showCar(3);
  // Car 1 owns TCS by now, yet car 3 shows the price again, because ownership is stored for each
  // car separately.
  EXPECT_EQ(caption("BT_SS_TCS"), "TCS 1150");
  EXPECT_EQ(caption("BT_NITRO_BUY"), "No nitro");
}

TEST_F(Garage, NitroForCarsOneAndTwoOnly) {
  setGold(999);
  g().BT_NITRO_BUY();
  EXPECT_TRUE(notEnoughShown());
  EXPECT_EQ(m.heard("BT_Sound"), 0);  // no click
  closeDialogs();
  // Twice the price, so 1000 coins remain after the purchase. The dialog on the next press
  // therefore comes from the nitro being owned and not from a lack of coins.
  setGold(2000);
  g().BT_NITRO_BUY();
  EXPECT_EQ(pref("CAR_1_NITRO_BUY"), 1);
  EXPECT_EQ(m.gold(), 1000);
  g().BT_NITRO_BUY();  // owned: the not-enough dialog answers
  EXPECT_TRUE(notEnoughShown());
  EXPECT_EQ(m.gold(), 1000);
  closeDialogs();
  showCar(3);
  // On car 3 the press is ignored altogether: no dialog, no payment and no stored key.
  g().BT_NITRO_BUY();
  EXPECT_FALSE(notEnoughShown());
  EXPECT_EQ(m.gold(), 1000);
  EXPECT_FALSE(m.prefs().hasKey("CAR_3_NITRO_BUY"));
}

// Browsing to a car selects it even when it is not owned, but the way on to the next screen stays
// shut until it is paid for.
TEST_F(Garage, BuyingCars) {
  showCar(2);
  EXPECT_EQ(pref("SELECTED_CAR_INDEX"), 2);
  EXPECT_TRUE(m.active("CarBuy_Obj") || m.activeSelf("CarBuy_Obj"));
  EXPECT_EQ(g().CarPrice_TXT->text, "3500");
  EXPECT_FALSE(m.activeSelf("BT_NEXT"));
  EXPECT_FALSE(g().NEXT_Arrow->enabled());
  setGold(3499);
  g().BT_BUYCAR_Confirm_Check();
  EXPECT_TRUE(notEnoughShown());
  // Goes past the confirmation and calls the purchase itself. It checks the balance again, so 3499
  // coins do not buy a car at 3500.
  g().BT_BUYCAR();
  EXPECT_EQ(pref("CAR_2_BUY"), 0);
  EXPECT_EQ(m.gold(), 3499);
  closeDialogs();
  setGold(3500);
  g().BT_BUYCAR_Confirm_Check();
  EXPECT_TRUE(m.activeSelf("Car_Buy_Conform"));
  // Clicks the button in the scene instead of calling the method, so that the closing of the
  // dialog wired to it is tested along with the payment.
  EXPECT_TRUE(m.click("BT_BUYCAR"));  // pays and closes the dialog
  EXPECT_EQ(m.gold(), 0);
  EXPECT_EQ(pref("CAR_2_BUY"), 1);
  EXPECT_FALSE(m.activeSelf("Car_Buy_Conform"));
  // The price panel, the next button and the arrow follow the ownership in the next frame, not in
  // the purchase call.
  m.world.runFrame();
  EXPECT_FALSE(m.activeSelf("CarBuy_Obj"));
  EXPECT_TRUE(m.activeSelf("BT_NEXT"));
  EXPECT_TRUE(g().NEXT_Arrow->enabled());
  // Owned: the not-enough dialog answers a second purchase.
  setGold(9000);
  g().BT_BUYCAR();
  EXPECT_EQ(m.gold(), 9000);
  EXPECT_TRUE(notEnoughShown());

  showCar(3);
  EXPECT_EQ(g().CarPrice_TXT->text, "5000");
  EXPECT_EQ(g().Car_Price, 5000);
  EXPECT_TRUE(m.activeSelf("Car_3"));
  EXPECT_FALSE(m.activeSelf("Car_2"));
  g().BT_CAR_Next();  // no wrap
  EXPECT_EQ(g().carIndex(), 3);
}

// The balance is compared with the full price, but only its whole part is taken. At 24.9 a balance
// of 24 is refused, while 25 passes, pays 24 and leaves 1.
TEST_F(Garage, UpgradeStepsChargeTheWholeCoinPartAndStopAtTen) {
  g().Engine_Val = 24.9f;
  setGold(24);
  g().BT_Upgrade_Engine();
  EXPECT_TRUE(notEnoughShown());
  EXPECT_EQ(m.gold(), 24);
  closeDialogs();
  setGold(25);
  g().BT_Upgrade_Engine();
  EXPECT_EQ(m.gold(), 1);
  // One step adds (3000 - 1500) / 10 = 150 to the minimum of 1500.
  EXPECT_EQ(pref("CAR_1_ENGINE"), 1650);  // a tenth of 1500..3000
  EXPECT_FLOAT_EQ(m.prefs().getFloat("CAR_1_ENGINE_SLOT"), 1);

  setGold(100000);
  // Twelve presses, of which ten count: 120 + 10 * 10 = 220 and 10 * 400 = 4000 coins. The last
  // two are neither charged nor answered with the not-enough dialog.
  for (int i = 0; i < 12; ++i) g().BT_Upgrade_Speed();
  EXPECT_FLOAT_EQ(m.prefs().getFloat("CAR_1_SPEED_SLOT"), 10);
  EXPECT_EQ(pref("CAR_1_SPEED"), 220);
  EXPECT_EQ(m.gold(), 100000 - 10 * 400);
  EXPECT_FALSE(notEnoughShown());
}

TEST_F(Garage, EachUpgradePressSaysWhatItDidWithTheCoins) {
  // Falls back to a fixed text when the label is not there, so the test reports a failed
  // comparison instead of stopping on a null reference.
  const auto said = [&] { return g().Upgrade_TXT ? g().Upgrade_TXT->text : std::string("(no label)"); };
  setGold(100);
  g().BT_Upgrade_Engine();
  EXPECT_EQ(said(), "Engine costs 500 coins: not enough coins");
  closeDialogs();
  setGold(900);
  g().BT_Upgrade_Speed();
  EXPECT_EQ(said(), "Speed upgraded to 1/10: -400 coins");
  EXPECT_EQ(m.gold(), 500);
  // Puts the brake at the top step directly. The 500 coins would cover another step at 300, so the
  // message has to come from the step limit.
  m.prefs().setFloat("CAR_1_BRAKE_SLOT", 10);
  g().BT_Upgrade_Brake();
  EXPECT_EQ(said(), "Brake is fully upgraded");
  EXPECT_EQ(m.gold(), 500);
}

// With minimum and maximum equal, a tenth of the range is 0. The step is still counted and its 300
// coins taken, but the brake value stays at 2000.
TEST_F(Garage, UpgradeWithAnEmptyRangeCountsTheStepButKeepsTheValue) {
  m.prefs().setInt("CAR_1_BRAKE_MIN", 2000);
  m.prefs().setInt("CAR_1_BRAKE_MAX", 2000);
  m.prefs().setInt("CAR_1_BRAKE", 2000);
  setGold(300);
  g().BT_Upgrade_Brake();
  EXPECT_EQ(m.gold(), 0);
  EXPECT_FLOAT_EQ(m.prefs().getFloat("CAR_1_BRAKE_SLOT"), 1);
  EXPECT_EQ(pref("CAR_1_BRAKE"), 2000);
}

// Follows an item through its three stages: refused for lack of coins, offered with a
// confirmation, then bought and put on. Car 2 is used so that keys written for the wrong car would
// show.
TEST_F(Garage, CustomisationOfferConfirmAndChoose) {
  showCar(2);
  // Colour 3 (400 coins): too few, then the dialog, then the confirmation.
  setGold(399);
  g().BT_Color_Buy_Select(3);
  EXPECT_TRUE(notEnoughShown());
  EXPECT_FALSE(m.activeSelf("BuyConfirm_Obj"));
  closeDialogs();
  setGold(400);
  g().BT_Color_Buy_Select(3);
  EXPECT_TRUE(m.activeSelf("BuyConfirm_Obj"));
  EXPECT_EQ(g().Buy_Index, 3);
  EXPECT_EQ(m.gold(), 400);  // nothing paid before the confirmation
  // Pays, marks the colour as owned, chooses it and closes the dialog in one call. No second press
  // is needed, unlike the drive types.
  g().BT_Modify_BUY_YES();
  EXPECT_EQ(m.gold(), 0);
  EXPECT_EQ(pref("CAR_2_COLOR_TEXTURE_3"), 1);
  EXPECT_EQ(pref("CAR_2_COLOR"), 3);
  EXPECT_FALSE(m.activeSelf("BuyConfirm_Obj"));
  // Owned: choosing is free.
  g().BT_Color_Buy_Select(1);
  EXPECT_EQ(pref("CAR_2_COLOR"), 1);
  // The selection marks and price tags are redrawn in a frame. Their lists count from 0, so
  // element 2 below belongs to colour 3.
  m.world.runFrame();
  EXPECT_TRUE(g().Color_Selected[0]->activeSelf());
  EXPECT_FALSE(g().ColorPrice_Value[2]->activeSelf());  // owned: no price tag
  EXPECT_TRUE(g().ColorPrice_Value[1]->activeSelf());

  // Rims and stickers in their tabs.
  g().Modify_BT_2();
  setGold(300);
  g().BT_WheelRim_Buy_Select(1);
  g().BT_Modify_BUY_YES();
  EXPECT_EQ(pref("CAR_2_WHEEL_TEXTURE_1"), 1);
  EXPECT_EQ(pref("CAR_2_WHEEL"), 1);
  g().Modify_BT_3();
  // Sticker 6 costs 750, which leaves the 250 checked after this and again after the empty
  // confirmations.
  setGold(1000);
  g().BT_Sticker_Buy_Select(6);
  g().BT_Modify_BUY_YES();
  EXPECT_EQ(pref("CAR_2_STICKER_TEXTURE_6"), 1);
  EXPECT_EQ(pref("CAR_2_STICKER"), 6);
  EXPECT_EQ(m.gold(), 250);
  // The confirmation with nothing offered, or for an owned item, buys nothing.
  g().Buy_Index = 0;
  g().BT_Modify_BUY_YES();
  g().Buy_Index = 6;
  g().BT_Modify_BUY_YES();
  EXPECT_EQ(m.gold(), 250);
  // The sticker went to car 2, the one shown, and left no key for car 1.
  EXPECT_FALSE(m.prefs().hasKey("CAR_1_STICKER_TEXTURE_6"));
  // An item number outside the list offers nothing.
  g().BT_Sticker_Buy_Select(9);
  EXPECT_FALSE(m.activeSelf("BuyConfirm_Obj"));
  EXPECT_FALSE(notEnoughShown());
}

TEST_F(Garage, ConfirmationBuysTheKindOfferedWhateverTabIsOn) {
  // A rim offered while the colours tab is on: the confirmation buys that rim at its price, not
  // the colour with the same number.
  g().Modify_BT_1();
  // Rim 2 costs 400 and colour 2 costs 300, so the balance also tells them apart: buying the
  // colour by mistake would leave 100 coins.
  setGold(400);
  g().BT_WheelRim_Buy_Select(2);
  g().BT_Modify_BUY_YES();
  EXPECT_EQ(pref("CAR_1_WHEEL_TEXTURE_2"), 1);
  EXPECT_EQ(pref("CAR_1_WHEEL"), 2);
  EXPECT_EQ(pref("CAR_1_COLOR_TEXTURE_2"), 0);
  EXPECT_EQ(m.gold(), 0);
  // And a colour offered while the stickers tab is on.
  g().Modify_BT_3();
  setGold(300);
  g().BT_Color_Buy_Select(2);
  g().BT_Modify_BUY_YES();
  EXPECT_EQ(pref("CAR_1_COLOR_TEXTURE_2"), 1);
  EXPECT_FALSE(m.prefs().hasKey("CAR_1_STICKER_TEXTURE_2"));
  EXPECT_EQ(m.gold(), 0);
}

// The coins are checked when the item is offered and once more when the purchase is confirmed.
// Here 700 cover colour 6 at the offer and 10 are left at the confirmation, so the item stays
// unowned and the confirmation still closes.
TEST_F(Garage, ConfirmationWithCoinsSpentMeanwhileShowsNotEnough) {
  setGold(700);
  g().BT_Color_Buy_Select(6);
  setGold(10);
  g().BT_Modify_BUY_YES();
  EXPECT_TRUE(notEnoughShown());
  EXPECT_EQ(pref("CAR_1_COLOR_TEXTURE_6"), 0);
  EXPECT_FALSE(m.activeSelf("BuyConfirm_Obj"));
}

// Pairs a browse button with the index it moves. The colours wrap between 1 and 5, the rims and
// stickers between 1 and 6, and stepping back from sticker index 0 also lands on 6.
TEST_F(Garage, BrowsingWrapsAndChoosesOwnedItems) {
  struct Case {
    void (CAR_UPGRADE::*press)();
    int CAR_UPGRADE::*index;
    int from;
    int to;
  };
  for (const Case& c : {Case{&CAR_UPGRADE::BT_Color_NEXT, &CAR_UPGRADE::CLR_INDEX, 5, 1},
                        Case{&CAR_UPGRADE::BT_Color_PREV, &CAR_UPGRADE::CLR_INDEX, 1, 5},
                        Case{&CAR_UPGRADE::BT_RIM_PREV, &CAR_UPGRADE::RIM_INDEX, 1, 6},
                        Case{&CAR_UPGRADE::BT_RIM_NEXT, &CAR_UPGRADE::RIM_INDEX, 6, 1},
                        Case{&CAR_UPGRADE::BT_STICKER_NEXT, &CAR_UPGRADE::STR_INDEX, 3, 4},
                        Case{&CAR_UPGRADE::BT_STICKER_PREV, &CAR_UPGRADE::STR_INDEX, 0, 6}}) {
    g().*c.index = c.from;
    (g().*c.press)();
    EXPECT_EQ(g().*c.index, c.to);
  }
  // Colour 2 not owned: previewed only; colour 1 owned: chosen.
  g().CLR_INDEX = 1;
  g().BT_Color_NEXT();
  EXPECT_EQ(pref("CAR_1_COLOR"), 1);
  m.world.runFrame();
  EXPECT_TRUE(g().COLOR_OBJ[1]->activeSelf());
  EXPECT_FALSE(g().COLOR_OBJ[0]->activeSelf());
  // Makes colour 5 owned, then steps back from 2 to 1 and on round to 5. The browse ends on an
  // owned colour, so it is stored as the choice and not just previewed.
  m.prefs().setInt("CAR_1_COLOR_TEXTURE_5", 1);
  g().BT_Color_PREV();
  g().BT_Color_PREV();
  EXPECT_EQ(g().CLR_INDEX, 5);
  EXPECT_EQ(pref("CAR_1_COLOR"), 5);
}

// The two lists end differently: partners stop at 1 and 3, so three presses from 1 give 2, 3, 3,
// while the control scheme starts at 3 and goes round to 1.
TEST_F(Garage, PartnerAndControlScheme) {
  g().BT_Partner_Prev();
  EXPECT_EQ(pref("SELECTED_PARTNER_INDEX"), 1);
  g().BT_Partner_Next();
  g().BT_Partner_Next();
  g().BT_Partner_Next();
  EXPECT_EQ(pref("SELECTED_PARTNER_INDEX"), 3);
  for (int expected : {1, 2, 3, 1}) {
    g().Controll_Click();
    EXPECT_EQ(pref("CONTROL_NO"), expected);
    EXPECT_EQ(g().Control_BT->sprite, g().Control_IMG[static_cast<std::size_t>(expected - 1)]);
  }
}

// Preferences may hold numbers beyond what this garage offers. They are brought to the nearest
// valid one: car 4 becomes 3, cars 0 and -2 become 1, partner 7 becomes 3 and control scheme 9
// becomes 3.
TEST(GarageStart, ClampsACarTheMissionsGameDoesNotHave) {
  for (int written : {4, 0, -2}) {
    MenuWorld m;
    // Written before the menu opens. Without this mark the first-run values would replace the
    // numbers under test.
    m.prefs().setInt("FIRST_TIME_VALUES_1", 100);
    m.prefs().setInt("SELECTED_CAR_INDEX", written);
    m.prefs().setInt("SELECTED_PARTNER_INDEX", 7);
    m.prefs().setInt("CONTROL_NO", 9);
    m.openMenu();
    m.world.runFrame();
    const int expected = written > 3 ? 3 : 1;
    EXPECT_EQ(m.garage().carIndex(), expected) << written;
    // The corrected car is written back too, so code that reads the preference directly sees the
    // same car as the garage.
    EXPECT_EQ(m.prefs().getInt("SELECTED_CAR_INDEX"), expected) << written;
    EXPECT_EQ(m.prefs().getInt("CONTROL_NO"), 3);
    EXPECT_TRUE(m.activeSelf("Car_" + std::to_string(expected)));
    EXPECT_EQ(m.world.global<missions::GarageState>().PARTNER_INDEX, 3);
  }
}

// --- the components that show the choices ---------------------------------------------------------------

TEST(WheelDrive, DrivenWheelsFollowTheDriveType) {
  struct Case {
    int type;
    bool frontDriven;
    bool rearDriven;
  };
  // Type 0 is what a car has before a choice is stored, and it drives all four wheels just like
  // type 1. Type 2 drives the front pair and type 3 the rear pair.
  for (const Case& c :
       {Case{0, true, true}, Case{1, true, true}, Case{2, true, false}, Case{3, false, true}}) {
    engine::World world;
    world.prefs().setInt("SELECTED_CAR_INDEX", 2);
    world.prefs().setInt("CAR_2_WHEEL_TYPE", c.type);
    auto driven = engine::makeMaterial("driven");
    auto free = engine::makeMaterial("free");
    std::vector<engine::MeshRenderer*> renderers;
    for (int i = 0; i < 4; ++i) {
      auto& wheel = world.createObject("wheel");
      renderers.push_back(&wheel.addComponent<engine::MeshRenderer>());
      auto& d = wheel.addComponent<missions::Texture_Change_WheelDrive>();
      // One flag tells a component which wheel it is on, so i = 0 and 1 are the front pair and 2
      // and 3 the rear.
      d.FL = i == 0;
      d.FR = i == 1;
      d.RL = i == 2;
      d.RR = i == 3;
      // Element 0 is the material for a driven wheel, element 1 for a free one.
      d.Car_Color = {driven, free};
    }
    world.runFrame();
    for (int i = 0; i < 4; ++i) {
      const bool expect = i < 2 ? c.frontDriven : c.rearDriven;
      EXPECT_EQ(renderers[static_cast<std::size_t>(i)]->sharedMaterial(), expect ? driven : free)
          << c.type << " " << i;
    }
    // Changed while shown: the next frame follows.
    world.prefs().setInt("CAR_2_WHEEL_TYPE", 9);  // unknown: no change
    world.runFrame();
    // Wheel 2 is at the rear, so it tells type 3 from type 2, and it must keep the material of the
    // earlier type.
    EXPECT_EQ(renderers[2]->sharedMaterial(), c.rearDriven ? driven : free);
  }
}

TEST(TextureChange, PutsTheChosenItemsMaterialIntoItsSlot) {
  engine::World world;
  world.prefs().setInt("SELECTED_CAR_INDEX", 3);
  world.prefs().setInt("CAR_3_COLOR", 2);
  world.prefs().setInt("CAR_3_STICKER", 9);  // outside the list: left alone
  std::vector<engine::MaterialPtr> colours = {engine::makeMaterial("c1"), engine::makeMaterial("c2")};
  engine::MeshRenderer* renderer = nullptr;
  engine::MeshRenderer* rimRenderer = nullptr;
  // No frame is run after this, so the chosen materials must already be in place when the build
  // returns.
  world.build([&] {
    auto& car = world.createObject("car");
    renderer = &car.addComponent<engine::MeshRenderer>();
    auto& paint = car.addComponent<missions::Texture_Change>();
    paint.Color = true;
    paint.Car_Color = colours;
    auto& sticker = car.addComponent<missions::Texture_Change>();
    sticker.Sticker = true;
    sticker.Car_Color = colours;
    // The sticker would go into slot 1, next to the paint in slot 0. Choice 9 is beyond the two
    // materials, so that slot must not be created and the material count below stays at 1.
    sticker.POS = 1;
    auto& rim = world.createObject("rim");
    rimRenderer = &rim.addComponent<engine::MeshRenderer>();
    auto& rimChange = rim.addComponent<missions::Texture_Change>();
    rimChange.Wheel_Rim = true;  // none chosen: element 0
    rimChange.Car_Color = colours;
  });
  // Choices count from 1 and the list from 0, so colour 2 is element 1.
  EXPECT_EQ(renderer->sharedMaterial(), colours[1]);
  EXPECT_EQ(renderer->materialCount(), 1u);
  EXPECT_EQ(rimRenderer->sharedMaterial(), colours[0]);
}

TEST(SelectedParter, ShowsTheChosenFigureOnly) {
  for (int chosen : {1, 3, 5}) {
    engine::World world;
    world.prefs().setInt("SELECTED_PARTNER_INDEX", chosen);
    auto& holder = world.createObject("partners");
    std::vector<engine::GameObject*> figures;
    world.build([&] {
      auto& parter = holder.addComponent<missions::Selected_Parter>();
      for (int p = 0; p < 3; ++p) {
        figures.push_back(&world.createObject("figure", &holder));
        if (p != 0) figures.back()->setActive(false);  // as the scene has them
        parter.All_Character.emplace_back(figures.back());
      }
    });
    // Figure numbers are one below the stored partner: 1 shows figure 0 and 3 shows figure 2.
    // Partner 5 has no figure here, so the first one is shown instead of none.
    for (int p = 0; p < 3; ++p)
      EXPECT_EQ(figures[static_cast<std::size_t>(p)]->activeSelf(), p == (chosen <= 3 ? chosen - 1 : 0))
          << chosen << " " << p;
  }
}

TEST(ColorBtScale, SelectedTabGrowsTheOthersShrinkBack) {
  engine::World world;
  auto& holder = world.createObject("tabs");
  auto& scale = holder.addComponent<missions::Color_BT_Scale>();
  scale.Speed = 0.5f;
  std::vector<engine::GameObject*> tabs;
  for (int t = 0; t < 3; ++t) {
    tabs.push_back(&world.createObject("tab"));
    scale.main_BT.emplace_back(tabs.back());
  }
  // The index counts from 1, so 2 is the second tab, tabs[1]. At a speed of 0.5 a frame covers
  // half the remaining way, and 30 frames bring the scale well within the tolerance of 1.1.
  world.global<missions::GarageState>().MODIFY_INDEX = 2;
  world.runFrames(30);
  EXPECT_NEAR(tabs[1]->transform().localScale().x, 1.1f, 1e-4f);
  EXPECT_NEAR(tabs[0]->transform().localScale().x, 1.0f, 1e-4f);
  world.global<missions::GarageState>().MODIFY_INDEX = 3;
  // A single frame shows both directions at once: the old tab goes halfway from 1.1 down to 1.0
  // and the new one halfway up, so they meet at 1.05.
  world.runFrame();
  EXPECT_NEAR(tabs[1]->transform().localScale().x, 1.05f, 1e-4f);
  EXPECT_NEAR(tabs[2]->transform().localScale().x, 1.05f, 1e-4f);
}

}  // namespace
