/*
 * Runs the garage screen on stored prefs: the buttons change gold, ownership and choices, and
 * onFrame redraws cars, prices and labels from those values, so a purchase needs no refresh of its
 * own. The car on show is CAR_INDEX in the shared GarageState, which onStart loads and clamps.
 * Paint, rims and stickers follow one path: kind supplies the keys, prices and browse index, offer
 * selects an owned item or opens the dialog, and BT_Modify_BUY_YES completes the purchase. Code
 * that spends gold compares it with the price before calling pay.
 */
#include "missions/garage/car_upgrade.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "missions/free_coins/free_coin_video.hpp"
#include "missions/free_coins/video_ads_call.hpp"
#include "missions/garage/garage_state.hpp"
#include "missions/menu/splash.hpp"
#include "missions/missions_keys.hpp"
#include "missions/sound/sound_manager.hpp"

namespace missions {

using keys::carKey;

namespace {

// Element i of a list, or null when i is outside it (every "index - 1" lookup goes through here).
template <class T>
T* at(std::vector<T>& list, int i) {
  // The range is tested on the signed value, so the -1 that comes from an index of 0 is refused
  // before the cast could make it huge. The result points into the list and lasts only until the
  // list is resized.
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

template <class T>
const T* at(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

// Accepts both the null that at() gives for a missing element and a Ref that holds nothing, so
// callers can pass either without a check of their own.
void setActive(engine::Ref<engine::GameObject>* object, bool active) {
  if (object && *object) (*object)->setActive(active);
}

bool shown(engine::Ref<engine::GameObject>* object) { return object && *object && (*object)->activeSelf(); }

// Hides every object of the list and shows element i, unless element i is already shown.
void showOnly(std::vector<engine::Ref<engine::GameObject>>& list, int i) {
  // With i outside the list or an empty element there, this returns before anything is hidden, so
  // what was showing stays. The test for an object already shown spares the per-frame callers from
  // switching the whole list off and on.
  auto* wanted = at(list, i);
  if (!wanted || shown(wanted)) return;
  for (auto& object : list)
    if (object) object->setActive(false);
  (*wanted)->setActive(true);
}

void click(engine::World& world) { Sound_Manager::with(world, &Sound_Manager::BT_CLICK_Sound); }
void buySound(engine::World& world) { Sound_Manager::with(world, &Sound_Manager::BT_BUY_CLICK_Sound); }

// Takes the dialog as a pointer to a Splash member, so one null check serves all callers; without
// a Splash nothing opens.
void menu(engine::World& world, void (Splash::*dialog)()) {
  if (Splash* splash = Splash::find(world)) (splash->*dialog)();
}

// Index + step within 1..count, wrapping at both ends.
int wrap(int index, int step, int count) {
  // With a count of 6, stepping on from 6 gives 1 and stepping back from 1 gives 6. An index of 0,
  // nothing chosen yet, goes to 1 forwards and to 6 backwards.
  const int next = index + step;
  if (next > count) return 1;
  if (next < 1) return count;
  return next;
}

}  // namespace

int CAR_UPGRADE::carIndex() const { return world().global<GarageState>().CAR_INDEX; }
int CAR_UPGRADE::gold() const { return world().prefs().getInt(keys::CURRENT_GOLD); }
// Subtracts without looking at the balance, so a caller that skipped the price check would store a
// negative amount.
void CAR_UPGRADE::pay(int coins) { world().prefs().setInt(keys::CURRENT_GOLD, gold() - coins); }
void CAR_UPGRADE::notEnough() { menu(world(), &Splash::BT_NotEnough_Open); }

void CAR_UPGRADE::registerOperations(engine::Operations& ops) {
  ops.add("BT_CAR_Next", &CAR_UPGRADE::BT_CAR_Next);
  ops.add("BT_CAR_Prev", &CAR_UPGRADE::BT_CAR_Prev);
  ops.add("BT_Partner_Next", &CAR_UPGRADE::BT_Partner_Next);
  ops.add("BT_Partner_Prev", &CAR_UPGRADE::BT_Partner_Prev);
  ops.add("BT_BUYCAR_Confirm_Check", &CAR_UPGRADE::BT_BUYCAR_Confirm_Check);
  ops.add("BT_BUYCAR", &CAR_UPGRADE::BT_BUYCAR);
  ops.add("BT_Upgrade_Engine", &CAR_UPGRADE::BT_Upgrade_Engine);
  ops.add("BT_Upgrade_Speed", &CAR_UPGRADE::BT_Upgrade_Speed);
  ops.add("BT_Upgrade_Brake", &CAR_UPGRADE::BT_Upgrade_Brake);
  ops.add("BT_Modify_Open", &CAR_UPGRADE::BT_Modify_Open);
  ops.add("BT_Modify_Close", &CAR_UPGRADE::BT_Modify_Close);
  ops.add("Modify_BT_1", &CAR_UPGRADE::Modify_BT_1);
  ops.add("Modify_BT_2", &CAR_UPGRADE::Modify_BT_2);
  ops.add("Modify_BT_3", &CAR_UPGRADE::Modify_BT_3);
  ops.add("BT_Color_Buy_Select", &CAR_UPGRADE::BT_Color_Buy_Select);
  ops.add("BT_WheelRim_Buy_Select", &CAR_UPGRADE::BT_WheelRim_Buy_Select);
  ops.add("BT_Sticker_Buy_Select", &CAR_UPGRADE::BT_Sticker_Buy_Select);
  ops.add("BT_Modify_BUY_YES", &CAR_UPGRADE::BT_Modify_BUY_YES);
  ops.add("BT_Color_NEXT", &CAR_UPGRADE::BT_Color_NEXT);
  ops.add("BT_Color_PREV", &CAR_UPGRADE::BT_Color_PREV);
  ops.add("BT_RIM_NEXT", &CAR_UPGRADE::BT_RIM_NEXT);
  ops.add("BT_RIM_PREV", &CAR_UPGRADE::BT_RIM_PREV);
  ops.add("BT_STICKER_NEXT", &CAR_UPGRADE::BT_STICKER_NEXT);
  ops.add("BT_STICKER_PREV", &CAR_UPGRADE::BT_STICKER_PREV);
  ops.add("BT_DRIVE_AWD", &CAR_UPGRADE::BT_DRIVE_AWD);
  ops.add("BT_DRIVE_FWD", &CAR_UPGRADE::BT_DRIVE_FWD);
  ops.add("BT_DRIVE_RWD", &CAR_UPGRADE::BT_DRIVE_RWD);
  ops.add("BT_SS_ABS", &CAR_UPGRADE::BT_SS_ABS);
  ops.add("BT_SS_TCS", &CAR_UPGRADE::BT_SS_TCS);
  ops.add("BT_SS_ESP", &CAR_UPGRADE::BT_SS_ESP);
  ops.add("BT_NITRO_BUY", &CAR_UPGRADE::BT_NITRO_BUY);
  ops.add("Controll_Click", &CAR_UPGRADE::Controll_Click);
  ops.add("BT_FreeCoin", &CAR_UPGRADE::BT_FreeCoin);
}

// --- start ------------------------------------------------------------------------------------------

void CAR_UPGRADE::firstRun() {
  engine::PrefStore& prefs = world().prefs();
  // Colour 1 counts as bought on each car, matching the COLOR choice of 1 set below; the other
  // five colours start unowned.
  for (int n = 1; n <= kCarCount; ++n)
    for (int m = 1; m <= 6; ++m) prefs.setInt(carKey(n, keys::COLOR_TEXTURE, m), m == 1 ? 1 : 0);
  for (int n = 1; n <= kCarCount; ++n) prefs.setInt(carKey(n, keys::BUY), n == 1 ? 1 : 0);
  for (int n = 1; n <= kCarCount; ++n) prefs.setInt(carKey(n, keys::COLOR), 1);
  prefs.setInt(keys::SELECTED_CAR_INDEX, 1);
  prefs.setInt(keys::SELECTED_PARTNER_INDEX, 1);
  prefs.setInt(keys::CAR_COLOR, 1);
  prefs.setInt(keys::CONTROL_NO, kDefaultControl);
  // onStart calls this method only while the key reads 0. Running it again would take back bought
  // cars and colours.
  prefs.setInt(keys::FIRST_TIME_VALUES_1, kFirstRunDone);
}

void CAR_UPGRADE::onStart() {
  engine::PrefStore& prefs = world().prefs();
  if (prefs.getInt(keys::FIRST_TIME_VALUES_1) == 0) firstRun();
  // The tuning ranges the upgrade steps read; no other part of the game provides them.
  for (int n = 1; n <= kCarCount; ++n) {
    // Each key is written only when absent, so upgrades from earlier runs survive. A missing value
    // starts from the stored minimum, which need not equal range.min if that key already existed.
    for (const Range& range : kRanges) {
      const std::string min = carKey(n, range.quantity, keys::MIN);
      const std::string max = carKey(n, range.quantity, keys::MAX);
      if (!prefs.hasKey(min)) prefs.setInt(min, range.min);
      if (!prefs.hasKey(max)) prefs.setInt(max, range.max);
      const std::string value = carKey(n, range.quantity);
      if (!prefs.hasKey(value)) prefs.setInt(value, prefs.getInt(min));
    }
  }
  // Going through applyControl also replaces an out-of-range stored number and puts the right icon
  // on the button.
  applyControl(prefs.getInt(keys::CONTROL_NO));

  GarageState& state = world().global<GarageState>();
  // The career's paint shop shares "SELECTED_CAR_INDEX" and may leave a car this game lacks.
  const int car = clampCar(prefs.getInt(keys::SELECTED_CAR_INDEX));
  // Written back so that the store and CAR_INDEX agree from the start; the Next and Prev buttons
  // then change both together.
  prefs.setInt(keys::SELECTED_CAR_INDEX, car);
  state.CAR_INDEX = car;
  state.PARTNER_INDEX = std::clamp(prefs.getInt(keys::SELECTED_PARTNER_INDEX), 1, kPartnerCount);

  for (std::size_t i = 0; i < Color_BUY_TXT_Value.size(); ++i)
    if (Color_BUY_TXT_Value[i] && i < Color_Buy_Val.size())
      Color_BUY_TXT_Value[i]->text = std::to_string(Color_Buy_Val[i]);

  CLR_INDEX = std::clamp(prefs.getInt(carKey(1, keys::COLOR)), 1, kColourCount);
  // Rim and sticker are not clamped, because 0 is a valid state here: nothing chosen yet. The
  // first browse step brings the index into range.
  RIM_INDEX = prefs.getInt(carKey(1, keys::WHEEL));
  STR_INDEX = prefs.getInt(carKey(1, keys::STICKER));
}

void CAR_UPGRADE::applyControl(int k) {
  // A number outside 1..3, such as the 0 of an unset key, becomes the default, and that default is
  // what gets stored. The icon list counts from 0, hence k - 1 below; with no icon there the
  // button keeps its sprite.
  if (k < 1 || k > 3) k = kDefaultControl;
  world().prefs().setInt(keys::CONTROL_NO, k);
  if (const engine::Sprite* icon = at(Control_IMG, k - 1); icon && Control_BT) Control_BT->sprite = *icon;
}

// --- every frame ------------------------------------------------------------------------------------

void CAR_UPGRADE::onFrame() {
  const int n = carIndex();
  engine::PrefStore& prefs = world().prefs();

  // A video watched from the garage pays out here too (the hand-out clears its flag once).
  Video_ADS_Call::handOut(world());
  if (FreeCoin_BT) FreeCoin_BT->interactable = Video_ADS_Call::offerOpen(world());

  // Color_Selected marks the colour stored for this car, while COLOR_OBJ follows the browse index,
  // which may stand on a colour not yet owned.
  showOnly(Color_Selected, prefs.getInt(carKey(n, keys::COLOR)) - 1);
  showOnly(COLOR_OBJ, CLR_INDEX - 1);

  // Read after the hand-out, so a reward paid this frame is already in the total.
  const std::string coins = std::to_string(gold());
  if (Coin_TXT) Coin_TXT->text = coins;
  if (Coin_TXT2) Coin_TXT2->text = coins;

  // Runs after the showOnly call for Color_Selected, because it takes the selected mark off any
  // colour that is not owned. Colours count from 1 in the keys and from 0 in the lists.
  for (int m = 1; m <= static_cast<int>(ColorPrice_Value.size()); ++m) {
    if (prefs.getInt(carKey(n, keys::COLOR_TEXTURE, m)) == 1) {
      setActive(at(ColorPrice_Value, m - 1), false);
    } else {
      setActive(at(ColorPrice_Value, m - 1), true);
      setActive(at(Color_Selected, m - 1), false);
    }
  }

  showOnly(All_Car, n - 1);
  showFrame(n);
  showItemLabels(n);
}

void CAR_UPGRADE::showItemLabels(int n) {
  if (n < 1 || n > kCarCount) return;
  engine::PrefStore& prefs = world().prefs();
  // Serves for the on/off settings as well as for ownership, since both are stored as zero or
  // non-zero.
  const auto owned = [&](std::string_view suffix) { return prefs.getInt(carKey(n, suffix)) != 0; };
  const auto say = [](engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
  };
  // Not owned: the price; owned: whether it is the one on.
  const auto item = [&](std::string_view name, bool has, int price, bool on) {
    return !has ? fmt::format("{} {}", name, price) : fmt::format("{} {}", name, on ? "on" : "off");
  };
  // 1 is AWD, 2 FWD and 3 RWD, the numbers the BT_DRIVE operations store. Before a choice is made
  // the value is 0 and no drive type reads "on".
  const int drive = prefs.getInt(carKey(n, keys::WHEEL_TYPE));
  say(Item_TXT.awd, item("AWD", owned(keys::AWD_BUY), kAwdPrice, drive == 1));
  say(Item_TXT.fwd, item("FWD", true, 0, drive == 2));
  // FWD needs no purchase, and neither does ABS below, so both are passed as owned and their price
  // of 0 is never shown.
  say(Item_TXT.rwd, item("RWD", owned(keys::RWD_BUY), kRwdPrice, drive == 3));
  say(Item_TXT.abs, item("ABS", true, 0, owned(keys::ABS)));
  say(Item_TXT.tcs, item("TCS", owned(keys::TCS_BUY), kTcsPrice, owned(keys::TCS)));
  say(Item_TXT.esp, item("ESP", owned(keys::ESP_BUY), kEspPrice, owned(keys::ESP)));
  if (n == kCarCount)
    say(Item_TXT.nitro, "No nitro");
  else
    say(Item_TXT.nitro, owned(keys::NITRO_BUY) ? "Nitro owned" : fmt::format("Nitro {}", Nitro_Price));
  // Each rim or sticker has its own ownership key, and one further key holds the number chosen.
  // Rim 2 reads "Rim 2 on" when owned and chosen, "Rim 2" when only owned, and "Rim 2: " followed
  // by the price when not owned.
  const auto items = [&](std::vector<engine::Ref<engine::Text>>& labels, std::string_view name,
                         std::string_view ownedKey, std::string_view chosenKey,
                         const std::vector<int>& prices) {
    const int chosen = prefs.getInt(carKey(n, chosenKey));
    for (int m = 1; m <= static_cast<int>(labels.size()); ++m) {
      const bool has = prefs.getInt(carKey(n, ownedKey, m)) != 0;
      // A label beyond the end of the price list shows 0; offer refuses to sell such an item.
      const int price = m <= static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(m - 1)] : 0;
      say(labels[static_cast<std::size_t>(m - 1)],
          has ? fmt::format("{} {}{}", name, m, chosen == m ? " on" : "")
              : fmt::format("{} {}: {}", name, m, price));
    }
  };
  items(Item_TXT.rims, "Rim", keys::WHEEL_TEXTURE, keys::WHEEL, Wheel_Rim_Buy_Val);
  items(Item_TXT.stickers, "Sticker", keys::STICKER_TEXTURE, keys::STICKER, Sticker_Buy_Val);
}

void CAR_UPGRADE::showFrame(int n) {
  if (n < 1 || n > kCarCount) return;
  // Car 1 counts as owned whatever its key holds. Both car-buying operations repeat this rule, so
  // a change here has to be made there too.
  const bool owned = n == 1 || world().prefs().getInt(carKey(n, keys::BUY)) != 0;
  // The buy panel and the way onward are opposites: a car that is not owned can be viewed, but its
  // next and modify buttons stay hidden.
  setActive(&CarBuy_Obj, !owned);
  setActive(&BT_NEXT, owned);
  setActive(&Modify_BT, owned);
  if (NEXT_Arrow) NEXT_Arrow->setEnabled(owned);
  if (!owned) {
    // Car 1 never gets here, so two prices are enough.
    Car_Price = n == 2 ? kCar2Price : kCar3Price;
    if (CarPrice_TXT) CarPrice_TXT->text = std::to_string(Car_Price);
  }
  if (const engine::Sprite* detail = at(Car_Detail_Texture, n - 1); detail && Car_Detail_IMG)
    Car_Detail_IMG->sprite = *detail;
  // Bound by reference, so the sprite list is not copied every frame. The loop below stops short
  // of boxes that have no swatch, and those keep their old sprite.
  std::vector<engine::Sprite>& swatches = n == 1 ? CAR_1_IMG : n == 2 ? CAR_2_IMG : CAR_3_IMG;
  for (std::size_t i = 0; i < Color_BOX.size(); ++i)
    if (Color_BOX[i] && i < swatches.size()) Color_BOX[i]->sprite = swatches[i];
}

// --- cars and partners ------------------------------------------------------------------------------

void CAR_UPGRADE::BT_CAR_Next() {
  click(world());
  GarageState& state = world().global<GarageState>();
  // Stops at the last car, where the item browsing wraps round. Cars not yet owned can be reached
  // as well, and showFrame then puts them up for sale.
  state.CAR_INDEX = std::min(state.CAR_INDEX + 1, kCarCount);
  world().prefs().setInt(keys::SELECTED_CAR_INDEX, state.CAR_INDEX);
}

void CAR_UPGRADE::BT_CAR_Prev() {
  click(world());
  GarageState& state = world().global<GarageState>();
  state.CAR_INDEX = std::max(state.CAR_INDEX - 1, 1);
  world().prefs().setInt(keys::SELECTED_CAR_INDEX, state.CAR_INDEX);
}

void CAR_UPGRADE::BT_Partner_Next() {
  click(world());
  GarageState& state = world().global<GarageState>();
  state.PARTNER_INDEX = std::min(state.PARTNER_INDEX + 1, kPartnerCount);
  world().prefs().setInt(keys::SELECTED_PARTNER_INDEX, state.PARTNER_INDEX);
}

void CAR_UPGRADE::BT_Partner_Prev() {
  click(world());
  GarageState& state = world().global<GarageState>();
  state.PARTNER_INDEX = std::max(state.PARTNER_INDEX - 1, 1);
  world().prefs().setInt(keys::SELECTED_PARTNER_INDEX, state.PARTNER_INDEX);
}

namespace {
// The shown car's price while it is not owned; 0 for car 1 (always owned).
int priceOf(int n) { return n == 2 ? CAR_UPGRADE::kCar2Price : n == 3 ? CAR_UPGRADE::kCar3Price : 0; }
}  // namespace

void CAR_UPGRADE::BT_BUYCAR_Confirm_Check() {
  const int n = carIndex();
  const bool owned = n == 1 || world().prefs().getInt(carKey(n, keys::BUY)) != 0;
  if (gold() < priceOf(n) || owned)
    notEnough();
  else
    menu(world(), &Splash::BT_CAR_Buy_Confirm_Dialog);
}

void CAR_UPGRADE::BT_BUYCAR() {
  const int n = carIndex();
  const bool owned = n == 1 || world().prefs().getInt(carKey(n, keys::BUY)) != 0;
  // Tested again although the confirmation dialog was opened after the same check, so that a
  // repeated confirmation finds the car owned and does not pay twice.
  if (gold() < priceOf(n) || owned) {
    notEnough();
    return;
  }
  Car_Price = priceOf(n);
  pay(Car_Price);
  world().prefs().setInt(carKey(n, keys::BUY), 1);
  buySound(world());
}

// --- tuning -----------------------------------------------------------------------------------------

void CAR_UPGRADE::upgrade(std::string_view quantity, std::string_view part, float price) {
  click(world());
  engine::PrefStore& prefs = world().prefs();
  // Steps and value are kept under car 1's keys whichever car is on show.
  const std::string slot = carKey(1, quantity, keys::SLOT);
  const float steps = prefs.getFloat(slot);
  const auto say = [this](std::string text) {
    if (Upgrade_TXT) Upgrade_TXT->text = std::move(text);
  };
  const int cost = static_cast<int>(price);  // the whole-coin part
  // The limit is tested before the price, so a finished part says so even when the player is short
  // of coins.
  if (steps >= kMaxSteps) {
    say(fmt::format("{} is fully upgraded", part));
    return;
  }
  // Compares the full price although only the whole coins are charged: at 150.5, a player with 150
  // coins is refused, and one with 151 pays 150.
  if (price > static_cast<float>(gold())) {
    say(fmt::format("{} costs {} coins: not enough coins", part, cost));
    notEnough();
    return;
  }
  pay(cost);
  const int range =
      prefs.getInt(carKey(1, quantity, keys::MAX)) - prefs.getInt(carKey(1, quantity, keys::MIN));
  const std::string value = carKey(1, quantity);
  // One step adds a tenth of the range in integer division: a minimum of 100 and a maximum of 250
  // add 15, while a range of 55 adds 5 and drops the remainder.
  prefs.setInt(value, prefs.getInt(value) + range / 10);
  prefs.setFloat(slot, steps + 1);
  // steps still holds the count from before this purchase, hence the + 1: a part at 3 reports 4.
  say(fmt::format("{} upgraded to {}/{}: -{} coins", part, static_cast<int>(steps) + 1, kMaxSteps, cost));
  buySound(world());
}

void CAR_UPGRADE::BT_Upgrade_Engine() { upgrade(keys::ENGINE, "Engine", Engine_Val); }
void CAR_UPGRADE::BT_Upgrade_Speed() { upgrade(keys::SPEED, "Speed", Speed_Val); }
void CAR_UPGRADE::BT_Upgrade_Brake() { upgrade(keys::BRAKE, "Brake", Brake_Val); }

// --- customisation ----------------------------------------------------------------------------------

void CAR_UPGRADE::BT_Modify_Open() {
  click(world());
  // Elements 1 and 0 trade places here and trade back in BT_Modify_Close, so the two calls in each
  // method have to stay a pair.
  setActive(at(Modify_ON_OFF, 1), true);
  setActive(at(Modify_ON_OFF, 0), false);
}

void CAR_UPGRADE::BT_Modify_Close() {
  click(world());
  setActive(at(Modify_ON_OFF, 0), true);
  setActive(at(Modify_ON_OFF, 1), false);
}

void CAR_UPGRADE::Modify_BT_1() {
  click(world());
  // 1 stands for colours, 2 for rims and 3 for stickers, as kind reads them. An offer overwrites
  // this number with the kind of the item offered.
  world().global<GarageState>().MODIFY_INDEX = 1;
}
void CAR_UPGRADE::Modify_BT_2() {
  click(world());
  world().global<GarageState>().MODIFY_INDEX = 2;
}
void CAR_UPGRADE::Modify_BT_3() {
  click(world());
  world().global<GarageState>().MODIFY_INDEX = 3;
}

// Gathers what differs between paint, rims and stickers, so that offer, browse and the
// confirmation need no branches. The pointers lead to this component's own members: stepping
// through the browse pointer changes CLR_INDEX, RIM_INDEX or STR_INDEX itself. Any number other
// than 2 or 3, 0 included, means colours.
CAR_UPGRADE::Kind CAR_UPGRADE::kind(int modifyIndex) {
  switch (modifyIndex) {
    case 2:
      return {keys::WHEEL_TEXTURE, keys::WHEEL, &Wheel_Rim_Buy_Val, &RIM_INDEX, kRimCount};
    case 3:
      return {keys::STICKER_TEXTURE, keys::STICKER, &Sticker_Buy_Val, &STR_INDEX, kStickerCount};
    default:
      return {keys::COLOR_TEXTURE, keys::COLOR, &Color_Buy_Val, &CLR_INDEX, kColourCount};
  }
}

void CAR_UPGRADE::offer(int modifyIndex, int m) {
  click(world());
  const Kind k = kind(modifyIndex);
  const int n = carIndex();
  engine::PrefStore& prefs = world().prefs();
  // An item already owned is put on at once, without a dialog or a charge.
  if (prefs.getInt(carKey(n, k.owned, m)) != 0) {
    prefs.setInt(carKey(n, k.chosen), m);
    return;
  }
  const int* price = at(*k.prices, m - 1);
  if (!price) return;  // no such item
  if (gold() < *price) {
    notEnough();
    return;
  }
  menu(world(), &Splash::BT_Buy_Dialog_Open);
  // Buy_Index and MODIFY_INDEX together are all that the confirmation knows of this offer. The
  // price is not kept; it is looked up again from the list.
  Buy_Index = m;
  // Every item row is on screen whichever tab is on: the confirmation buys the kind offered.
  world().global<GarageState>().MODIFY_INDEX = modifyIndex;
}

void CAR_UPGRADE::BT_Color_Buy_Select(int m) { offer(1, m); }
void CAR_UPGRADE::BT_WheelRim_Buy_Select(int m) { offer(2, m); }
void CAR_UPGRADE::BT_Sticker_Buy_Select(int m) { offer(3, m); }

void CAR_UPGRADE::BT_Modify_BUY_YES() {
  const Kind k = kind(world().global<GarageState>().MODIFY_INDEX);
  const int n = carIndex();
  // Buy_Index keeps its value after a purchase, so the ownership test below is what stops a second
  // confirmation of the same item from paying again.
  const int m = Buy_Index;
  engine::PrefStore& prefs = world().prefs();
  // Buy_Index 0 (nothing offered) or outside the price list buys nothing.
  if (const int* price = at(*k.prices, m - 1); price && prefs.getInt(carKey(n, k.owned, m)) == 0) {
    if (gold() >= *price) {
      pay(*price);
      prefs.setInt(carKey(n, k.owned, m), 1);
      buySound(world());
      // A bought item is also put on, unlike a drive type or an assist, which takes another press.
      prefs.setInt(carKey(n, k.chosen), m);
    } else {
      notEnough();
    }
  }
  menu(world(), &Splash::BT_Buy_Dialog_Close);
}

void CAR_UPGRADE::browse(int modifyIndex, int step) {
  click(world());
  const Kind k = kind(modifyIndex);
  *k.browse = wrap(*k.browse, step, k.count);
  const int n = carIndex();
  engine::PrefStore& prefs = world().prefs();
  // Stepping onto an owned item puts it on, while an unowned one is only previewed. With colour 2
  // on and colour 3 not owned, a step forward moves the browse index to 3 and leaves the stored
  // colour at 2.
  if (prefs.getInt(carKey(n, k.owned, *k.browse)) != 0) prefs.setInt(carKey(n, k.chosen), *k.browse);
}

void CAR_UPGRADE::BT_Color_NEXT() { browse(1, 1); }
void CAR_UPGRADE::BT_Color_PREV() { browse(1, -1); }
void CAR_UPGRADE::BT_RIM_NEXT() { browse(2, 1); }
void CAR_UPGRADE::BT_RIM_PREV() { browse(2, -1); }
void CAR_UPGRADE::BT_STICKER_NEXT() { browse(3, 1); }
void CAR_UPGRADE::BT_STICKER_PREV() { browse(3, -1); }

// --- drive types and assists ------------------------------------------------------------------------

bool CAR_UPGRADE::buy(std::string_view ownedKey, int price) {
  const std::string key = carKey(carIndex(), ownedKey);
  engine::PrefStore& prefs = world().prefs();
  if (prefs.getInt(key) != 0) return true;
  if (gold() >= price) {
    pay(price);
    prefs.setInt(key, 1);
    buySound(world());
  } else {
    notEnough();
  }
  return false;
}

void CAR_UPGRADE::BT_DRIVE_AWD() {
  click(world());
  if (buy(keys::AWD_BUY, kAwdPrice)) world().prefs().setInt(carKey(carIndex(), keys::WHEEL_TYPE), 1);
}

void CAR_UPGRADE::BT_DRIVE_FWD() {
  click(world());
  world().prefs().setInt(carKey(carIndex(), keys::WHEEL_TYPE), 2);
}

void CAR_UPGRADE::BT_DRIVE_RWD() {
  click(world());
  if (buy(keys::RWD_BUY, kRwdPrice)) world().prefs().setInt(carKey(carIndex(), keys::WHEEL_TYPE), 3);
}

void CAR_UPGRADE::BT_SS_ABS() {
  click(world());
  const std::string key = carKey(carIndex(), keys::ABS);
  // ABS has no purchase step, so each press simply flips it; any non-zero value counts as on and
  // goes to 0.
  world().prefs().setInt(key, world().prefs().getInt(key) == 0 ? 1 : 0);
}

void CAR_UPGRADE::BT_SS_TCS() {
  click(world());
  if (!buy(keys::TCS_BUY, kTcsPrice)) return;
  // Reached only once TCS is owned, so the press that buys it leaves it as it was.
  const std::string key = carKey(carIndex(), keys::TCS);
  world().prefs().setInt(key, world().prefs().getInt(key) == 0 ? 1 : 0);
}

void CAR_UPGRADE::BT_SS_ESP() {
  click(world());
  if (!buy(keys::ESP_BUY, kEspPrice)) return;
  const std::string key = carKey(carIndex(), keys::ESP);
  world().prefs().setInt(key, world().prefs().getInt(key) == 0 ? 1 : 0);
}

void CAR_UPGRADE::BT_NITRO_BUY() {
  const int n = carIndex();
  if (n != 1 && n != 2) return;  // car 3 has no nitro
  const std::string key = carKey(n, keys::NITRO_BUY);
  if (gold() < Nitro_Price || world().prefs().getInt(key) != 0) {
    notEnough();
    return;
  }
  pay(Nitro_Price);
  // Ownership is all that is stored for nitro; there is no on/off key as there is for the assists.
  world().prefs().setInt(key, 1);
  buySound(world());
}

// --- control scheme and free coins ------------------------------------------------------------------

void CAR_UPGRADE::Controll_Click() {
  click(world());
  const int k = world().prefs().getInt(keys::CONTROL_NO);
  // Cycles 1, 2, 3 and back to 1, and a stored number outside that range also leads to 1.
  // applyControl then saves the result and changes the icon.
  applyControl(k >= 1 && k < 3 ? k + 1 : 1);
}

void CAR_UPGRADE::BT_FreeCoin() {
  // The same offer as the free-coin video buttons: a watched video pays 500 and locks it.
  if (!Video_ADS_Call::offerOpen(world())) return;
  // Raised before the video is asked for, because handOut discards a report that finds no request
  // pending. The return above keeps a press during the lock from leaving a request behind.
  world().prefs().setFloat(keys::WATCH_VIDEO_CALL, 1);
  if (FreeCoinVideo* video = FreeCoinVideo::find(world())) video->ShowVideo();
}

}  // namespace missions
