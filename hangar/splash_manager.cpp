// SplashManager: scene start, the home screen, settings, pilot name and quit.
#include "hangar/splash_manager.hpp"

#include "core/player_name.hpp"
#include "core/shared_instance.hpp"
#include "engine/app/app_services.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "hangar/currency.hpp"
#include "hangar/hangar_channels.hpp"
#include "hangar/hangar_keys.hpp"
#include "hangar/hangar_view.hpp"
#include "hover_race/sound/sound_events.hpp"
#include "hover_race/sound/sound_manager.hpp"

namespace hangar {

namespace {

constexpr const char* kEmptyNamePlaceholder = "Enter Valid Name";

// Tells whether a switch is on. A missing image, or one without a toggle on its object, counts as
// on, so a scene lacking the switch gets full volume.
bool toggleOn(const engine::Ref<engine::Image>& image) {
  if (!image) return true;
  const auto* toggle = image->gameObject().getComponent<engine::Toggle>();
  return !toggle || toggle->isOn();
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------------

void SplashManager::onCreate() {
  // The starting view is the home page with the ship base hidden; startGame and
  // openCrashMaintenance bring the base back.
  show(HomePage, true);
  show(saturm, true);
  show(baseSpaceShip, false);
  show(big_Touchpad, false);
  show(back_leftChange, false);
  show(back_rightChange, false);
  // childOf gives null when `username` is unset or has no child. userNameInput then stays unset,
  // which is why the name code checks it before each use.
  if (engine::GameObject* field = childOf(username, 0))
    userNameInput = engine::Ref(field->getComponent<engine::InputField>());
}

// Subscribes to the three button channels with this component as the key, the same key onDisable
// uses to unsubscribe. Volume and time scale are reset here because a race can be left while the
// game is paused.
void SplashManager::onEnable() {
  core::shareFirst(*this);
  world().audio().setListenerVolume(1);
  world().time().setTimeScale(1);
  HangarChannels& channels = hangarChannels(world());
  channels.canvasAllMethodListener.subscribe(*this, [this](int v) { MethodListener(v); });
  channels.spaceSelectMethods.subscribe(*this,
                                        [this](const std::string& v) { spaceSelectMethodsListener(v); });
  channels.levelSelectScr.subscribe(*this, [this](const std::string& v) { LevelSelectScreenListener(v); });
  subscribed_ = true;
  // The career's sound manager, when the player came from the career, keeps its own music
  // settings: it lives in another game and is not reached from here.
}

void SplashManager::onDisable() {
  // Without a preceding onEnable there is nothing to unsubscribe, so the channels are not touched.
  if (!subscribed_) return;
  HangarChannels& channels = hangarChannels(world());
  channels.canvasAllMethodListener.unsubscribe(*this);
  channels.spaceSelectMethods.unsubscribe(*this);
  channels.levelSelectScr.unsubscribe(*this);
  subscribed_ = false;
}

void SplashManager::onStart() {
  world().time().setTimeScale(1);
  engine::PrefStore& prefs = world().prefs();
  // The race mutes the menu music and nothing else turns it back on: the menu does.
  if (auto* hub = world().instance<hover_race::SoundManager>(); hub && hub->backGroundSound)
    hub->backGroundSound->mute = false;
  // The volumes are not stored, but the hub outlives the scene with the volumes the last
  // hangar's switches left it: every start is at full volume with both switches on.
  for (const engine::Ref<engine::Image>* image : {&SoundOnOff, &MusicOnOff})
    if (*image)
      if (auto* toggle = (*image)->gameObject().getComponent<engine::Toggle>())
        toggle->setIsOnWithoutNotify(true);
  // The toggles above were set without notifying, so no handler has run. This call brings the
  // switch images and the hub's volumes in line with them.
  applySoundSwitches();

  // Banking must come before the grant: firstStartGrant sets the balances instead of adding to
  // them, so a first run begins at exactly 500000 coins and 5000 diamonds whatever was banked.
  bankRaceEarnings();
  show(level1Main, false);
  show(level2Main, false);
  firstStartGrant();
  UnlockedPlanet();

  // A one-shot flag for the return from a finished race. It is cleared before the screens open, so
  // the next start of the hangar does not land here again.
  if (prefs.getInt(keys::AfterRaceFinish) == keys::kHandOver) {
    prefs.setInt(keys::AfterRaceFinish, 0);
    // Called for its set-up, which puts the stored ship on show and fills the reward lists. The
    // screens it opens are then hidden again in favour of the level choice.
    startGame();
    for (const ObjectRef* o : {&baseSpaceShip, &HomePage, &saturm, &secondCam, &aviator, &SpaceSelect})
      show(*o, false);
    show(LevelSelect, true);
    UnlockedPlanet();
  }
  // The same one-shot pattern as above, leading to the repair page. It is tested second, so if
  // both flags are set its page opens last.
  if (prefs.getInt(keys::AfterCrach) == keys::kHandOver) {
    prefs.setInt(keys::AfterCrach, 0);
    openCrashMaintenance();
  }
  if (prefs.getInt(keys::FirstTimeSelect) == 0) {
    if (select_selected) select_selected->gameObject().setActive(false);
    prefs.setInt(keys::FirstTimeSelect, keys::kDone);
  }
}

void SplashManager::onFrame() {
  engine::World& w = world();
  // Back opens the quit dialog from the home page alone. Showing the dialog hides HomePage, so a
  // further press does nothing until QuitNo brings the page back.
  if (w.app().platform() == engine::RuntimePlatform::Android && w.input().backPressed() &&
      isShown(HomePage)) {
    show(quit, true);
    show(HomePage, false);
  }
}

void SplashManager::registerOperations(engine::Operations& ops) {
  ops.add("MethodListener", &SplashManager::MethodListener);
  ops.add("SettingBoolSound", &SplashManager::SettingBoolSound);
  ops.add("UserNameInputGet", &SplashManager::UserNameInputGet);
  ops.add("NoticeShow", &SplashManager::NoticeShow);
  ops.add("QuitNo", &SplashManager::QuitNo);
  ops.add("QuitYes", &SplashManager::QuitYes);
  ops.add("PlaySound", &SplashManager::PlaySound);
  ops.add("spaceSelectMethodsListener", &SplashManager::spaceSelectMethodsListener);
  ops.add("ChangeSpaceShip", &SplashManager::ChangeSpaceShip);
  ops.add("SelectedShipNext", &SplashManager::SelectedShipNext);
  ops.add("UpgradeConfirm", &SplashManager::UpgradeConfirm);
  ops.add("okSpaceShipDamage", &SplashManager::okSpaceShipDamage);
  ops.add("MaxUpgradeHide", &SplashManager::MaxUpgradeHide);
  ops.add("ConfirmBuy", &SplashManager::ConfirmBuy);
  ops.add("ConfirmBuyAfter", &SplashManager::ConfirmBuyAfter);
  ops.add("Maintain", &SplashManager::Maintain);
  ops.add("UpgradeSpaceShip", &SplashManager::UpgradeSpaceShip);
  ops.add("CheckUpgrade", &SplashManager::CheckUpgrade);
  ops.add("LevelSelectScreenListener", &SplashManager::LevelSelectScreenListener);
  ops.add("UnlockedPlanet", &SplashManager::UnlockedPlanet);
}

// --- start-up steps ------------------------------------------------------------------------------

void SplashManager::bankRaceEarnings() {
  engine::PrefStore& prefs = world().prefs();
  // The race already counts 100 per crystal: the stored values are banked as they stand.
  addToBalance(prefs, keys::Coins, prefs.getInt(keys::PlayAreaCrystal));
  addToBalance(prefs, keys::Daimonds, prefs.getInt(keys::PlayAreaDiamond));
  // Zeroing the race's counters after adding them keeps the next start from banking the same
  // earnings twice.
  prefs.setInt(keys::PlayAreaCrystal, 0);
  prefs.setInt(keys::PlayAreaDiamond, 0);
}

// Gives a new player the starting balances, items and ship stats. The marker makes it run once;
// later starts return at the check and keep the stored values.
void SplashManager::firstStartGrant() {
  engine::PrefStore& prefs = world().prefs();
  if (prefs.getInt(keys::Starting_FirstTime) != 0) return;
  prefs.setInt(keys::Daimonds, 5000);
  prefs.setInt(keys::Coins, 500000);
  prefs.setInt(keys::useNitro, 5);
  prefs.setInt(keys::useShield, 5);
  // Stat bars of the four ships: speed, handling, acceleration, armor, firemachinegun.
  static constexpr float kSeed[4][5] = {
      {0.5f, 0.3f, 0.4f, 0.5f, 0.5f},
      {0.7f, 0.4f, 0.3f, 0.5f, 0.5f},
      {0.6f, 0.7f, 0.5f, 0.5f, 0.5f},
      {0.7f, 0.6f, 0.7f, 0.5f, 0.5f},
  };
  static constexpr const char* kStats[5] = {"speed", "handling", "acceleration", "armor", "firemachinegun"};
  // Array rows count from 0 but ship names from 1: ship = 1, s = 2 writes 0.3 under
  // "Ship-2-acceleration".
  for (int ship = 0; ship < 4; ++ship)
    for (int s = 0; s < 5; ++s)
      prefs.setFloat(keys::stat(keys::shipNamed(ship + 1), kStats[s]), kSeed[ship][s]);
  if (SpaceSelectCarrier) SpaceSelectCarrier->gameObject().setActive(false);
  // Set after the values above are written, so a run that stops before this point is granted
  // again.
  prefs.setInt(keys::Starting_FirstTime, keys::kDone);
  prefs.setInt(keys::SelectShipInt, 0);
  ChangeSpaceShip(0);
}

void SplashManager::openCrashMaintenance() {
  show(HomePage, false);
  show(saturm, false);
  openMaintenancePage();
  show(baseSpaceShip, true);
  show(secondCam, false);
  show(road, false);
  // SelectShipInt holds an index from 0, not a ship number. The ship is put on show before the
  // repair prices are filled in.
  ChangeSpaceShip(world().prefs().getInt(keys::SelectShipInt));
  showRepairPrices();
}

// --- home ----------------------------------------------------------------------------------------

void SplashManager::buttonSound(int index) {
  // Without a sound hub in the world the click is skipped, so the hangar's buttons work in
  // silence.
  if (world().instance<hover_race::SoundManager>()) hover_race::BTSound(world(), index);
}

void SplashManager::PlaySound(int index) { buttonSound(index); }

// Receives canvasAllMethodListener: 0 opens the settings, 1 returns home, 2 goes to the ships.
// Other values are ignored.
void SplashManager::MethodListener(int value) {
  switch (value) {
    case 0:
      buttonSound(kClickSound);
      show(HomePage, false);
      show(Setting, true);
      break;
    case 1:
      buttonSound(kClickSound);
      show(Setting, false);
      show(HomePage, true);
      break;
    case 2:
      startGame();
      break;
    default:
      break;
  }
}

// Goes from home to ship browsing. Besides the button, onStart calls it after a finished race, so
// it must not rely on the home page being visible.
void SplashManager::startGame() {
  buttonSound(kClickSound);
  show(road, false);
  show(baseSpaceShip, true);
  show(SpaceSelect, true);
  ChangeSpaceShip(world().prefs().getInt(keys::SelectShipInt));
  browsingLayout();
  show(HomePage, false);
  show(saturm, false);
  show(secondCam, false);
  fillRewardLists();
}

// Handles every control on the settings page. "Tilt" and "Touch" store the steering choice; any
// other value just re-reads the two switches.
void SplashManager::SettingBoolSound(std::string value) {
  engine::PrefStore& prefs = world().prefs();
  if (value == "Tilt") prefs.setInt(keys::Control, 1);
  if (value == "Touch") prefs.setInt(keys::Control, 0);
  applySoundSwitches();
  // Played after the switches are applied, so the hub's buttonClick volume already follows the new
  // sound setting.
  buttonSound(kClickSound);
}

// Reads both toggles and writes the images and volumes from them. The images are updated even when
// there is no hub, and volumes are either 0 or 1 with nothing between.
void SplashManager::applySoundSwitches() {
  auto* hub = world().instance<hover_race::SoundManager>();
  const bool sound = toggleOn(SoundOnOff);
  if (SoundOnOff) SoundOnOff->sprite = engine::Sprite::of(sound ? onTex : offTex);
  if (hub && hub->buttonClick) hub->buttonClick->volume = sound ? 1.0f : 0.0f;
  const bool music = toggleOn(MusicOnOff);
  if (MusicOnOff) MusicOnOff->sprite = engine::Sprite::of(music ? onTex : offTex);
  if (hub && hub->backGroundSound) hub->backGroundSound->volume = music ? 1.0f : 0.0f;
}

// The way towards a race. Until a name is stored it stops at the name panel; UserNameInputGet then
// leads to the notice, and NoticeShow calls this again, which now passes the check.
void SplashManager::goButton() {
  engine::PrefStore& prefs = world().prefs();
  if (prefs.getInt(keys::NoticeShowFirstTime) == 0) {
    // The marker is set once a valid name is stored, so leaving with the panel open asks again.
    if (select_selected) select_selected->gameObject().setActive(false);
    show(username, true);
    return;
  }
  // Puts the ship marked for racing on show, since the player may have browsed to another. With no
  // ship marked, the one on show stays.
  for (int i = 0; i < static_cast<int>(spaceShips.size()); ++i)
    if (prefs.getInt(keys::select(shipName(i))) == keys::kHandOver) ChangeSpaceShip(i);
  chosenLayout();
  playPressed();
}

void SplashManager::UserNameInputGet() {
  // A missing input field is treated as empty text and so refused like an unusable name, leaving
  // the marker unset and the panel open.
  const std::string name = core::cleanPlayerName(userNameInput ? userNameInput->text() : std::string());
  if (name.empty()) {
    if (userNameInput && userNameInput->placeholder) userNameInput->placeholder->text = kEmptyNamePlaceholder;
    return;
  }
  engine::PrefStore& prefs = world().prefs();
  prefs.setString(keys::UserName, name);
  prefs.setInt(keys::NoticeShowFirstTime, keys::kDone);
  // Shows the name as it was stored, which may differ from what was typed, without raising the
  // field's change event.
  if (userNameInput) userNameInput->setTextWithoutNotify(name);
  show(username, false);
  startSequence(showNoticeLater());
}

engine::Sequence SplashManager::showNoticeLater() {
  co_await engine::wait(kNoticeDelay);
  show(Notice, true);
}

void SplashManager::NoticeShow() {
  buttonSound(kClickSound);
  show(Notice, false);
  // The marker was set when the name was accepted, so this second pass goes on to the chosen ship
  // and play.
  goButton();
}

// Undoes what the back press in onFrame did, which also makes back work again.
void SplashManager::QuitNo() {
  buttonSound(kClickSound);
  show(quit, false);
  show(HomePage, true);
}

void SplashManager::QuitYes() {
  buttonSound(kClickSound);
  world().app().quit();
}

}  // namespace hangar
