// SplashManager: the ship screen (browsing, buying, choosing, free view), upgrades and repair.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/animation/animation.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "hangar/currency.hpp"
#include "hangar/hangar_keys.hpp"
#include "hangar/hangar_view.hpp"
#include "hangar/splash_manager.hpp"
#include "services/ads_facade.hpp"

namespace hangar {

namespace {

// The upgrade preview table: stat, pop-up index, figure key suffix, amount added, "AviatorPos".
struct PreviewRow {
  std::string_view stat;
  // keys::aviatorFigure combines this with the ship's name to find the stored figure.
  std::string_view suffix;
  int added;
  // Stored under AviatorPos. It counts from 1, while the pop-up index is the row's position and
  // counts from 0.
  int kind;
};
// The rows must stay in the order of the aviatorUpgrade pop-ups, because CheckUpgrade uses a row's
// position as the pop-up index. Armor, the fourth row, opens pop-up 3 and stores kind 4.
constexpr std::array<PreviewRow, 5> kPreview = {{
    {"speed", "-avtopspeed", 20, 1},
    {"acceleration", "-avacceleration", 2, 2},
    {"handling", "-avhandling", 25, 3},
    {"armor", "-avarmor", 50, 4},
    {"firemachinegun", "-avfiremachinegun", 15, 5},
}};

// Count keys the maximum check knows.
constexpr std::array<std::string_view, 5> kCountKeys = {"speedCount", "handlingCount", "accelerationCount",
                                                        "armorCount", "firemachinegunCount"};

void playClip(const ObjectRef& object, std::string_view clip) {
  if (!object) return;
  if (auto* animation = object->getComponent<engine::Animation>()) animation->play(clip);
}

void setFill(const engine::Ref<engine::Image>& bar, float value) {
  if (bar) bar->setFillAmount(value);
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Turns a command such as "FireMachineGun" into the stat name "firemachinegun" used in the keys
// and tables. The unsigned char parameter matters because tolower is undefined for negative values
// other than EOF.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The multiplication runs in 64 bits, so two factors of int size cannot overflow before the
// product reaches clampedSum.
int clampedProduct(std::int64_t a, std::int64_t b) { return clampedSum(a * b, 0); }

}  // namespace

// --- helpers -------------------------------------------------------------------------------------

std::string SplashManager::shipName(int index) const {
  // An empty name is the answer for a bad index or an empty slot. Callers rely on it to pass in
  // the -1 of currentShipIndex without a check of their own.
  if (index < 0 || index >= static_cast<int>(spaceShips.size()) ||
      !spaceShips[static_cast<std::size_t>(index)])
    return {};
  return spaceShips[static_cast<std::size_t>(index)]->name();
}

// Ownership is stored as the plain number 1, unlike the select marks and unlocks, which use
// kHandOver. An index without a ship counts as not owned.
bool SplashManager::isOwned(int index) const {
  const std::string name = shipName(index);
  return !name.empty() && world().prefs().getInt(keys::owned(name)) == 1;
}

// Looks the ship on show up by identity in the list. The result is -1 before a ship has been shown
// or when it is no longer in the list.
int SplashManager::currentShipIndex() const {
  for (std::size_t i = 0; i < spaceShips.size(); ++i)
    if (currentShip && spaceShips[i] == currentShip) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> SplashManager::pendingUpgrade() const {
  if (!pendingUpgrade_) return std::nullopt;
  return pendingUpgrade_->stat;
}

// --- the channel ---------------------------------------------------------------------------------

void SplashManager::spaceSelectMethodsListener(std::string value) {
  if (value == "LeftChange") {
    // The member moves first and is passed on as the argument: ChangeSpaceShip checks the member
    // against the ends and the argument against the length of the list.
    ++shipChange;
    ChangeSpaceShip(shipChange);
  } else if (value == "RightChange") {
    --shipChange;
    ChangeSpaceShip(shipChange);
  } else if (value == "PurchaseShip") {
    buttonSound(kPurchaseSound);
    purchasePressed();
  } else if (value == "ConfirmPurchase") {
    buttonSound(kPurchaseSound);
    confirmPurchase();
  } else if (value == "CancelPurchase") {
    buttonSound(kClickSound);
    show(confirmBuy, false);
    // purchasePressed hid the price box when the question came up, so cancelling has to bring it
    // back.
    show(priceBox, true);
  } else if (value == "NoCoins") {
    buttonSound(kClickSound);
    show(noEnoughtCoin, false);
  } else if (value == "Video") {
    buttonSound(kFreeViewSound);
    enterFreeView();
  } else if (value == "FreeViewBack") {
    buttonSound(kFreeViewBackSound);
    leaveFreeView();
  } else if (value == "CareerSpaceSelect") {
    buttonSound(kClickSound);
    goButton();
  } else if (value == "BackSpaceSelect") {
    buttonSound(kClickSound);
    // The free view button doubles as the sign of the current layout. chosenLayout hides it, so
    // when it is off, Back returns to browsing; when it is on, Back leaves for the home page.
    if (!isActiveSelf(video)) {
      browsingLayout();
    } else {
      for (const ObjectRef* o : {&SpaceSelect, &baseSpaceShip, &aviator}) show(*o, false);
      for (const ObjectRef* o : {&HomePage, &saturm, &secondCam, &road}) show(*o, true);
    }
  } else if (value == "Play") {
    buttonSound(kClickSound);
    playPressed();
  } else if (value == "Upgrade") {
    buttonSound(kClickSound);
    openUpgradePage();
  } else if (value == "Maintain") {
    buttonSound(kClickSound);
    openMaintenancePage();
  } else if (value == "UpMainBack") {
    buttonSound(kClickSound);
    leaveUpgradeScreen();
  } else if (value == "Speed" || value == "Handling" || value == "Acceleration" || value == "Armor" ||
             value == "FireMachineGun") {
    buttonSound(kUpgradeSound);
    // The command's capitals are dropped here because the preference keys and kPreview use
    // lower-case stat names.
    UpgradeSpaceShip(lower(value));
  } else if (value == "MainTain") {
    buttonSound(kClickSound);
    repairWithCoins();
  } else if (value == "FinishNow") {
    buttonSound(kClickSound);
    repairWithDiamonds();
  } else if (value == "FreeRepair") {
    buttonSound(kClickSound);
    repairWithVideo();
  } else if (value == "Diamond" || value == "Gold" || value == "Trophy" || value == "WatchVideo") {
    buttonSound(kClickSound);
  }
}

// --- showing a ship ------------------------------------------------------------------------------

void SplashManager::ChangeSpaceShip(int value) {
  // An arrow press past either end changes nothing: the index stays at the end.
  if (shipChange < 0) {
    shipChange = 0;
    return;
  }
  if (shipChange > 3) {
    shipChange = 3;
    return;
  }
  if (spaceShips.empty()) return;
  // The check above allows 0 to 3 whatever the list holds. With two ships, an arrow press to 2
  // passes it and lands here, so ship 0 is shown and shipChange becomes 0 at the end.
  if (value < 0 || value >= static_cast<int>(spaceShips.size())) {
    world().log().warning("SplashManager: no ship " + std::to_string(value) + "; ship 0 is shown");
    value = 0;
  }
  // Name and ownership are looked up after the fallback above, so they belong to the ship that is
  // really shown.
  const std::string name = shipName(value);
  const bool owned = isOwned(value);
  engine::GameObject* selectSwitch = select_selected ? &select_selected->gameObject() : nullptr;
  auto* goButtonObject = SpaceSelectCarrier ? &SpaceSelectCarrier->gameObject() : nullptr;
  // The touch pad is on during the free view. It keeps the price box hidden while ships are
  // browsed there, even for a ship that is not owned.
  const bool pad = isActiveSelf(big_Touchpad);
  if (owned) {
    if (goButtonObject) goButtonObject->setActive(true);
    show(priceBox, false);
    if (selectSwitch) selectSwitch->setActive(true);
  } else {
    if (selectSwitch) selectSwitch->setActive(false);
    if (goButtonObject) goButtonObject->setActive(false);
    show(priceBox, !pad);
  }

  // Hiding the whole list first leaves one ship visible, whichever was on show before.
  for (const ObjectRef& ship : spaceShips) show(ship, false);
  playClip(allSpaceShip, "scaleAnim");
  const ObjectRef& shown = spaceShips[static_cast<std::size_t>(value)];
  show(shown, true);
  // Must be set before refreshStatBars below, which finds its ship through currentShipIndex.
  currentShip = shown;
  world().prefs().setInt(keys::SelectShipInt, value);

  const int mark = world().prefs().getInt(keys::select(name));
  // A ship's mark is kHandOver when chosen and 0 when not; another value leaves the switch as it
  // was. Setting the switch without notifying keeps mere browsing from counting as a press.
  if (select_selected && selectS.size() >= 2 && (mark == keys::kHandOver || mark == 0)) {
    if (auto* image = select_selected->gameObject().getComponent<engine::Image>())
      image->sprite = selectS[mark == keys::kHandOver ? 1 : 0];
    // The switch shows the mark of the ship on show, so switching it on marks that ship.
    select_selected->setIsOnWithoutNotify(mark == keys::kHandOver);
  }

  buttonSound(kShipChangeSound);
  if (engine::GameObject* title = childOf(spaceShipName, 0);
      title && value < static_cast<int>(spaceShipnameText.size()))
    if (auto* image = title->getComponent<engine::Image>())
      image->sprite = spaceShipnameText[static_cast<std::size_t>(value)];
  refreshStatBars();

  if (priceText && priceText->gameObject().activeInHierarchy() &&
      value < static_cast<int>(priceList.size())) {
    priceText->text = std::to_string(priceList[static_cast<std::size_t>(value)]);
    playClip(priceBox, "priceBox");
  }
  world().prefs().setString(keys::SelectedShip, name);

  if (owned) {
    if (goButtonObject) goButtonObject->setActive(true);
    show(maintainbt, true);
    show(Upgradebt, true);
    show(priceBox, false);
  } else {
    show(maintainbt, false);
    show(Upgradebt, false);
    if (goButtonObject) goButtonObject->setActive(false);
    show(priceBox, !pad);
  }
  // The arrows step from the ship on show, whoever showed it (a start, a wreck, the go-button).
  shipChange = value;
  // The arrows of the free view are on, so the two buttons that the ownership branch may just have
  // shown are hidden again.
  if (isActiveSelf(back_leftChange)) {
    show(maintainbt, false);
    show(Upgradebt, false);
  }
}

// Reads the saved stats of the ship on show and gives the same values to two sets of bars, on the
// ship screen and the upgrade screen, so both agree. With no ship on show the bars keep their last
// values.
void SplashManager::refreshStatBars() {
  const std::string name = shipName(currentShipIndex());
  if (name.empty()) return;
  engine::PrefStore& prefs = world().prefs();
  const float speed = prefs.getFloat(keys::stat(name, "speed"));
  const float handling = prefs.getFloat(keys::stat(name, "handling"));
  const float acceleration = prefs.getFloat(keys::stat(name, "acceleration"));
  const float armor = prefs.getFloat(keys::stat(name, "armor"));
  const float gun = prefs.getFloat(keys::stat(name, "firemachinegun"));
  setFill(speedBack, speed);
  setFill(handlingBack, handling);
  setFill(AccelerationBack, acceleration);
  setFill(ArmorBack, armor);
  setFill(MachineGunBack, gun);
  setFill(UpgradespeedBack, speed);
  setFill(UpgradehandlingBack, handling);
  setFill(UpgradeAccelerationBack, acceleration);
  setFill(UpgradeArmorBack, armor);
  setFill(UpgradeMachineGunBack, gun);
}

// --- buying and choosing -------------------------------------------------------------------------

void SplashManager::ConfirmBuy() { purchasePressed(); }
// Same step as the ConfirmPurchase command, without the button sound.
void SplashManager::ConfirmBuyAfter() { confirmPurchase(); }

// Takes no coins. It compares the balance with the price and opens either the confirm question or
// the shortage message; the payment happens in confirmPurchase.
void SplashManager::purchasePressed() {
  show(priceBox, false);
  const int index = currentShipIndex();
  // The price of the ship on show, from the price list rather than from a label.
  if (index < 0 || index >= static_cast<int>(priceList.size())) return;
  if (world().prefs().getInt(keys::Coins) >= priceList[static_cast<std::size_t>(index)])
    show(confirmBuy, true);
  else
    showNotEnough(true);
}

// The flag picks the picture: entry 1 of noEnought for missing coins, entry 0 for missing
// diamonds.
void SplashManager::showNotEnough(bool coins) {
  show(noEnoughtCoin, true);
  if (engine::GameObject* picture = childOf(noEnoughtCoin, 0); picture && noEnought.size() >= 2)
    if (auto* image = picture->getComponent<engine::Image>()) image->sprite = noEnought[coins ? 1 : 0];
  world().log().info("No Enough Coins");
}

void SplashManager::confirmPurchase() {
  engine::PrefStore& prefs = world().prefs();
  const int index = currentShipIndex();
  show(confirmBuy, false);
  // The ownership test makes a repeated confirmation harmless: after the first one the ship is
  // owned and no second price is taken.
  if (index < 0 || index >= static_cast<int>(priceList.size()) || isOwned(index)) return;
  // Checked again: the ship on show may have changed since the price was asked.
  const int price = priceList[static_cast<std::size_t>(index)];
  if (prefs.getInt(keys::Coins) < price) {
    showNotEnough(true);
    return;
  }
  const std::string name = shipName(index);
  // The price is widened to 64 bits before the sign changes, so the negation cannot overflow.
  addToBalance(prefs, keys::Coins, -static_cast<std::int64_t>(price));
  prefs.setInt(keys::owned(name), 1);
  // The damage key holds the remaining health, not the harm done, so a new ship starts at
  // kFullHealth.
  prefs.setInt(keys::damage(name), kFullHealth);
  firstStartGrant();
  if (select_selected) select_selected->gameObject().setActive(true);
  if (SpaceSelectCarrier) SpaceSelectCarrier->gameObject().setActive(true);
  show(maintainbt, true);
  show(Upgradebt, true);
  show(priceBox, false);
  // The first ship bought is also marked as chosen, so the player has a chosen ship without
  // touching the switch. Later purchases skip this block and leave the mark where it is.
  if (prefs.getInt(keys::firstTimePurchase) == 0) {
    prefs.setInt(keys::firstTimePurchase, keys::kHandOver);
    if (SpaceSelectCarrier) SpaceSelectCarrier->interactable = true;
    if (select_selected) {
      if (auto* image = select_selected->gameObject().getComponent<engine::Image>();
          image && selectS.size() >= 2)
        image->sprite = selectS[1];
      // Set without notifying, because the mark itself is written directly below.
      select_selected->setIsOnWithoutNotify(true);
    }
    prefs.setInt(keys::select(name), keys::kHandOver);
  }
}

// Moves the mark to the ship on show. Switching off is ignored, so the stored mark goes away only
// when another owned ship is chosen.
void SplashManager::SelectedShipNext(bool on) {
  if (!on) return;
  engine::PrefStore& prefs = world().prefs();
  const int index = currentShipIndex();
  if (index < 0 || !isOwned(index)) return;
  if (select_selected && selectS.size() >= 2)
    if (auto* image = select_selected->gameObject().getComponent<engine::Image>()) image->sprite = selectS[1];
  // Old marks are cleared before the new one is set, so at most one ship of the list carries
  // kHandOver.
  for (int i = 0; i < static_cast<int>(spaceShips.size()); ++i)
    if (prefs.getInt(keys::select(shipName(i))) == keys::kHandOver)
      prefs.setInt(keys::select(shipName(i)), 0);
  prefs.setInt(keys::select(shipName(index)), keys::kHandOver);
}

void SplashManager::browsingLayout() {
  show(playBt, false);
  for (const ObjectRef* o : {&leftArrow, &rightArrow, &video, &bottomTransparent, &aviator}) show(*o, true);
  const bool owned = isOwned(currentShipIndex());
  // The go-button follows ownership, so a ship that is merely being looked at cannot be taken
  // further.
  if (SpaceSelectCarrier) SpaceSelectCarrier->gameObject().setActive(owned);
  // The chosen layout hid the select switch; an owned ship can be marked again.
  if (select_selected && owned) select_selected->gameObject().setActive(true);
}

// The counterpart of browsingLayout: the arrows, the free view button and the select switch go
// away, and the play button appears. The ship's name is stored again, so SelectedShip matches the
// ship on show at this moment.
void SplashManager::chosenLayout() {
  world().prefs().setString(keys::SelectedShip, shipName(currentShipIndex()));
  for (const ObjectRef* o : {&leftArrow, &rightArrow, &video, &bottomTransparent}) show(*o, false);
  for (const ObjectRef* o : {&maintainbt, &Upgradebt, &aviator, &playBt, &baseSpaceShip}) show(*o, true);
  if (SpaceSelectCarrier) SpaceSelectCarrier->gameObject().setActive(true);
  if (select_selected) select_selected->gameObject().setActive(false);
}

void SplashManager::playPressed() {
  const std::string name = shipName(currentShipIndex());
  // The key holds health, so low values are the bad ones: at kDamagedAt or below the ship may not
  // race and the damage message opens instead of the level choice.
  if (world().prefs().getInt(keys::damage(name)) <= kDamagedAt) {
    show(shipDamage, true);
    return;
  }
  for (const ObjectRef* o : {&SpaceSelect, &baseSpaceShip, &aviator}) show(*o, false);
  show(LevelSelect, true);
  // Runs on each way into the level choice from here, so a second level finished since the last
  // visit opens its next planet now.
  UnlockedPlanet();
}

// Accepting the damage message leads straight to the maintenance page, where the ship can be
// repaired.
void SplashManager::okSpaceShipDamage() {
  buttonSound(kClickSound);
  show(shipDamage, false);
  Maintain();
}

// --- free view -----------------------------------------------------------------------------------

namespace {
// The free view's delayed steps, by name so that leaving or entering can cancel the other one.
constexpr const char* kFreeViewArrowsStep = "freeViewArrows";
constexpr const char* kFreeViewBackStep = "freeViewBack";
}  // namespace

void SplashManager::enterFreeView() {
  playClip(SpaceSelect, "freeShow");
  playClip(backBtFreeView, "buttonright");
  show(backBtFreeView, true);
  show(priceBox, false);
  show(aviator, false);
  // Just the picture is switched off, not the object. ChangeSpaceShip may go on turning the object
  // on and off while ships are browsed, and the switch stays invisible.
  if (select_selected)
    if (auto* image = select_selected->gameObject().getComponent<engine::Image>()) image->setEnabled(false);
  // ChangeSpaceShip reads this pad's state to decide whether a price box may be shown.
  show(big_Touchpad, true);
  show(Upgradebt, false);
  show(maintainbt, false);
  // Each way cancels the other's pending step, so a quick back-and-forth ends where it was sent.
  stopSequence(kFreeViewBackStep);
  startSequence(kFreeViewArrowsStep, freeViewArrowsLater());
}

// The side arrows appear after the delay and not with the press. Once they are on, ChangeSpaceShip
// also keeps the upgrade and maintenance buttons hidden.
engine::Sequence SplashManager::freeViewArrowsLater() {
  co_await engine::wait(kFreeViewDelay);
  show(back_leftChange, true);
  show(back_rightChange, true);
}

void SplashManager::leaveFreeView() {
  playClip(backBtFreeView, "buttonrighr_reverse");
  playClip(SpaceSelect, "freeShow_Reverse");
  // The arrows go at once, while the pad, the back button and the normal buttons wait for
  // freeViewBackLater.
  show(back_leftChange, false);
  show(back_rightChange, false);
  stopSequence(kFreeViewArrowsStep);
  startSequence(kFreeViewBackStep, freeViewBackLater());
}

engine::Sequence SplashManager::freeViewBackLater() {
  co_await engine::wait(kFreeViewDelay);
  if (select_selected)
    if (auto* image = select_selected->gameObject().getComponent<engine::Image>()) image->setEnabled(true);
  show(big_Touchpad, false);
  show(backBtFreeView, false);
  show(aviator, true);
  // Ownership is read after the wait, so the buttons suit the ship on show at that time, which may
  // differ from the one the free view began with.
  if (isOwned(currentShipIndex())) {
    show(priceBox, false);
    show(maintainbt, true);
    show(Upgradebt, true);
  } else {
    show(priceBox, true);
  }
}

// --- upgrade and maintenance screen --------------------------------------------------------------

void SplashManager::Maintain() { openMaintenancePage(); }

// The upgrade and maintenance pages share the MainTain object and differ in the parts that are
// switched on, so each opener also hides the parts of the other.
void SplashManager::openUpgradePage() {
  show(SpaceSelect, false);
  show(MainTain, true);
  show(upgrade, true);
  show(bottomUpgrade, true);
  show(mainTainVideo, false);
  show(bottomMaintain, false);
  show(aviator, false);
  refreshStatBars();
}

void SplashManager::openMaintenancePage() {
  show(SpaceSelect, false);
  show(MainTain, true);
  show(upgrade, false);
  show(bottomUpgrade, false);
  show(bottomMaintain, true);
  // Stays hidden until leaveUpgradeScreen turns it on again.
  show(mainAreaMainTain, false);
  show(aviator, false);
  showRepairPrices();
}

void SplashManager::leaveUpgradeScreen() {
  show(MainTain, false);
  show(mainAreaMainTain, true);
  show(SpaceSelect, true);
  // chosenLayout has to come first: it shows the play button and hides the arrows, and
  // browsingLayout then undoes that for browsing.
  chosenLayout();
  browsingLayout();
  if (select_selected) select_selected->gameObject().setActive(true);
  if (SpaceSelectCarrier) SpaceSelectCarrier->gameObject().setActive(true);
}

// --- upgrades ------------------------------------------------------------------------------------

int SplashManager::upgradePrice(int count) const {
  // The price grows by one base price per upgrade already made: the first, at count 0, costs the
  // base price, and the third, at count 2, costs three times as much. The count is widened before
  // 1 is added, so the addition cannot overflow.
  return clampedProduct(upgradeBasePrice, static_cast<std::int64_t>(count) + 1);
}

// Starts an upgrade without taking coins: it shows the preview and the price, notes the request in
// pendingUpgrade_ and starts upgradeWait. UpgradeConfirm later releases or cancels that wait, and
// finishUpgrade does the paying.
void SplashManager::UpgradeSpaceShip(std::string stat) {
  const int index = currentShipIndex();
  if (index < 0) return;
  engine::PrefStore& prefs = world().prefs();
  // One pending upgrade, kept here: a press replaces the one before, and a pass key left over
  // from an earlier run or a cancelled wait cannot end the new wait.
  stopSequence("upgradeWait");
  pendingUpgrade_.reset();
  prefs.setInt(keys::upgradePass, 0);
  // Count keys number the ships from 1, so index 0 becomes ship 1. finishUpgrade applies the same
  // shift.
  const std::string countKey = keys::statCount(index + 1, stat);
  const int count = prefs.getInt(countKey);
  // A stat at its limit gets no price, no question and no wait, just the check for the maximum
  // pop-up.
  if (count >= kMaxUpgrades) {
    prefs.setString(keys::UpgradeName, stat);
    maxUpgradeCheck(count, countKey);
    refreshStatBars();
    return;
  }
  CheckUpgrade(stat);
  const int price = upgradePrice(count);
  setText(upgradePriceText, std::to_string(price));
  show(confirmUpgrade, true);
  // Ship, stat and price are fixed here, so the player pays the price that was shown, for the ship
  // it was shown for, even if another ship is on show at the confirmation.
  pendingUpgrade_ = PendingUpgrade{stat, index, price};
  startSequence("upgradeWait", upgradeWait());
}

engine::Sequence SplashManager::upgradeWait() {
  // Waits on a preference key, which UpgradeConfirm sets to kHandOver.
  co_await engine::waitUntil([this] { return world().prefs().getInt(keys::upgradePass) == keys::kHandOver; });
  // The pass is used up at once, so it cannot release a later wait.
  world().prefs().setInt(keys::upgradePass, 0);
  // Has to come before finishUpgrade, which clears the pending request and with it the stat's
  // name.
  if (pendingUpgrade_) world().prefs().setString(keys::UpgradeName, pendingUpgrade_->stat);
  finishUpgrade();
  refreshStatBars();
}

// 1 accepts and 0 cancels; another value just closes the windows and leaves the wait running.
// Accepting changes neither coins nor stats here: it sets the pass key, and upgradeWait carries on
// from there.
void SplashManager::UpgradeConfirm(int value) {
  show(confirmUpgrade, false);
  for (const ObjectRef& popUp : aviatorUpgrade) show(popUp, false);
  if (value == 1 && pendingUpgrade_) {
    world().prefs().setInt(keys::upgradePass, keys::kHandOver);
  } else if (value == 0) {
    stopSequence("upgradeWait");
    pendingUpgrade_.reset();
  }
}

void SplashManager::finishUpgrade() {
  if (!pendingUpgrade_) return;
  // Copied before the reset below, which destroys the original. Clearing it this early means that
  // a request failing for lack of coins is over too and needs a new press.
  const PendingUpgrade pending = *pendingUpgrade_;
  pendingUpgrade_.reset();
  engine::PrefStore& prefs = world().prefs();
  // The balance is compared with the price here for the first time; pressing the stat button did
  // not check it.
  if (prefs.getInt(keys::Coins) < pending.price) {
    showNotEnough(true);
    return;
  }
  addToBalance(prefs, keys::Coins, -static_cast<std::int64_t>(pending.price));
  setUpgradeCalculate(pending.stat, pending.shipIndex + 1);
  const std::string countKey = keys::statCount(pending.shipIndex + 1, pending.stat);
  // The count is read after setUpgradeCalculate has raised it, so the upgrade that goes from 2 to
  // 3 brings up the maximum pop-up straight away.
  maxUpgradeCheck(prefs.getInt(countKey), countKey);
}

void SplashManager::setUpgradeCalculate(std::string stat, int shipNumber) {
  engine::PrefStore& prefs = world().prefs();
  const std::string ship = keys::shipNamed(shipNumber);
  prefs.setFloat(keys::stat(ship, stat), prefs.getFloat(keys::stat(ship, stat)) + 0.1f);
  const std::string countKey = keys::statCount(shipNumber, stat);
  prefs.setInt(countKey, prefs.getInt(countKey) + 1);
  firstStartGrant();
}

void SplashManager::maxUpgradeCheck(int count, std::string_view key) {
  // Counts up to 2 stay quiet; from 3 on the pop-up opens, provided the key contains one of the
  // known count names.
  if (count <= 2) return;
  for (std::string_view suffix : kCountKeys)
    if (key.find(suffix) != std::string_view::npos) {
      show(upgradeMaxPopUp, true);
      return;
    }
}

void SplashManager::MaxUpgradeHide() { show(upgradeMaxPopUp, false); }

void SplashManager::CheckUpgrade(std::string stat) {
  // The lookup is exact and lower-case. An unknown stat returns below without opening a pop-up or
  // changing a key.
  const auto row =
      std::find_if(kPreview.begin(), kPreview.end(), [&](const PreviewRow& r) { return r.stat == stat; });
  if (row == kPreview.end()) return;
  const auto popUpIndex = static_cast<std::size_t>(row - kPreview.begin());
  const std::string name = shipName(currentShipIndex());
  engine::PrefStore& prefs = world().prefs();
  const int figure = prefs.getInt(keys::aviatorFigure(name, row->suffix));
  // The preview adds the row's fixed amount to the stored figure: armor at 100 shows 100 and 150.
  // The figure's own key is left unchanged here.
  const int upgraded = clampedSum(figure, row->added);
  if (popUpIndex < aviatorUpgrade.size()) {
    const ObjectRef& popUp = aviatorUpgrade[popUpIndex];
    show(popUp, true);
    // The figures are found by position: child 3 of the pop-up shows the current value and child 5
    // the upgraded one. Reordering the children in the scene would break this.
    if (engine::GameObject* now = childOf(popUp, 3))
      if (auto* label = now->getComponent<engine::Text>()) label->text = std::to_string(figure);
    if (engine::GameObject* next = childOf(popUp, 5))
      if (auto* label = next->getComponent<engine::Text>()) label->text = std::to_string(upgraded);
  }
  prefs.setString(keys::AviatorFinalstring, name);
  prefs.setInt(keys::AviatorFinalint, upgraded);
  prefs.setInt(keys::AviatorPos, row->kind);
}

// --- repair --------------------------------------------------------------------------------------

void SplashManager::showRepairPrices() {
  const std::string name = shipName(currentShipIndex());
  if (name.empty()) return;
  // Clamping keeps a stored value outside the range from giving a negative price or a percentage
  // beyond full health.
  const int health = std::clamp(world().prefs().getInt(keys::damage(name)), 0, kFullHealth);
  const int missing = kFullHealth - health;
  setText(healthText, std::to_string(health) + "%");
  // The price is the missing health times the rate: 30 missing points at 5 coins each show 150.
  // repairWithCoins computes it the same way, so the label and the charge agree.
  setText(repairCoinsText, std::to_string(clampedProduct(missing, repairCoinsPerPercent)));
  setText(repairDiamondsText, std::to_string(clampedProduct(missing, repairDiamondsPerPercent)));
}

// The common last step of the three ways to repair. It takes no payment itself, so callers must
// have settled that first.
void SplashManager::repairShip() {
  const std::string name = shipName(currentShipIndex());
  if (name.empty()) return;
  world().prefs().setInt(keys::damage(name), kFullHealth);
  // Refreshes the labels, which then show full health and prices of zero.
  showRepairPrices();
}

void SplashManager::repairWithCoins() {
  const std::string name = shipName(currentShipIndex());
  if (name.empty() || !isOwned(currentShipIndex())) return;
  engine::PrefStore& prefs = world().prefs();
  const int missing = kFullHealth - std::clamp(prefs.getInt(keys::damage(name)), 0, kFullHealth);
  // A ship at full health ends here, before the balance is touched or the shortage message can
  // appear.
  if (missing == 0) return;
  const int price = clampedProduct(missing, repairCoinsPerPercent);
  if (prefs.getInt(keys::Coins) < price) {
    showNotEnough(true);
    return;
  }
  addToBalance(prefs, keys::Coins, -static_cast<std::int64_t>(price));
  repairShip();
}

// Follows the same steps as repairWithCoins, but with the diamond balance and rate, and asks
// showNotEnough for the diamond picture.
void SplashManager::repairWithDiamonds() {
  const std::string name = shipName(currentShipIndex());
  if (name.empty() || !isOwned(currentShipIndex())) return;
  engine::PrefStore& prefs = world().prefs();
  const int missing = kFullHealth - std::clamp(prefs.getInt(keys::damage(name)), 0, kFullHealth);
  if (missing == 0) return;
  const int price = clampedProduct(missing, repairDiamondsPerPercent);
  if (prefs.getInt(keys::Daimonds) < price) {
    showNotEnough(false);
    return;
  }
  addToBalance(prefs, keys::Daimonds, -static_cast<std::int64_t>(price));
  repairShip();
}

void SplashManager::repairWithVideo() {
  const std::string name = shipName(currentShipIndex());
  if (name.empty() || !isOwned(currentShipIndex())) return;
  // At full health there is nothing to gain, so no video is started.
  if (world().prefs().getInt(keys::damage(name)) >= kFullHealth) return;
  services::AdsFacade* ads = world().instance<services::AdsFacade>();
  // The tests run left to right, so the facade is used only after it was found. If one fails,
  // nothing is repaired on this press.
  if (!ads || !ads->isRewardvideoLoaded || !ads->rewardedVideo()) {
    world().log().info("SplashManager: no rewarded video ready for a free repair");
    if (ads) ads->ShowRewardedVideo();  // asks for one
    return;
  }
  // The facade reports a confirmed view once; the ship is repaired then, if this hangar is
  // still there.
  ads->onRewardEarned = [self = engine::Ref<SplashManager>(this)] {
    if (self) self->repairShip();
  };
  // The handler is set before the video starts, so it is in place when the view is reported.
  ads->ShowRewardedVideo();
}

}  // namespace hangar
