// The ship screen: browsing, buying with enough and too few coins, the select switch, the
// go-button and the damage test, free view, upgrades with their price and maximum, and the
// three repairs.
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "hangar_world.hpp"
#include "kits/ads/ad_network.hpp"
#include "services/ads_facade.hpp"

namespace {

using hangar::testing::HangarWorld;

// A hangar on its ship screen from a fresh install.
struct ShipScreen : ::testing::Test {
  HangarWorld h;
  // GoogleTest builds a new fixture for each test, so purchases and keys do not carry over. The
  // first open pays the starting grant of 500000 coins and 5000 diamonds, which is what the tests
  // spend unless they set a balance themselves.
  void SetUp() override {
    h.open();
    h.startGame();
  }
  hangar::SplashManager& s() { return h.splash(); }
  // Reads the stored balance, not the number on screen, so the tests check what would survive a
  // restart.
  int coins() { return h.prefs().getInt("Coins"); }
};

TEST_F(ShipScreen, FirstShowIsShipOneUnownedWithItsPrice) {
  EXPECT_TRUE(h.active("Ship-1"));
  EXPECT_TRUE(h.active("priceBox"));
  // The expected price comes from the list in the scene, so the test keeps holding when prices are
  // retuned.
  EXPECT_EQ(h.text("priceText"), std::to_string(s().priceList[0]));
  EXPECT_FALSE(h.active("SpaceSelectCarrier"));
  EXPECT_FALSE(h.active("maintainbt"));
  EXPECT_FALSE(h.active("playBt"));
  EXPECT_TRUE(h.active("leftArrow"));
  EXPECT_EQ(h.spriteOf("spaceShipTitle"), "Ship Title 1");
  // The bar is filled by the stat's own value: 0.5 is the speed Ship-1 starts with and the base
  // that the upgrade tests add to.
  EXPECT_FLOAT_EQ(h.object("speedBack").getComponent<engine::Image>()->fillAmount(), 0.5f);
}

// leftArrow counts up and rightArrow counts down, without wrapping. Three clicks go from 0 to 3
// and a fourth stays at 3. One click back gives 2, and four more go 1, 0, 0, 0.
TEST_F(ShipScreen, ArrowsStopAtBothEnds) {
  for (int i = 0; i < 3; ++i) h.click("leftArrow");
  EXPECT_TRUE(h.active("Ship-4"));
  EXPECT_EQ(h.prefs().getInt("SelectShipInt"), 3);
  EXPECT_EQ(h.prefs().getString("SelectedShip"), "Ship-4");
  EXPECT_EQ(h.text("priceText"), std::to_string(s().priceList[3]));
  EXPECT_FLOAT_EQ(h.object("AccelerationBack").getComponent<engine::Image>()->fillAmount(), 0.7f);
  h.click("leftArrow");
  EXPECT_TRUE(h.active("Ship-4"));
  EXPECT_EQ(s().shipChange, 3);
  h.click("rightArrow");
  EXPECT_TRUE(h.active("Ship-3"));
  EXPECT_FALSE(h.active("Ship-4"));
  for (int i = 0; i < 4; ++i) h.click("rightArrow");
  EXPECT_TRUE(h.active("Ship-1"));
  EXPECT_EQ(s().shipChange, 0);
}

// The balance equals the price, so the comparison has to include equality and leave 0. The first
// purchase also marks its ship as the one to race, by the 10 in Ship-1select, and
// firstTimePurchase records that this was done.
TEST_F(ShipScreen, ExactlyThePriceIsEnoughAndTheFirstPurchaseIsMarked) {
  h.prefs().setInt("Coins", s().priceList[0]);
  h.click("PurchaseShip");
  EXPECT_TRUE(h.active("confirmBuy"));
  EXPECT_FALSE(h.active("priceBox"));
  h.click("ConfirmPurchaseButton");
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(h.prefs().getInt("Ship-1"), 1);
  EXPECT_EQ(h.prefs().getInt("DamageShip-1"), 100) << "a bought ship starts at full health";
  EXPECT_EQ(h.prefs().getInt("Ship-1select"), 10);
  EXPECT_EQ(h.prefs().getInt("firstTimePurchase"), 10);
  EXPECT_EQ(h.spriteOf("select_selected"), "Chosen");
  EXPECT_FALSE(h.active("confirmBuy"));
  EXPECT_TRUE(h.active("SpaceSelectCarrier"));
  EXPECT_TRUE(h.active("maintainbt"));
  EXPECT_TRUE(h.active("Upgradebt"));
  EXPECT_FALSE(h.active("priceBox"));
  EXPECT_EQ(h.prefs().getInt("Coins"), 0) << "the grant does not run again";

  // A second purchase leaves the mark where it is.
  h.prefs().setInt("Coins", 1000000);
  h.click("leftArrow");
  h.click("PurchaseShip");
  h.click("ConfirmPurchaseButton");
  EXPECT_EQ(h.prefs().getInt("Ship-2"), 1);
  EXPECT_EQ(h.prefs().getInt("Ship-2select"), 0);
  EXPECT_EQ(h.prefs().getInt("Ship-1select"), 10);
}

// One coin short is the nearest failing case to the test above. The shortage is found on the first
// press, so the confirmation never opens.
TEST_F(ShipScreen, TooFewCoinsOpensTheCoinsPopUpAndChargesNothing) {
  h.prefs().setInt("Coins", s().priceList[0] - 1);
  h.click("PurchaseShip");
  EXPECT_FALSE(h.active("confirmBuy"));
  EXPECT_TRUE(h.active("noEnoughtCoin"));
  EXPECT_EQ(h.spriteOf("noEnoughtImage"), "Not Enough Coins");
  EXPECT_EQ(coins(), s().priceList[0] - 1);
  EXPECT_EQ(h.prefs().getInt("Ship-1"), 0);
  h.click("NoCoinsButton");
  EXPECT_FALSE(h.active("noEnoughtCoin"));
  EXPECT_FALSE(h.active("priceBox")) << "hidden until the next ship change";
  h.click("leftArrow");
  EXPECT_TRUE(h.active("priceBox"));
}

// The confirmation does not remember which ship it was opened for. Price, balance and ownership
// are looked at again when it arrives, for the ship then on show.
TEST_F(ShipScreen, TheConfirmationChargesThePriceOfTheShipOnShow) {
  // Asked on the cheapest ship, confirmed after the ship on show changed.
  h.prefs().setInt("Coins", s().priceList[0]);
  h.click("PurchaseShip");
  ASSERT_TRUE(h.active("confirmBuy"));
  // Going straight to the listener lets the ship change while the confirmation is open, without
  // depending on which buttons are visible.
  s().spaceSelectMethodsListener("LeftChange");  // a change of ship in free view
  s().spaceSelectMethodsListener("ConfirmPurchase");
  EXPECT_EQ(h.prefs().getInt("Ship-2"), 0) << "too few coins for the ship now on show";
  EXPECT_EQ(h.prefs().getInt("Ship-1"), 0);
  EXPECT_EQ(coins(), s().priceList[0]);
  EXPECT_TRUE(h.active("noEnoughtCoin"));

  // Now the balance matches the second ship exactly, so the same command buys Ship-2 and leaves 0.
  h.prefs().setInt("Coins", s().priceList[1]);
  s().spaceSelectMethodsListener("ConfirmPurchase");
  EXPECT_EQ(h.prefs().getInt("Ship-2"), 1);
  EXPECT_EQ(coins(), 0);
  // A stale confirmation on an owned ship charges nothing.
  h.prefs().setInt("Coins", 999);
  s().spaceSelectMethodsListener("ConfirmPurchase");
  EXPECT_EQ(coins(), 999);
}

// The mark lives in one key per ship, 10 for marked and 0 for not. Setting it on one ship must
// clear it on the others, because the go-button takes the marked ship and not the one being looked
// at.
TEST_F(ShipScreen, TheSelectSwitchMarksOnlyTheShipOnShow) {
  h.prefs().setInt("Coins", 10000000);
  // Buys Ship-1, Ship-2 and Ship-3, stepping on after each, so the loop ends on Ship-4, which is
  // not owned.
  for (int i = 0; i < 3; ++i) {
    h.click("PurchaseShip");
    h.click("ConfirmPurchaseButton");
    h.click("leftArrow");
  }
  h.click("rightArrow");  // Ship-3, owned, not marked
  ASSERT_TRUE(h.active("Ship-3"));
  auto* toggle = h.object("select_selected").getComponent<engine::Toggle>();
  // The mark went to Ship-1 with the first purchase, so the switch shows off for Ship-3 although
  // it is owned.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(h.spriteOf("select_selected"), "Not Chosen");
  toggle->userSet(true);
  EXPECT_EQ(h.prefs().getInt("Ship-3select"), 10);
  EXPECT_EQ(h.prefs().getInt("Ship-1select"), 0);
  EXPECT_EQ(h.prefs().getInt("Ship-2select"), 0);
  EXPECT_EQ(h.spriteOf("select_selected"), "Chosen");
  // The key stays at 10, so switching off cannot leave the player without a ship to race.
  toggle->userSet(false);
  EXPECT_EQ(h.prefs().getInt("Ship-3select"), 10) << "switching off changes no key";
  // The go-button shows the marked ship, whatever is on show, and races it.
  h.click("rightArrow");
  // This is the value the name panel stores on success. With it the go-button leads to the planet
  // list instead of asking for a name.
  h.prefs().setInt("NoticeShowFirstTime", 100);
  h.click("SpaceSelectCarrier");
  EXPECT_EQ(h.prefs().getString("SelectedShip"), "Ship-3");
  EXPECT_TRUE(h.active("LevelSelect"));
}

TEST_F(ShipScreen, DamageAtThirtyOrLessBlocksTheRace) {
  h.buyFirstShipAndName();
  ASSERT_TRUE(h.active("LevelSelect"));
  // 31 and 30 are the two sides of the limit, and 0 and 100 the ends of the range.
  const std::pair<int, bool> cases[] = {{31, true}, {30, false}, {0, false}, {100, true}};
  for (auto [health, races] : cases) {
    // Each pass starts by leaving the planet list, so each pass also has to end on it.
    h.click("PlanetSelectBack");
    h.prefs().setInt("DamageShip-1", health);
    s().spaceSelectMethodsListener("Play");
    EXPECT_EQ(h.active("LevelSelect"), races) << health;
    EXPECT_EQ(h.active("shipDamage"), !races) << health;
    if (!races) {
      h.click("okSpaceShipDamage");
      EXPECT_FALSE(h.active("shipDamage"));
      EXPECT_TRUE(h.active("MainTain"));
      EXPECT_TRUE(h.active("bottomMaintain"));
      h.click("UpMainBack");
      // Trying again without a repair meets the damage dialog a second time, and the way out
      // through the maintenance page works again.
      s().spaceSelectMethodsListener("Play");
      h.click("okSpaceShipDamage");
      h.click("UpMainBack");
      // Restores the health and enters the planet list, so that the next pass finds its
      // PlanetSelectBack button.
      h.prefs().setInt("DamageShip-1", 100);
      s().spaceSelectMethodsListener("Play");
    }
  }
}

TEST_F(ShipScreen, FreeViewShowsItsArrowsAfterTwoSecondsAndBack) {
  h.click("video");
  EXPECT_TRUE(h.active("big_Touchpad"));
  EXPECT_FALSE(h.active("priceBox"));
  EXPECT_FALSE(h.active("aviator"));
  EXPECT_FALSE(h.active("back_leftChange"));
  // The free-view arrows are due at 2 s: absent after 1.9 s, there after 2.1 s.
  h.world->runSeconds(1.9f);
  EXPECT_FALSE(h.active("back_leftChange"));
  h.world->runSeconds(0.2f);
  EXPECT_TRUE(h.active("back_leftChange"));
  EXPECT_TRUE(h.active("back_rightChange"));
  h.click("back_leftChange");
  EXPECT_TRUE(h.active("Ship-2"));
  EXPECT_FALSE(h.active("priceBox")) << "no price box over the free-view pad";
  h.click("backBtFreeView");
  // Leaving runs in two steps. The arrows go at once, while the touch pad stays for another 2 s
  // before the normal ship screen returns.
  EXPECT_FALSE(h.active("back_leftChange"));
  EXPECT_TRUE(h.active("big_Touchpad"));
  h.world->runSeconds(2.1f);
  EXPECT_FALSE(h.active("big_Touchpad"));
  EXPECT_TRUE(h.active("aviator"));
  EXPECT_TRUE(h.active("priceBox"));
}

// Back within the 2 s of entering free view: the pending arrows never come, and the screen ends
// as a plain back leaves it. Entering again within 2 s of leaving keeps the free view whole.
TEST_F(ShipScreen, QuickBackAndForthEndsWhereItWasSent) {
  h.click("video");
  h.world->runSeconds(1.0f);
  h.click("backBtFreeView");
  // Five seconds outlast both delays, so arrows still pending from the entry would have appeared
  // by now.
  h.world->runSeconds(5.0f);
  EXPECT_FALSE(h.active("back_leftChange"));
  EXPECT_FALSE(h.active("back_rightChange"));
  EXPECT_FALSE(h.active("big_Touchpad"));
  EXPECT_TRUE(h.active("aviator"));
  EXPECT_TRUE(h.active("priceBox"));

  h.click("video");
  h.world->runSeconds(2.1f);
  h.click("backBtFreeView");
  // The close asked for by the back button is due after 2 s. Entering again at 1 s has to cancel
  // it, or it would shut the pad one second into the new free view.
  h.world->runSeconds(1.0f);
  h.click("video");
  h.world->runSeconds(5.0f);
  EXPECT_TRUE(h.active("back_leftChange"));
  EXPECT_TRUE(h.active("big_Touchpad")) << "the earlier back does not close the new free view";
  EXPECT_FALSE(h.active("aviator"));
}

// The arrows step from the ship on show, whichever way it came on show.
TEST_F(ShipScreen, ArrowsCountFromTheShipOnShow) {
  // ChangeSpaceShip takes the index from zero: 2 shows Ship-3, so the next one is Ship-4. Below, 1
  // shows Ship-2, so the one before it is Ship-1.
  s().ChangeSpaceShip(2);
  h.click("leftArrow");
  EXPECT_TRUE(h.active("Ship-4"));
  s().ChangeSpaceShip(1);
  h.click("rightArrow");
  EXPECT_TRUE(h.active("Ship-1"));
  h.click("rightArrow");
  EXPECT_TRUE(h.active("Ship-1")) << "still stops at the end";
}

// The ship screen with Ship-1 bought, on the upgrade page.
struct Upgrades : ShipScreen {
  // The base SetUp has to run first, since it opens the hangar and reaches the ship screen. The
  // purchase comes before Upgradebt because that button appears for the bought ship.
  void SetUp() override {
    ShipScreen::SetUp();
    h.click("PurchaseShip");
    h.click("ConfirmPurchaseButton");
    h.click("Upgradebt");
  }
  float speed() { return h.prefs().getFloat("Ship-1-speed"); }
  // Every stat has a second key ending in Count, which holds how many upgrades it has had. Price
  // and maximum follow from this count.
  int speedCount() { return h.prefs().getInt("Ship-1-speedCount"); }
};

TEST_F(Upgrades, APreviewWithoutFiguresShowsZeroAndTheAddedAmount) {
  EXPECT_TRUE(h.active("upgrade"));
  EXPECT_FALSE(h.active("SpaceSelect"));
  h.click("SpeedUpgrade");
  EXPECT_TRUE(h.active("aviatorUpgrade0"));
  EXPECT_EQ(h.text("aviatorNow0"), "0");
  EXPECT_EQ(h.text("aviatorNext0"), "20");
  EXPECT_EQ(h.prefs().getString("AviatorFinalstring"), "Ship-1");
  EXPECT_EQ(h.prefs().getInt("AviatorFinalint"), 20);
  // The position is one more than the number in the text names: speed uses slot 0 and stores 1,
  // armor uses slot 3 and stores 4.
  EXPECT_EQ(h.prefs().getInt("AviatorPos"), 1);
  h.click("UpgradeNo");
  // The preview has its own key, apart from the Ship-1-armor stat. A missing key counts as 0, so
  // speed goes from 0 to 20, while armor goes from 7 to 7 + 50 = 57.
  h.prefs().setInt("Ship-1-avarmor", 7);
  h.click("ArmorUpgrade");
  EXPECT_EQ(h.text("aviatorNow3"), "7");
  EXPECT_EQ(h.text("aviatorNext3"), "57");
  EXPECT_EQ(h.prefs().getInt("AviatorPos"), 4);
}

// The nth upgrade of a stat costs n times the base price, so the three together cost six times the
// base, and the speed goes 0.5, 0.6, 0.7, 0.8. The text, the charge and the bar must agree at each
// step.
TEST_F(Upgrades, AConfirmedUpgradeRaisesTheStatAtARisingPrice) {
  const int base = s().upgradeBasePrice;
  for (int n = 1; n <= 3; ++n) {
    const int before = coins();
    h.click("SpeedUpgrade");
    EXPECT_TRUE(h.active("confirmUpgrade"));
    EXPECT_EQ(h.text("upgradePriceText"), std::to_string(base * n));
    h.click("UpgradeYes");
    // The confirmation is picked up by the waiting upgrade when a frame runs. Reading the results
    // before that would still show the old values.
    h.world->runFrame();
    EXPECT_EQ(speedCount(), n);
    // Adding 0.1 repeatedly in floating point is not exact, so a small tolerance is allowed.
    EXPECT_NEAR(speed(), 0.5f + 0.1f * n, 1e-5);
    EXPECT_EQ(coins(), before - base * n);
    // The pass is used up by the upgrade it allowed, so it cannot confirm the next one.
    EXPECT_EQ(h.prefs().getInt("upgradePass"), 0);
    EXPECT_EQ(h.prefs().getString("UpgradeName"), "speed");
    EXPECT_NEAR(h.object("UpgradespeedBack").getComponent<engine::Image>()->fillAmount(), 0.5f + 0.1f * n,
                1e-5);
  }
  EXPECT_TRUE(h.active("upgradeMaxPopUp")) << "the third upgrade reaches the maximum";
  // Hidden here so that finding it active again below proves the fourth press opened it.
  h.splash().MaxUpgradeHide();
  // At the maximum: no confirmation, nothing changes.
  const int before = coins();
  h.click("SpeedUpgrade");
  h.world->runFrame();
  EXPECT_FALSE(h.active("confirmUpgrade"));
  EXPECT_TRUE(h.active("upgradeMaxPopUp"));
  EXPECT_EQ(speedCount(), 3);
  EXPECT_EQ(coins(), before);
  // Other stats keep their own counts.
  EXPECT_EQ(h.prefs().getInt("Ship-1-handlingCount"), 0);
}

TEST_F(Upgrades, TooFewCoinsChargeNothing) {
  // A first upgrade costs one base price, so this is one coin short. The balance is checked on the
  // confirmation, and a refusal must leave count, stat and coins untouched.
  h.prefs().setInt("Coins", s().upgradeBasePrice - 1);
  h.click("HandlingUpgrade");
  h.click("UpgradeYes");
  h.world->runFrame();
  EXPECT_TRUE(h.active("noEnoughtCoin"));
  EXPECT_EQ(h.prefs().getInt("Ship-1-handlingCount"), 0);
  EXPECT_FLOAT_EQ(h.prefs().getFloat("Ship-1-handling"), 0.3f);
  EXPECT_EQ(coins(), s().upgradeBasePrice - 1);
}

// Pressing a stat starts a wait that ends in a confirmation, a cancel or a press on another stat.
// At most one upgrade may be waiting, and only a confirmation given during its own wait may apply
// it.
TEST_F(Upgrades, OnlyThePendingUpgradeIsApplied) {
  // A pass key left from an earlier run does not end the new wait on its own.
  h.prefs().setInt("upgradePass", 10);
  h.click("SpeedUpgrade");
  // Several frames give the leftover pass key a real chance to be taken for a confirmation.
  h.world->runFrames(3);
  EXPECT_EQ(speedCount(), 0);
  // A cancelled wait cannot upgrade later.
  h.click("UpgradeNo");
  EXPECT_FALSE(h.splash().pendingUpgrade());
  h.click("ArmorUpgrade");
  // An empty fallback makes the comparison fail cleanly when nothing is pending, instead of
  // reading an empty optional.
  EXPECT_EQ(h.splash().pendingUpgrade().value_or(""), "armor");
  h.click("UpgradeYes");
  h.world->runFrames(2);
  EXPECT_EQ(speedCount(), 0);
  EXPECT_EQ(h.prefs().getInt("Ship-1-armorCount"), 1);
  // A press replaces the one before it: only the last stat is upgraded.
  h.click("HandlingUpgrade");
  h.click("AccelerationUpgrade");
  h.click("UpgradeYes");
  h.world->runFrames(2);
  EXPECT_EQ(h.prefs().getInt("Ship-1-handlingCount"), 0);
  EXPECT_EQ(h.prefs().getInt("Ship-1-accelerationCount"), 1);
  // A confirmation without a pending upgrade does nothing.
  h.splash().UpgradeConfirm(1);
  h.world->runFrames(2);
  EXPECT_EQ(h.prefs().getInt("Ship-1-accelerationCount"), 1);
  EXPECT_EQ(h.prefs().getInt("upgradePass"), 0);
}

// Both conditions are needed. A count of 2 is too low even with a count key, and 3 does nothing
// with a key that lacks the Count ending. Only the third call meets both.
TEST(UpgradeRules, MaxCheckNeedsACountKeyAboveTwo) {
  HangarWorld h;
  h.open();
  auto& s = h.splash();
  s.maxUpgradeCheck(2, "Ship-1-speedCount");
  EXPECT_FALSE(h.active("upgradeMaxPopUp"));
  s.maxUpgradeCheck(3, "Ship-1-speed");
  EXPECT_FALSE(h.active("upgradeMaxPopUp"));
  s.maxUpgradeCheck(3, "Ship-2-firemachinegunCount");
  EXPECT_TRUE(h.active("upgradeMaxPopUp"));
  // The ship is given by its number from one here, so 4 writes the Ship-4 keys, raising the stat
  // and its count together.
  s.setUpgradeCalculate("armor", 4);
  EXPECT_NEAR(h.prefs().getFloat("Ship-4-armor"), 0.6f, 1e-5);
  EXPECT_EQ(h.prefs().getInt("Ship-4-armorCount"), 1);
}

// Ship-1 bought and damaged, on the maintenance page.
struct Repairs : ShipScreen {
  // The damage is written after the purchase, which sets the health to 100 and would overwrite it,
  // and before the page opens, so that the page shows 40%.
  void SetUp() override {
    ShipScreen::SetUp();
    h.click("PurchaseShip");
    h.click("ConfirmPurchaseButton");
    h.prefs().setInt("DamageShip-1", 40);
    h.click("maintainbt");
  }
  int health() { return h.prefs().getInt("DamageShip-1"); }
};

TEST_F(Repairs, CoinsAndDiamondsPricedByTheMissingHealth) {
  EXPECT_TRUE(h.active("bottomMaintain"));
  EXPECT_EQ(h.text("healthText"), "40%");
  // The missing health is 100 - 40 = 60, and each missing percent has a price in coins and one in
  // diamonds.
  const int coinPrice = 60 * s().repairCoinsPerPercent;
  const int diamondPrice = 60 * s().repairDiamondsPerPercent;
  EXPECT_EQ(h.text("repairCoinsText"), std::to_string(coinPrice));
  EXPECT_EQ(h.text("repairDiamondsText"), std::to_string(diamondPrice));

  h.prefs().setInt("Coins", coinPrice - 1);
  h.click("MainTainButton");
  EXPECT_EQ(health(), 40);
  EXPECT_TRUE(h.active("noEnoughtCoin"));
  EXPECT_EQ(h.spriteOf("noEnoughtImage"), "Not Enough Coins");
  h.click("NoCoinsButton");
  h.prefs().setInt("Coins", coinPrice);
  h.click("MainTainButton");
  EXPECT_EQ(health(), 100);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(h.text("healthText"), "100%");
  // Nothing to repair: nothing charged.
  h.click("MainTainButton");
  h.click("FinishNowButton");
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(h.prefs().getInt("Daimonds"), 5000);

  // The page stays open while the key changes, so the next press has to work from the stored
  // health and not from the 100% of the last repair.
  h.prefs().setInt("DamageShip-1", 40);
  h.prefs().setInt("Daimonds", diamondPrice - 1);
  h.click("FinishNowButton");
  EXPECT_EQ(health(), 40);
  EXPECT_EQ(h.spriteOf("noEnoughtImage"), "Not Enough Diamonds");
  h.click("NoCoinsButton");
  h.prefs().setInt("Daimonds", diamondPrice);
  h.click("FinishNowButton");
  EXPECT_EQ(health(), 100);
  EXPECT_EQ(h.prefs().getInt("Daimonds"), 0);
}

TEST_F(Repairs, AFreeRepairNeedsAWatchedVideo) {
  auto* ads = h.world->instance<services::AdsFacade>();
  ASSERT_NE(ads, nullptr);
  auto& network = kits::ads::AdNetwork::of(*h.world);
  // Before the video has loaded: nothing.
  if (!ads->isRewardvideoLoaded) {
    h.click("FreeRepairButton");
    EXPECT_EQ(health(), 40);
  }
  h.world->runSeconds(1);
  ASSERT_TRUE(ads->isRewardvideoLoaded);
  h.click("FreeRepairButton");
  EXPECT_EQ(health(), 40) << "not before the video";
  // A video must really be showing before it can be closed. The repair hangs on its end, not on
  // the press that started it.
  ASSERT_NE(network.showingFullScreen(), nullptr);
  network.closeShowing();
  // The reward arrives some frames after the video closes, not within the closing call.
  h.world->runFrames(3);
  EXPECT_EQ(health(), 100);

  // A refused server check repairs nothing.
  h.prefs().setInt("DamageShip-1", 40);
  network.config().serverCheckPasses = false;
  h.world->runSeconds(1);
  // With a video ready, the missing repair below can only come from the refused check and not from
  // an empty ad slot.
  ASSERT_TRUE(ads->isRewardvideoLoaded);
  h.click("FreeRepairButton");
  network.closeShowing();
  h.world->runFrames(5);
  EXPECT_EQ(health(), 40);
}

}  // namespace
