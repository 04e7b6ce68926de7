/*
 * Runs the career menu on one in-memory record, `data`, which onStart loads from disk or sets up
 * afresh before it fills the screens. The menu's operations then follow a common path: find the
 * car or level, change the record (paying first where there is a price), refresh the labels and
 * write the record back with SaveJsonData. The current choice is held in carName and
 * selectedCarVal, and the pop-up's pending question in the preferences, where SuccessResponse
 * picks it up. The coin key must be prepared before coins are read or written, and levels are read
 * through levelsView so that a short record can't be indexed past its end.
 */
#include "career/car_game_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "career/career_keys.hpp"
#include "career/career_sound_manager.hpp"
#include "career/device_settings.hpp"
#include "career/menu_manage_zu.hpp"
#include "career/save/career_defaults.hpp"
#include "career/save/coin_balance.hpp"
#include "career/save/coin_cipher.hpp"
#include "career/save/record_figures.hpp"
#include "career/ui_animation.hpp"
#include "core/player_name.hpp"
#include "core/scene_names.hpp"
#include "core/shared_instance.hpp"
#include "engine/app/app_services.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/files.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "kits/racing/menu_controller.hpp"
#include "paint_shop/brush_paint.hpp"
#include "paint_shop/tex_mat_manager.hpp"
#include "paint_shop/texture_manager.hpp"
#include "services/ads_facade.hpp"
#include "services/rate_us_share.hpp"

namespace career {

namespace {

// Gives null both for an index past the end and for an unset entry, so scene lists may be shorter
// than the code expects. A negative index cast to size_t becomes huge and gives null too.
template <class T>
T* at(const std::vector<engine::Ref<T>>& refs, std::size_t i) {
  return i < refs.size() ? refs[i].get() : nullptr;
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void setText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// The number a label shows in shortest decimal form (2, 2.5, 10000).
std::string number(float v) { return fmt::format("{}", v); }
std::string number(int v) { return std::to_string(v); }

// Guarantees that an index below count is valid in these lists, which is why levelsView's callers
// index them without further tests. textureWin may be one entry shorter: for a count of 15, 14
// entries pass. Any list added to Levels and read per level belongs in this test.
bool wholeLevels(const Levels& l, std::size_t count) {
  return l.levels.size() >= count && l.stars.size() >= count && l.racePosition.size() >= count &&
         l.difficulty.size() >= count && l.laps.size() >= count && l.RaceType.size() >= count &&
         l.Map.size() >= count && l.win_Top.size() >= count && l.win_Nitro.size() >= count &&
         l.win_Handling.size() >= count && l.timeInSec.size() >= count && l.textureWin.size() + 1 >= count;
}

Color toRecord(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// --- engine hooks ---------------------------------------------------------------------------------

void CarGameManager::onCreate() {
  deviceSettings();
  core::shareFirst(*this);
}

void CarGameManager::deviceSettings() { applyDeviceSettings(world().app()); }

void CarGameManager::onStart() {
  // 1. Empty record, pop-up texts, toggle listeners.
  data = GameData{};
  // Listeners go on before the toggles get their values: step 7 sets its toggle silently, while
  // step 9 relies on the listeners to apply a change.
  popUpManager = PopUpManager{};
  using Handler = void (CarGameManager::*)(bool);
  // The position in this table is the toggle's position in settingToggles, so its order must agree
  // with SoundToggle, MusicToggle and the other index constants. Swapping two rows would make one
  // switch drive the other's setting.
  static constexpr Handler kHandlers[] = {&CarGameManager::SoundCall, &CarGameManager::MusicCall,
                                          &CarGameManager::TiltCall,  &CarGameManager::TouchCall,
                                          &CarGameManager::PaintCall, &CarGameManager::DecalCall};
  for (std::size_t i = 0; i < std::size(kHandlers); ++i) {
    if (engine::Toggle* toggle = at(settingToggles, i)) {
      // The listener keeps a Ref and tests it at each call instead of capturing `this`, so a
      // toggle that outlives the manager does nothing.
      engine::Ref<CarGameManager> self(*this);
      const Handler handler = kHandlers[i];
      toggle->onValueChanged.addListener([self, handler](bool on) {
        if (CarGameManager* m = self.get()) (m->*handler)(on);
      });
    }
  }

  // 2. Save path.
  if (const std::string problem = prepareCoinKey(world().settings()); !problem.empty())
    engine::logError(problem);
  path = save().path().string();
  engine::log(path);

  // 3. First run: when the marker is missing, and also when the file is gone after one (an empty
  //    record has no cars, levels or coins to show). A store whose values could not be read (or
  //    that cannot keep the marker) says nothing about a first run: the career on disk is used
  //    as it is and left alone for the run.
  auto& prefs = world().prefs();
  // Both conditions are needed. An unset marker in a working store is an ordinary first run, and a
  // set marker is believed even if the store can't keep new values.
  const bool storeUnusable = prefs.getInt(keys::FirstTime) == 0 && !prefs.persistent();
  if (storeUnusable) {
    // Has to come before the record is read or anything is saved, so that no later step of the
    // start can write over the career on disk.
    holdCareerReadOnly();
  } else if (prefs.getInt(keys::FirstTime) == 0 || !save().exists()) {
    firstRun();
  }

  // 4. The record, then the locks. A file that cannot be read at all is kept aside and a new
  //    career set up, rather than left to be overwritten by the empty record's next save.
  const ReadOutcome outcome = readRecord();
  // A record that loaded is used as it stands. Otherwise the defaults exist in memory only, and
  // the coin labels are set again because readRecord filled them before the defaults were in
  // place.
  if (storeUnusable) {
    if (outcome != ReadOutcome::Loaded) {
      // Nothing to show from disk: the starting career, played for this run only.
      data = defaultGameData(toRecord(paintedCarColor()), coinKey(world().settings()));
      CoinValueSet();
    }
  } else if (outcome == ReadOutcome::Damaged && prefs.getInt(keys::FirstTime) == keys::kFirstTimeDone) {
    // Not reached while the marker is unset, which is the state after a first run whose save
    // failed, so the set-up isn't tried twice in one start.
    engine::logWarning("The career save cannot be read; it is kept aside and a new career is set up");
    moveStaleFileAside();
    firstRun();
    // Reads the new career back, which also clears the short-record state left by the damaged one.
    readRecord();
  }
  CheckLockedUnlockedLevel();

  // 5. The paint shop's level label and new-level marker.
  if (auto* tm = world().instance<paint_shop::TextureManager>()) {
    // The newest level open to the player: level 1 before the first win (the record's 0), and
    // the last level once every level is won (the record's one past it).
    if (tm->levelText)
      tm->levelText->text = "LEVEL-" + std::to_string(std::clamp(data.levels.LastPlayedMap, 1, kLevelCount));
    tm->ShowUnlockedLevel();
    // Comes after ShowUnlockedLevel so that the marker ends up hidden whatever that call did with
    // it.
    if (data.levels.LastPlayedMap == 16) setActive(tm->newLevelUnlockPref, false);
  }

  // 6. Stars.
  data.levels.totalStars = clampedTotal(data.levels.stars);
  // The total is worked out again from the separate stars at each start, so a stored total that
  // disagrees with them is replaced.
  setText(totalstar, std::to_string(data.levels.totalStars));

  // 7. Tilt toggle from the control type.
  const bool tilt = prefs.getString(keys::MobileControlType) == keys::Tilt;
  setToggleSprite(TiltToggle, tilt ? 4 : 5);
  // Set without notifying, because TiltCall would write the control preferences again and play the
  // button sound during start-up.
  if (engine::Toggle* t = at(settingToggles, TiltToggle)) t->setIsOnWithoutNotify(tilt);

  // 8. Menu music.
  if (auto* sm = world().instance<CareerSoundManager>()) sm->PlayMusic(0);

  // 9. Sound and music toggles from the record (their listeners apply and save a change).
  if (engine::Toggle* t = at(settingToggles, SoundToggle)) t->setIsOn(data.Sound);
  if (engine::Toggle* t = at(settingToggles, MusicToggle)) t->setIsOn(data.Music);
  // The pictures are set here as well because a toggle that already had the record's value reports
  // no change, and its listener would then leave the old picture.
  setToggleSprite(SoundToggle, data.Sound ? 0 : 1);
  setToggleSprite(MusicToggle, data.Music ? 2 : 3);

  // 10. Texture locks, buy options, banner.
  if (auto* tm = world().instance<paint_shop::TextureManager>()) tm->CheckActiveCar();
  Buying_Options();
  Show_Hide_BannnerAd(true);

  // 11. Level list, control choice, volume sliders.
  if (auto* mm = world().instance<Menu_Manage_Zu>()) {
    mm->ArrangeLevels();
    mm->ResrttingLevels();
    mm->ResettingControls();
    mm->ResetingSliders();
  }
}

void CarGameManager::onFrame() {
  if (world().input().backPressed()) BackKey();
}

void CarGameManager::registerOperations(engine::Operations& ops) {
  // Scene content calls the methods by these strings, so a string has to stay the same even when
  // the method behind it is renamed.
  ops.add("SelectLevel", &CarGameManager::SelectLevel);
  ops.add("ShowUpgrade", &CarGameManager::ShowUpgrade);
  ops.add("LetsUpgrade", &CarGameManager::LetsUpgrade);
  ops.add("PopUpManage", &CarGameManager::PopUpManage);
  ops.add("SuccessResponse", &CarGameManager::SuccessResponse);
  ops.add("UserNameFinal", &CarGameManager::UserNameFinal);
  ops.add("UserNameDefaultShow", &CarGameManager::UserNameDefaultShow);
  ops.add("DefaultNameSet", &CarGameManager::DefaultNameSet);
  ops.add("SaveData", &CarGameManager::SaveData);
  ops.add("SetColor", &CarGameManager::SetColor);
  ops.add("SaveCarColor", &CarGameManager::SaveCarColor);
  ops.add("ShowInterstialAdd", &CarGameManager::ShowInterstialAdd);
  ops.add("Show_Hide_BannnerAd", &CarGameManager::Show_Hide_BannnerAd);
  ops.add("PlayButtonSound", &CarGameManager::PlayButtonSound);
  ops.add("SoundCall", &CarGameManager::SoundCall);
  ops.add("MusicCall", &CarGameManager::MusicCall);
  ops.add("TiltCall", &CarGameManager::TiltCall);
  ops.add("TouchCall", &CarGameManager::TouchCall);
  ops.add("PaintCall", &CarGameManager::PaintCall);
  ops.add("DecalCall", &CarGameManager::DecalCall);
  ops.add("DailyRewardCoins", &CarGameManager::DailyRewardCoins);
  ops.add("Buying_Options", &CarGameManager::Buying_Options);
  ops.add("CheckLockedUnlockedLevel", &CarGameManager::CheckLockedUnlockedLevel);
  ops.add("CoinValueSet", &CarGameManager::CoinValueSet);
  ops.add("ReadJsonData", &CarGameManager::ReadJsonData);
  // Wrapped in a lambda that drops the bool result, as the operations above all return nothing.
  ops.addCall<CarGameManager>("SaveJsonData", [](CarGameManager& m) { m.SaveJsonData(); });
}

// --- first run and the record ----------------------------------------------------------------------

CareerSave CarGameManager::save() const { return CareerSave(world().files(), SaveHolder::CarGameManager); }

// Does nothing when there is no save. The copy is made before the original is removed, so a
// failure at either step leaves the career in its usual place.
void CarGameManager::moveStaleFileAside() {
  // An earlier career is kept as "data.json.N" (the first free N) rather than deleted: a prefs
  // store that was reset or damaged must not cost the player a career.
  const CareerSave s = save();
  if (!s.exists()) return;
  auto& files = world().files();
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = std::string(CareerSave::kFileName) + "." + std::to_string(n);
    // With data.json.1 and data.json.2 taken, the career goes to data.json.3. Files set aside
    // earlier aren't overwritten.
    if (files.exists(aside)) continue;
    if (files.copy(CareerSave::kFileName, aside) && files.remove(CareerSave::kFileName)) {
      engine::log("The earlier career is kept in " + files.pathOf(aside).string());
      return;
    }
    // A failed copy or removal ends the search, since another number wouldn't help; the error
    // below is logged, as it is when all 999 names are taken.
    break;
  }
  engine::logError("Unable to move the earlier career aside; it is left in " + s.path().string());
}

// Takes the body being painted first, then the picker's first car, then white, so callers get a
// colour even in a scene without a paint shop.
engine::Color CarGameManager::paintedCarColor() const {
  if (auto* painter = world().instance<paint_shop::BrushPaint>())
    if (engine::Renderer* body = painter->body()) return body->material().color();
  if (auto* picker = world().instance<paint_shop::TexMatManager>())
    if (engine::Renderer* body = picker->bodyOf(0)) return body->material().color();
  return engine::Color::white;
}

// Serves two cases, told apart by the marker. Unset: an old file is moved aside and the
// preferences are reset. Set, but with the file gone or damaged: only the record is rebuilt. Both
// then go through the same save and level selection.
void CarGameManager::firstRun() {
  auto& prefs = world().prefs();
  const bool firstStart = prefs.getInt(keys::FirstTime) == 0;
  if (firstStart) {
    if (save().exists()) engine::log("Delete File");
    moveStaleFileAside();
    // Prefs defaults of the career. "RATE_CLICK" is shared with the missions game and is left
    // alone. A career whose file went missing later keeps the player's name and settings.
    prefs.setString(keys::PlayerName, "You");
    prefs.setString(keys::MobileControlType, keys::Tilt);
    prefs.setString(keys::AutoAcceleration, keys::True);
    prefs.setString(keys::SelectedMap, core::scene_names::careerLevel(1));
    prefs.setInt(keys::RateCout, 0);
    prefs.setString(keys::ShowRateScreen, keys::False);
    prefs.setFloat(keys::MusicVolume, 1.0f);
    prefs.setFloat(keys::SoundVolume, 1.0f);
  } else {
    engine::logWarning("The career save is missing; a new career is set up");
  }

  data = defaultGameData(toRecord(paintedCarColor()), coinKey(world().settings()));
  // The marker is set only once the defaults are on disk, so a failed save runs this again.
  if (!SaveJsonData()) {
    engine::logError("The first-run career could not be saved; it is set up again at the next start");
    return;
  }
  prefs.setInt(keys::FirstTime, keys::kFirstTimeDone);
  // Puts the first level's race set-up, track preference and car in place. It saves the record
  // once more, which is why it waits until the first save has worked.
  SelectLevel(0);
}

void CarGameManager::ReadJsonData() { readRecord(); }

// Every reload goes through here, because the fallback levels and the once-only warning belong to
// the record being replaced. Keeping them would hide a record that has since become whole, or
// silence the warning for a new short one.
ReadOutcome CarGameManager::readRecord() {
  const ReadOutcome outcome = save().ReadJsonData(data);
  shortRecordReported_ = false;
  fallbackLevels_.reset();
  CoinValueSet();
  return outcome;
}

// Returns true only when the record was written. Most callers ignore the result, since the player
// is told here; firstRun needs it to decide whether the marker may be set.
bool CarGameManager::SaveJsonData() {
  if (save().SaveJsonData(data)) return true;
  // A career held read-only for the run refuses every save; the player was told so at start, and
  // that notice stays up.
  if (world().files().saves().readOnlyReason(CareerSave::kFileName)) return false;
  // The change stays in the menu's copy (a later save that works stores it); the player is told
  // that it is not on disk.
  const std::string* why = world().files().saves().failureOf(CareerSave::kFileName);
  showNotice(std::string(kNotSavedTitle),
             std::string(kNotSavedText) + (why ? *why : std::string("see the log")));
  return false;
}

// Once the hold is set, SaveJsonData returns false without a new notice, so this one message
// stands for the whole run. Changes made in the menu last only as long as the record in memory.
void CarGameManager::holdCareerReadOnly() {
  const engine::PrefStore& prefs = world().prefs();
  const std::string why =
      prefs.memoryOnlyReason().empty() ? std::string("it cannot keep changes") : prefs.memoryOnlyReason();
  engine::logError("The preference store cannot be used (" + why +
                   "); the career is loaded as it is and is read-only for this run");
  world().files().saves().holdReadOnly(
      CareerSave::kFileName, "the preference store cannot be used, so the career is read-only for this run");
  showNotice(std::string(kReadOnlyTitle), std::string(kReadOnlyText));
}

// Shares its panel and two labels with PopUpManage, so a notice replaces a question that is still
// open, both on screen and in the stored kind.
void CarGameManager::showNotice(const std::string& title, const std::string& text) {
  // Kind 0: confirming the notice only closes it (a stored buy or quit must not run).
  world().prefs().setInt(keys::PopUpManager, 0);
  if (engine::Text* label = at(moreGames, 0)) label->text = title;
  if (engine::Text* label = at(moreGames, 1)) label->text = text;
  setActive(popup, true);
}

// Gives the record's levels, or the defaults when any list is too short; the record itself isn't
// mended. A reference to the defaults dies at the next readRecord, so take it afresh after a
// reload and don't store it.
const Levels& CarGameManager::levelsView() {
  if (wholeLevels(data.levels, static_cast<std::size_t>(totalLevels))) return data.levels;
  if (!shortRecordReported_) {
    engine::logWarning("The career record's level lists are short; its levels are shown from the defaults");
    shortRecordReported_ = true;
  }
  if (!fallbackLevels_) fallbackLevels_ = defaultLevels();
  return *fallbackLevels_;
}

// The first match wins, and an unknown name gives null. The pointer leads into data.spec, so it
// mustn't be kept across a reload or any change to the list's size.
Specification* CarGameManager::carNamed(std::string_view name) {
  for (auto& car : data.spec)
    if (car.carName == name) return &car;
  return nullptr;
}

Specification* CarGameManager::carAt(int i) {
  // The sign is tested before the cast, as -1 would otherwise turn into a huge index.
  if (i < 0 || static_cast<std::size_t>(i) >= data.spec.size()) return nullptr;
  return &data.spec[static_cast<std::size_t>(i)];
}

// --- coins ---------------------------------------------------------------------------------------

std::string CarGameManager::Encrypt(const std::string& balanceText) const {
  // The career:: prefix selects the free function; the bare name would find this method. A failure
  // comes back as an empty string.
  auto r = career::Encrypt(balanceText, coinKey(world().settings()));
  return r ? *r.value : std::string{};
}

std::string CarGameManager::Decrypt(const std::string& coinText) const {
  auto r = career::Decrypt(coinText, coinKey(world().settings()));
  return r ? std::to_string(*r.value) : std::string{};
}

// An unreadable balance gives no value instead of 0, so callers can tell it from a player who has
// no coins.
std::optional<int> CarGameManager::balance() const {
  auto r = readCoins(data, coinKey(world().settings()));
  if (!r) {
    engine::logWarning("The coin balance cannot be read: " + r.error);
    return std::nullopt;
  }
  return *r.value;
}

void CarGameManager::CoinValueSet() {
  const auto coins = balance();
  // Labels keep their last figure when the balance can't be read, instead of showing a wrong one.
  if (!coins) return;
  for (auto& label : coinsText) setText(label, std::to_string(*coins));
}

void CarGameManager::showNotEnough() {
  engine::log("No Enough Coins");
  setActive(noEnoughCoins, true);
}

// The record is changed first, then shown and saved. A refused credit returns before both, leaving
// labels and file as they were.
void CarGameManager::DailyRewardCoins(int amount) {
  const CoinChange change = addCoins(data, amount, coinKey(world().settings()));
  if (!change.changed()) {
    engine::logWarning("Daily reward of " + std::to_string(amount) + " not credited: " + change.error);
    return;
  }
  CoinValueSet();
  SaveJsonData();
}

// --- levels --------------------------------------------------------------------------------------

std::optional<std::pair<int, int>> CarGameManager::carAndTextureOfLevel(int level) {
  // Four levels share a car, and the rest of the division is the texture. Level index 6 gives car
  // 1 and texture 2; index 13 gives car 3 and texture 1. The cap at 3 holds the last levels on the
  // fourth car.
  if (level < 0 || level >= kLevelCount) return std::nullopt;
  const int car = std::min(level / 4, 3);
  return std::pair{car, level - 4 * car};
}

// Takes a level index counted from 0, while labels and track scenes count from 1. An index out of
// range is refused before anything changes, so the earlier selection stays complete.
void CarGameManager::SelectLevel(int value) {
  if (value < 0 || value >= totalLevels) {
    engine::logWarning("SelectLevel: there is no level index " + std::to_string(value));
    return;
  }
  const auto i = static_cast<std::size_t>(value);
  const Levels& levels = levelsView();

  // 1. The race set-up for the kit.
  if (auto* kit = kitMenu()) {
    kit->BT_SELECT_RaceType(levels.RaceType[i]);
    kit->BT_SELECT_AiDifficulty(levels.difficulty[i]);
    kit->BT_SELECT_Laps(levels.laps[i]);
    kit->BT_SELECT_AiCount(kOpponents);
  }
  // 2. The level's track scene; a track outside the list falls back to the level's own number.
  int track = clampedAdd(levels.Map[i], 1);
  // Map counts from 0, so a Map of 4 means track 5. If level index 6 names a track outside the
  // list, track 7 is used.
  if (track < 1 || track > totalLevels) {
    engine::logWarning(fmt::format("Level {} names track {}, which does not exist; track {} is used",
                                   value + 1, track, value + 1));
    track = value + 1;
  }
  // The preference holds the track's scene, while the record below holds the level index. They
  // differ when a level borrows another track: index 6 with a Map of 2 stores the scene of track 3
  // and the number 6.
  world().prefs().setString(keys::SelectedMap, core::scene_names::careerLevel(track));
  // 3. Record and kit preferences.
  data.levels.SelectedMap = value;
  if (auto* kit = kitMenu()) kit->CustomSave();
  SaveJsonData();
  // 4. The persistent copy picks up the selection.
  if (auto* sm = world().instance<CareerSoundManager>()) {
    sm->data.levels.SelectedMap = value;
    sm->ReadJsonData();
  }
  // 5. Labels.
  if (touchpad) touchpad->transform().setLocalPosition({30, -44, 0});
  setText(levelNumber, "LEVEL-" + std::to_string(value + 1));
  // Despite its name this is the level index. It must be set before AddPayerCar, which derives car
  // and texture from it, and Buying_Options later uses it to pick the level's figures.
  selectedCarVal = value;
  // 6. The level's car.
  AddPayerCar();
}

// Derives car and texture from the selected level, then passes them to the picker, the sound
// manager's record, the car's own record and the texture manager. A level outside the range
// changes nothing, and a manager absent from the scene is passed over.
void CarGameManager::AddPayerCar() {
  const auto carTex = carAndTextureOfLevel(selectedCarVal);
  if (!carTex) return;
  const auto [car, tex] = *carTex;
  if (auto* picker = world().instance<paint_shop::TexMatManager>()) picker->ChangeCar(car);
  if (auto* sm = world().instance<CareerSoundManager>()) sm->data.selectedCar = car;
  if (Specification* spec = carAt(car)) spec->selectedTex = tex;
  if (auto* tm = world().instance<paint_shop::TextureManager>()) tm->TextureNumber(tex);
}

// Run again after anything that may change the locks. It stops at the shorter of the button list
// and the level count, so spare buttons keep their scene state.
void CarGameManager::CheckLockedUnlockedLevel() {
  const Levels& levels = levelsView();
  const std::size_t count = std::min(lvlObj.levelObj.size(), static_cast<std::size_t>(totalLevels));
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* button = lvlObj.levelObj[i].get();
    if (!button) continue;
    const bool unlocked = levels.levels[i];
    if (auto* b = button->getComponent<engine::Button>()) b->interactable = unlocked;
    // The button's layout is fixed by position: child 2 is the lock, and the first child of child
    // 3 is the race type label. Reordering the children in the scene would switch the wrong
    // object.
    if (engine::Transform* lock = button->transform().child(2)) lock->gameObject().setActive(!unlocked);
    const int code = levels.RaceType[i];
    // Only these three codes replace the label; for any other code the text from the scene stays.
    if (code == 1 || code == 2 || code == 6) {
      if (engine::Transform* holder = button->transform().child(3))
        if (engine::Transform* label = holder->child(0))
          if (auto* text = label->gameObject().getComponent<engine::Text>())
            text->text = std::string(kits::racing::raceTypeNameOfCode(code));
    }
  }
}

// --- cars ----------------------------------------------------------------------------------------

std::string CarGameManager::upgradeLine(const std::string& now, const std::string& after) {
  // Builds rich text with both figures and a red arrow between them: 10 and 8 show as "10 > 8",
  // the 8 in green.
  return "<size=70>" + now + "</size> <color=\"red\"><size=70> > </size></color> <color=\"green\"><size=70>" +
         after + "</size></color>";
}

// Refreshes the garage for the car named carName. An owned car gets the modify, upgrade and play
// controls, another one the buy panel. If no record has that name, nothing is touched.
void CarGameManager::Buying_Options() {
  const Levels& levels = levelsView();
  const auto level = static_cast<std::size_t>(std::clamp(selectedCarVal, 0, totalLevels - 1));
  for (auto& car : data.spec) {
    if (car.carName != carName) continue;
    setActive(modifyCar, car.purchase);
    setActive(upgradeCar, car.purchase);
    setActive(playrace, car.purchase);
    setActive(parentBuyCar, !car.purchase);
    // Written only for a car still to be bought. PopUpManage later quotes this label in its
    // question, so it has to be fresh by then.
    if (!car.purchase) setText(priceOfCar, std::to_string(car.price));

    if (engine::Text* label = at(ugradeDetails, 0))
      label->text = upgradeLine(number(car.acceleration), number(clampedAdd(car.acceleration, -2)));

    // Top speed and nitro here are the selected level's figures, whereas the sliders below show
    // the car's own, so text and bar may differ.
    if (engine::Text* label = at(cardata1.carDetails, 1))
      label->text = "<size=+20><color=\"white\">" + number(levels.win_Top[level]) +
                    "</color></size><size=+10> kmph</size>";
    if (engine::Text* label = at(cardata1.carDetails, 3))
      label->text = "<size=+20><color=\"white\">" + number(levels.win_Nitro[level]) +
                    "</color></size><size=+10> sec</size>";
    // The card's other two figures, so no gauge of the card stands empty: the car's acceleration
    // and the level's handling figure (as the paint shop shows it).
    if (engine::Text* label = at(cardata1.carDetails, 0))
      label->text =
          "<size=+20><color=\"white\">" + number(car.acceleration) + "</color></size><size=+10> sec</size>";
    if (engine::Text* label = at(cardata1.carDetails, 2); label && level < levels.win_Handling.size())
      label->text = "<size=+20><color=\"white\">" + number(levels.win_Handling[level]) +
                    "</color></size><size=+10> gs</size>";
    // Slider positions are 0 acceleration, 1 top speed, 2 handling and 3 nitro, the same order
    // ShowUpgrade uses for its sliders and texts.
    if (engine::Slider* bar = at(cardata1.carSlider, 0)) bar->setValue(static_cast<float>(car.acceleration));
    if (engine::Slider* bar = at(cardata1.carSlider, 2)) bar->setValue(car.handling);
    if (engine::Slider* bar = at(cardata1.carSlider, 1)) bar->setValue(static_cast<float>(car.topSpeed));
    if (engine::Slider* bar = at(cardata1.carSlider, 3)) bar->setValue(static_cast<float>(car.nitro));
    setText(nameOfCar, car.carName);
  }
}

// Fills the upgrade panel without changing the record; LetsUpgrade does the buying.
void CarGameManager::ShowUpgrade() {
  Specification* car = carNamed(carName);
  if (!car) return;
  const float values[4] = {static_cast<float>(car->acceleration), static_cast<float>(car->topSpeed),
                           car->handling, static_cast<float>(car->nitro)};
  for (std::size_t i = 0; i < 4; ++i)
    if (engine::Slider* bar = at(upgradeSlider, i)) bar->setValue(values[i]);

  const std::string now[4] = {number(car->acceleration), number(car->topSpeed), number(car->handling),
                              number(car->nitro)};
  setActive(upgradesDone, car->updateCount >= kMaxUpgrades);
  // Returns before the price lookup. The price list has three entries, so kMaxUpgrades can't be
  // raised above 3 without adding prices here and in LetsUpgrade.
  if (car->updateCount >= kMaxUpgrades) {
    setActive(coinsPopUp, false);
    setActive(upgradeBt, false);
    for (std::size_t i = 0; i < 4; ++i)
      if (engine::Text* label = at(ugradeDetails, i)) label->text = "<size=70>" + now[i] + "</size>";
    return;
  }
  setActive(coinsPopUp, true);
  setActive(upgradeBt, true);
  // The preview shows the step an upgrade applies.
  const std::string after[4] = {number(clampedAdd(car->acceleration, -2)),
                                number(clampedAdd(car->topSpeed, 20)), number(car->handling + 2.0f),
                                number(clampedAdd(car->nitro, 3))};
  // A car with a top speed of 180 and a nitro of 4 shows "180 > 200" and "4 > 7".
  for (std::size_t i = 0; i < 4; ++i)
    if (engine::Text* label = at(ugradeDetails, i)) label->text = upgradeLine(now[i], after[i]);
  const int prices[3] = {car->updatePurchase1, car->updatePurchase2, car->updatePurchase3};
  setText(updatePrice, std::to_string(prices[std::max(car->updateCount, 0)]));
}

// Pays first and improves the car only once the coins are taken; one save at the end then writes
// the new balance and the new figures together.
void CarGameManager::LetsUpgrade() {
  Specification* car = carNamed(carName);
  if (!car) return;
  // The count is tested at both ends because it indexes the prices below. A car that isn't owned
  // can't be upgraded either.
  if (!car->purchase || car->updateCount >= kMaxUpgrades || car->updateCount < 0) {
    engine::log("No upgrade left for " + carName);
    setActive(upgradePopup, false);
    return;
  }
  const int prices[3] = {car->updatePurchase1, car->updatePurchase2, car->updatePurchase3};
  // The number of upgrades already made picks the price: none made costs updatePurchase1, one made
  // costs updatePurchase2.
  const int price = prices[car->updateCount];
  const CoinChange change = spendCoins(data, price, coinKey(world().settings()));
  if (change.status == CoinChange::Status::NotEnoughCoins) {
    setActive(noEnoughCoins, true);
    setActive(upgradePopup, false);
    return;
  }
  // Covers a refusal for any reason other than a lack of coins. The upgrade pop-up stays open and
  // the car is unchanged.
  if (!change.changed()) {
    engine::logWarning("The upgrade was not bought: " + change.error);
    return;
  }
  if (purchaseParticle) purchaseParticle->play();
  // The same steps are written out in ShowUpgrade's preview, so change them in both places.
  // Figures of 10, 180 and 4 become 8, 200 and 7; acceleration falls because it is a time in
  // seconds.
  car->acceleration = clampedAdd(car->acceleration, -2);
  car->topSpeed = clampedAdd(car->topSpeed, 20);
  car->nitro = clampedAdd(car->nitro, 3);
  car->handling += 2.0f;
  car->updateCount += 1;
  CoinValueSet();
  Buying_Options();
  SaveJsonData();
  setActive(upgradePopup, false);
  setActive(touchpad, true);
}

// --- pop-ups -------------------------------------------------------------------------------------

void CarGameManager::PopUpManage(int kind) {
  // Stored before the kind is examined, so an unknown kind also replaces the previous question.
  // SuccessResponse then finds nothing to do for it, instead of running an older purchase.
  world().prefs().setInt(keys::PopUpManager, kind);
  std::string title, content;
  switch (static_cast<PopUpKind>(kind)) {
    case PopUpKind::MoreGames:
      title = popUpManager.TitleMoreGame, content = popUpManager.ContentMoreGame;
      break;
    case PopUpKind::Quit:
      title = popUpManager.TitleExit, content = popUpManager.ContentExit;
      break;
    case PopUpKind::BuyCar:
      title = popUpManager.TitlePurchase;
      // The price is quoted from the label, but buyCar charges the record's price; the two agree
      // when Buying_Options has run for this car.
      content = "Do you Want to buy " + carName + " For " + (priceOfCar ? priceOfCar->text : std::string{}) +
                " Coins";
      break;
    case PopUpKind::Rate:
      title = popUpManager.TitleRateUs, content = popUpManager.ContentRateUs;
      break;
    case PopUpKind::BuyTexture: {
      title = popUpManager.TitlePurchase;
      const auto* tm = world().instance<paint_shop::TextureManager>();
      const engine::Text* price = tm ? tm->priceLabel() : nullptr;
      content = popUpManager.carTexture + (price ? price->text : std::string{});
      break;
    }
    default:
      // An unknown kind opens no pop-up and leaves the texts alone.
      return;
  }
  if (engine::Text* label = at(moreGames, 0)) label->text = title;
  if (engine::Text* label = at(moreGames, 1)) label->text = content;
  setActive(popup, true);
}

// Carries out the question last stored by PopUpManage. A kind of 0, left by showNotice, falls to
// the default and just closes the pop-up.
void CarGameManager::SuccessResponse() {
  const int kind = world().prefs().getInt(keys::PopUpManager);
  // Closed before the action runs, because a purchase whose save fails opens the same panel for
  // its notice. Closing it afterwards would hide that message.
  setActive(popup, false);
  switch (static_cast<PopUpKind>(kind)) {
    case PopUpKind::MoreGames:
      if (auto* share = world().instance<services::RateUS_Share>()) share->User_MoreGame_Click();
      break;
    case PopUpKind::Quit:
      world().app().quit();
      break;
    case PopUpKind::BuyCar:
      buyCar();
      break;
    case PopUpKind::Rate:
      if (auto* share = world().instance<services::RateUS_Share>()) share->User_RateUS_Click();
      break;
    case PopUpKind::BuyTexture:
      buyTexture();
      break;
    default:
      break;
  }
}

void CarGameManager::buyCar() {
  Specification* car = carNamed(carName);
  if (!car) return;
  // An owned car is turned away before any coins are spent, so confirming twice doesn't charge
  // twice.
  if (car->purchase) {
    engine::log(carName + " is owned already");
    return;
  }
  const CoinChange change = spendCoins(data, car->price, coinKey(world().settings()));
  if (change.status == CoinChange::Status::NotEnoughCoins) return showNotEnough();
  if (!change.changed()) {
    engine::logWarning("The car was not bought: " + change.error);
    return;
  }
  // Marks every record with this name, matching Buying_Options, which also goes through all of
  // them.
  for (auto& c : data.spec)
    if (c.carName == carName) c.purchase = true;
  if (purchaseParticle) purchaseParticle->play();
  CoinValueSet();
  Buying_Options();
  SaveJsonData();
  CheckLockedUnlockedLevel();
  if (auto* picker = world().instance<paint_shop::TexMatManager>()) {
    // The car on show becomes the selected one only if it exists and is owned, as it needn't be
    // the car just bought.
    if (Specification* shown = carAt(picker->counter); shown && shown->purchase)
      data.selectedCar = picker->counter;
    setActive(picker->carSelectBack, true);
  }
}

void CarGameManager::buyTexture() {
  auto* picker = world().instance<paint_shop::TexMatManager>();
  auto* tm = world().instance<paint_shop::TextureManager>();
  if (!picker || !tm) return;
  Specification* car = carAt(picker->counter);
  const int tex = tm->selectedTex;
  // The tables below have four entries, so the texture index must lie in 0 to 3.
  if (!car || tex < 0 || tex > 3) return;
  // Pointers to the flags let one index serve both ownership and price: index 2 reads tex3 and
  // tex3Price, and the purchase sets the same flag.
  bool* owned[4] = {&car->tex1, &car->tex2, &car->tex3, &car->tex4};
  const int prices[4] = {car->tex1Price, car->tex2Price, car->tex3Price, car->tex4Price};
  if (*owned[tex]) {
    engine::log("Texture " + std::to_string(tex + 1) + " of " + car->carName + " is owned already");
    return;
  }
  const CoinChange change = spendCoins(data, prices[tex], coinKey(world().settings()));
  if (change.status == CoinChange::Status::NotEnoughCoins) {
    // The touch pad is switched off while the message about missing coins is up; the successful
    // path switches it on again.
    setActive(touchpad, false);
    return showNotEnough();
  }
  if (!change.changed()) {
    engine::logWarning("The texture was not bought: " + change.error);
    return;
  }
  *owned[tex] = true;
  setActive(tm->textBuy, false);
  CoinValueSet();
  SaveJsonData();
  tm->CheckActiveCar();
  car->selectedTex = tex;
  setActive(touchpad, true);
  setActive(playBtDecal, true);
}

// --- name ----------------------------------------------------------------------------------------

void CarGameManager::UserNameFinal() {
  const std::string name = core::cleanPlayerName(userName ? userName->text() : std::string{});
  // Counts characters and not bytes, after cleaning: two accented letters may take four bytes in
  // UTF-8 but are still too short. A refused name leaves the stored one unchanged and the panel
  // open.
  if (core::codePointCount(name) < 3) {
    if (userName && userName->placeholder) userName->placeholder->text = std::string(kNameRefused);
    setText(nameNotice, std::string(kNameRefused));
    return;
  }
  setText(nameNotice, "");
  setActive(usernameObj, false);
  setActive(touchpad, true);
  world().prefs().setString(keys::PlayerName, name);
}

void CarGameManager::UserNameDefaultShow() {
  setText(placrHolder, world().prefs().getString(keys::PlayerName));
  setText(nameNotice, "");
}

void CarGameManager::DefaultNameSet() {
  // Writes straight to the preferences without UserNameFinal's check; "Player" alone is already
  // long enough to pass it.
  world().prefs().setString(keys::PlayerName, "Player" + std::to_string(world().random().range(0, 999)));
}

// --- settings toggles ----------------------------------------------------------------------------

void CarGameManager::setToggleSprite(int toggle, int sprite) {
  // Pictures come in pairs, on before off: 0 and 1 for sound, 2 and 3 for music, 4 and 5 for tilt.
  // A missing toggle or a picture outside the list changes nothing.
  engine::Toggle* t = at(settingToggles, static_cast<std::size_t>(toggle));
  if (!t || sprite < 0 || static_cast<std::size_t>(sprite) >= toggle_on_off.size()) return;
  if (auto* image = t->gameObject().getComponent<engine::Image>())
    image->sprite = toggle_on_off[static_cast<std::size_t>(sprite)];
}

void CarGameManager::CheckForSoundStatus() {
  auto* sm = world().instance<CareerSoundManager>();
  if (!sm || !sm->sound) return;
  if (!sm->sound->enabled()) sm->sound->setEnabled(true);
  // Muting works through the volume while the source stays enabled, so switching sound back on
  // only has to raise it.
  sm->sound->volume = data.Sound ? 1.0f : 0.0f;
}

// Enabling a stopped source also starts its music, and the volume follows afterwards. An absent
// sound manager or music source ends the call early.
void CarGameManager::CheckForMusicStatus() {
  auto* sm = world().instance<CareerSoundManager>();
  if (!sm || !sm->music) return;
  if (!sm->music->enabled()) {
    sm->music->setEnabled(true);
    sm->music->play();
  }
  // The level comes from the music slider; without the level list the switch alone decides.
  if (auto* levels = world().instance<Menu_Manage_Zu>())
    levels->applyMusicVolume();
  else
    sm->music->volume = data.Music ? 1.0f : 0.0f;
}

void CarGameManager::SoundCall(bool on) {
  setToggleSprite(SoundToggle, on ? 0 : 1);
  // The record must be updated before CheckForSoundStatus, which reads the volume from it.
  // MusicCall keeps the same order.
  data.Sound = on;
  CheckForSoundStatus();
  SaveJsonData();
  PlayButtonSound(1);
}

void CarGameManager::MusicCall(bool on) {
  setToggleSprite(MusicToggle, on ? 2 : 3);
  data.Music = on;
  CheckForMusicStatus();
  SaveJsonData();
  PlayButtonSound(1);
}

void CarGameManager::TiltCall(bool on) {
  setToggleSprite(TiltToggle, on ? 4 : 5);
  auto& prefs = world().prefs();
  // The control type is kept in the preferences and not in the career record, so no SaveJsonData
  // follows.
  prefs.setString(keys::MobileControlType, on ? keys::Tilt : keys::Touch);
  prefs.setString(keys::AutoAcceleration, keys::True);
  PlayButtonSound(1);
}

void CarGameManager::TouchCall(bool on) {
  // Only switching on has an effect beyond the button sound; switching off leaves the chosen
  // control as it is.
  if (on) {
    // Gives null if the toggle, its first child or that child's image is missing, so a partly
    // built settings panel is tolerated.
    auto childImage = [&](int toggle) -> engine::Image* {
      engine::Toggle* t = at(settingToggles, static_cast<std::size_t>(toggle));
      engine::Transform* child = t ? t->transform().child(0) : nullptr;
      return child ? child->gameObject().getComponent<engine::Image>() : nullptr;
    };
    if (auto* image = childImage(TouchToggle)) image->setEnabled(true);
    if (auto* image = childImage(TiltToggle)) image->setEnabled(false);
    auto& prefs = world().prefs();
    prefs.setString(keys::MobileControlType, keys::Touch);
    prefs.setString(keys::AutoAcceleration, keys::True);
  }
  PlayButtonSound(1);
}

// Paint and stickers are a choice of one, shown by the two toggles' check marks: switching one on
// switches the other off, and the one on stays on when clicked again (one mode is always chosen).
// Their faces keep their own look (the settings' sound, music and tilt pictures are not theirs).
void CarGameManager::choosePaintMode(bool stickers, bool on) {
  engine::Toggle* chosen = at(settingToggles, static_cast<std::size_t>(stickers ? DecalToggle : PaintToggle));
  engine::Toggle* other = at(settingToggles, static_cast<std::size_t>(stickers ? PaintToggle : DecalToggle));
  if (!on) {
    // Switching off the only mode in use is undone, silently, so the listener isn't called again
    // from here. If the other toggle is on, this one may stay off.
    if (chosen && !(other && other->isOn())) chosen->setIsOnWithoutNotify(true);
    return;
  }
  if (auto* painter = world().instance<paint_shop::BrushPaint>()) {
    painter->carPaint = !stickers;
    painter->DecalPaint = stickers;
  }
  // With stickers on, a click on paint sets carPaint, clears DecalPaint and takes the sticker
  // toggle's mark away here without calling DecalCall.
  if (other) other->setIsOnWithoutNotify(false);
  PlayButtonSound(1);
}

void CarGameManager::PaintCall(bool on) { choosePaintMode(false, on); }

void CarGameManager::DecalCall(bool on) { choosePaintMode(true, on); }

// --- car record ----------------------------------------------------------------------------------

void CarGameManager::SaveData() {
  // Copies the manager's own four figures over those of the named car. They must hold that car's
  // values at this point, or it is saved with another's.
  for (auto& car : data.spec) {
    if (car.carName != carName) continue;
    car.acceleration = acceleration;
    car.topSpeed = topSpeed;
    car.handling = handling;
    car.nitro = nitro;
  }
  SaveJsonData();
}

// Goes by carName, unlike SaveCarColor, which goes by the record's selected car. With no matching
// name the record is still saved, unchanged.
void CarGameManager::SetColor() {
  const Color colour = toRecord(paintedCarColor());
  for (auto& car : data.spec)
    if (car.carName == carName) car.carColor = colour;
  SaveJsonData();
}

void CarGameManager::SaveCarColor() {
  // The selected car's own body: the car on show may be another one, looked at but not owned.
  Specification* car = carAt(data.selectedCar);
  const auto* picker = world().instance<paint_shop::TexMatManager>();
  engine::Renderer* body = picker ? picker->bodyOf(data.selectedCar) : nullptr;
  // Falls back to paintedCarColor when the picker or the car's body is absent.
  if (car) car->carColor = toRecord(body ? body->material().color() : paintedCarColor());
  SaveJsonData();
}

// --- advertising and sound -----------------------------------------------------------------------

void CarGameManager::ShowInterstialAdd() {
  if (auto* ads = world().instance<services::AdsFacade>()) ads->ShowInterstitial();
}

void CarGameManager::Show_Hide_BannnerAd(bool show) {
  auto* ads = world().instance<services::AdsFacade>();
  if (!ads) return;
  if (show)
    ads->Show_Banner_ADS();
  else
    ads->HideBanner_ADS();
}

void CarGameManager::PlayButtonSound(int n) {
  if (auto* sm = world().instance<CareerSoundManager>()) sm->PlayButtonSound(n);
}

kits::racing::MenuController* CarGameManager::kitMenu() {
  // Looked up at the first need and kept; once the kept reference is empty, the next call searches
  // again. Callers must accept null, as a scene may have no kit menu.
  if (!menuController) menuController = world().findObjectOfType<kits::racing::MenuController>(true);
  return menuController.get();
}

// --- back key ------------------------------------------------------------------------------------

void CarGameManager::BackKey() {
  // Goes one screen back for each press. The screens are tested from the front of the menu to the
  // deepest, so a screen opened by one block isn't closed again by a later block in the same
  // press: leaving car selection shows the level list after its own test has passed.
  UiAnimation* ui = gameObject().getComponent<UiAnimation>();
  if (!ui) return;
  auto shown = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); };
  auto disablePainter = [&] {
    if (ui->UICamera)
      if (auto* painter = ui->UICamera->getComponent<paint_shop::BrushPaint>()) painter->setEnabled(false);
    if (ui->main)
      if (auto* canvas = ui->main->getComponent<engine::Canvas>()) canvas->setEnabled(false);
  };

  if (shown(ui->Home)) {
    // With the settings or a pop-up open over the home screen the key is ignored, so a second
    // press doesn't ask about quitting again.
    if (shown(ui->setting) || shown(ui->popup)) return;
    setActive(ui->popup, true);
    PopUpManage(static_cast<int>(PopUpKind::Quit));
  }
  if (shown(ui->LevelSelect)) {
    setActive(ui->LevelSelect, false);
    setActive(ui->Home, true);
    disablePainter();
    setActive(ui->LeveselectbackIn, true);
    setActive(ui->LeveselectbackOut, false);
    PlayButtonSound(1);
  }
  if (shown(ui->CarSelect)) {
    // The upgrade panel has to be closed first; until then the key does nothing here.
    if (shown(ui->upgrade)) return;
    setActive(ui->CarSelect, false);
    setActive(ui->LevelSelect, true);
    setActive(ui->carSelectionIn, true);
    setActive(ui->carSelectionOut, false);
    setActive(ui->touchPad, false);
    PlayButtonSound(1);
  }
  if (shown(ui->MofifyCar)) {
    // The paint screen can be entered from two places, and whichever back button is showing tells
    // where to return. With neither showing the press is ignored, before any colour is saved.
    if (shown(ui->finalhomeBackModify)) {
      setActive(ui->MofifyCar, false);
      setActive(ui->Home, true);
    } else if (shown(ui->finalHomeLevelSelect)) {
      setActive(ui->MofifyCar, false);
      setActive(ui->LevelSelect, true);
    } else {
      return;
    }
    // Leaving the paint screen keeps the paint, as its back button does, and ends a texture
    // preview: the car shows its own texture again and the texture's buy button goes.
    SetColor();
    if (auto* textures = world().instance<paint_shop::TextureManager>()) textures->checkForBuyButton();
    disablePainter();
    PlayButtonSound(1);
    setActive(ui->buyButtonModify, false);
  }
}

}  // namespace career
