/*
 * Drives the missions menu. onStart prepares the store on a first run and brings the icons, music
 * and level locks in line with it. Title, car selection and partner selection are panels swapped
 * inside one scene, with dialogs shown over them; a level button stores LVL_NO and leaves through
 * the loading scene. The sound and music switches live in the store with 0 meaning on, so the
 * level starts with the choice made here. The buttons' handlers are reached by the names given in
 * registerOperations.
 */
#include "missions/menu/splash.hpp"

#include <string>

#include "core/scene_names.hpp"
#include "engine/app/app_services.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"
#include "missions/sound/sound_manager.hpp"
#include "services/rate_us_share.hpp"

namespace missions {

namespace {

// An empty reference is skipped, so a panel or dialog missing from the scene does no harm to its
// button.
void setActive(engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void show(engine::Ref<engine::Image>& icon, const engine::Sprite& sprite) {
  if (icon) icon->sprite = sprite;
}

// The share-and-rate component on the "SOUND" object, or null.
services::RateUS_Share* rateShare(engine::World& world) {
  engine::GameObject* object = Sound_Manager::findObject(world);
  return object ? object->getComponent<services::RateUS_Share>() : nullptr;
}

}  // namespace

// Gives null both when no object has the name and when the object has no Splash, so callers must
// check.
Splash* Splash::find(engine::World& world) {
  engine::GameObject* object = world.find(kObjectName);
  return object ? object->getComponent<Splash>() : nullptr;
}

void Splash::registerOperations(engine::Operations& ops) {
  ops.add("BT_Play_Click", &Splash::BT_Play_Click);
  ops.add("BT_CarSelect_Back", &Splash::BT_CarSelect_Back);
  ops.add("BT_CarSelect_NEXT", &Splash::BT_CarSelect_NEXT);
  ops.add("BT_PartnerSelect_Back", &Splash::BT_PartnerSelect_Back);
  // n is captured by value, so each name keeps its own number: "BT_Level_3" calls BT_Level(3).
  for (int n = 1; n <= kLevelCount; ++n)
    ops.addCall<Splash>("BT_Level_" + std::to_string(n), [n](Splash& s) { s.BT_Level(n); });
  ops.add("BT_Play", &Splash::BT_Play);
  ops.add("Sound_BT", &Splash::Sound_BT);
  ops.add("Music_BT", &Splash::Music_BT);
  ops.add("BT_Setting", &Splash::BT_Setting);
  ops.add("BT_Setting_Close", &Splash::BT_Setting_Close);
  ops.add("BT_Quit", &Splash::BT_Quit);
  ops.add("BT_Quit_YES", &Splash::BT_Quit_YES);
  ops.add("BT_Quit_NO", &Splash::BT_Quit_NO);
  ops.add("BT_NotEnough_Open", &Splash::BT_NotEnough_Open);
  ops.add("BT_NotEnough_Close", &Splash::BT_NotEnough_Close);
  ops.add("BT_Buy_Dialog_Open", &Splash::BT_Buy_Dialog_Open);
  ops.add("BT_Buy_Dialog_Close", &Splash::BT_Buy_Dialog_Close);
  ops.add("BT_CAR_Buy_Confirm_Dialog", &Splash::BT_CAR_Buy_Confirm_Dialog);
  ops.add("BT_CAR_Buy_Dialog_Close", &Splash::BT_CAR_Buy_Dialog_Close);
  ops.add("BT_RateUS", &Splash::BT_RateUS);
  ops.add("BT_MoreGame", &Splash::BT_MoreGame);
  ops.add("BT_Share", &Splash::BT_Share);
  ops.add("BT_ButtonClick_Sound", &Splash::BT_ButtonClick_Sound);
}

void Splash::onStart() {
  engine::PrefStore& prefs = world().prefs();
  // 0 marks a store that has not been filled yet. Level 1 is then both selected and the only one
  // open.
  if (prefs.getInt(keys::DEFAULT_VALUES) == 0) {
    prefs.setInt(keys::LVL_NO, 1);
    prefs.setInt(keys::LVL_COMPLETED, 1);
    prefs.setInt(keys::CURRENT_GOLD, kFirstRunGold);
    // Keeps later menu starts from resetting gold and progress, so the value stored must not be 0.
    prefs.setInt(keys::DEFAULT_VALUES, kFirstRunDone);
  }
  world().audio().setListenerVolume(1);
  world().app().sleepTimeout = engine::AppServices::kNeverSleep;
  applySwitchState();
  // Has to follow the first-run block, because the locks are read from LVL_COMPLETED.
  applyLevelLocks();
}

void Splash::onFrame() {
  if (!world().input().backPressed()) return;
  const bool titleUp = Splash_Obj && Splash_Obj->activeSelf();
  const bool quitUp = Quit_Obj && Quit_Obj->activeSelf();
  // The back key opens the quit dialog from the title panel only. On the other panels, or with the
  // dialog already up, it does nothing.
  if (titleUp && !quitUp) BT_Quit();
}

// Brings icons, car sound and music in line with the store without changing the two switches
// themselves.
void Splash::applySwitchState() {
  engine::PrefStore& prefs = world().prefs();
  const bool soundOn = prefs.getInt(keys::SOUND) == 0;
  showSoundIcons(soundOn);
  prefs.setInt(keys::CAR_SOUND, soundOn ? 0 : 1);
  const bool musicOn = prefs.getInt(keys::MUSIC) == 0;
  showMusicIcons(musicOn);
  Sound_Manager::with(world(), musicOn ? &Sound_Manager::BG_Play : &Sound_Manager::BG_Stop);
}

void Splash::applyLevelLocks() {
  const int unlocked = world().prefs().getInt(keys::LVL_COMPLETED);
  for (std::size_t i = 0; i < LVL_BTN.size(); ++i) {
    // With 3 stored, indexes 0 to 2 (levels 1 to 3) are open and the rest are locked. A value
    // above the last level simply opens them all.
    const bool open = unlocked >= static_cast<int>(i) + 1;
    if (LVL_BTN[i]) LVL_BTN[i]->setEnabled(open);
    // The lock list may be shorter than the button list; buttons beyond its end just have no lock
    // picture.
    if (i < Lock_Obj.size() && Lock_Obj[i]) Lock_Obj[i]->setActive(!open);
  }
}

// Two icons show the same switch, each with its own pair of sprites, and are changed together so
// they cannot disagree.
void Splash::showSoundIcons(bool on) {
  show(Sound, on ? Sound_ON : Sound_OFF);
  show(Sound2, on ? Sound_ON2 : Sound_OFF2);
}

void Splash::showMusicIcons(bool on) {
  show(Music, on ? Music_ON : Music_OFF);
  show(Music2, on ? Music_ON2 : Music_OFF2);
}

// --- panels -----------------------------------------------------------------------------------------

void Splash::BT_Play_Click() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  setActive(Splash_Obj, false);
  setActive(CarSelect_Obj, true);
  setActive(PartnerSelect_Obj, false);
}

void Splash::BT_CarSelect_Back() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  setActive(Splash_Obj, true);
  setActive(CarSelect_Obj, false);
  setActive(PartnerSelect_Obj, false);
}

// The title panel is not touched, as BT_Play_Click has hidden it on the way here.
void Splash::BT_CarSelect_NEXT() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  setActive(PartnerSelect_Obj, true);
  setActive(CarSelect_Obj, false);
}

void Splash::BT_PartnerSelect_Back() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  setActive(PartnerSelect_Obj, false);
  setActive(CarSelect_Obj, true);
}

void Splash::BT_Level(int n) {
  // A locked button cannot be pressed; a call by name is held to the same rule.
  if (n < 1 || n > kLevelCount || n > world().prefs().getInt(keys::LVL_COMPLETED)) return;
  // Must be stored before BT_Play, since the level scene learns its number from LVL_NO.
  world().prefs().setInt(keys::LVL_NO, n);
  BT_Play();
}

void Splash::BT_Play() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  // The loading scene opens the level because CHK_HOME is normally 0 here: Loading_Script clears
  // it on the way to the menu.
  world().loadScene(core::scene_names::MissionsLoading);
}

// --- switches ---------------------------------------------------------------------------------------

void Splash::Sound_BT() {
  // The click is heard (or not) with the old setting.
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  engine::PrefStore& prefs = world().prefs();
  // Any non-zero value counts as off and turns into 0; from 0 it becomes 1. CAR_SOUND gets the
  // same value, so car and effects switch together.
  const int value = prefs.getInt(keys::SOUND) != 0 ? 0 : 1;
  prefs.setInt(keys::SOUND, value);
  prefs.setInt(keys::CAR_SOUND, value);
  showSoundIcons(value == 0);
}

void Splash::Music_BT() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  engine::PrefStore& prefs = world().prefs();
  // The branch tests the old value: non-zero means the music was off, so it is switched on and
  // BG_Play is called.
  if (prefs.getInt(keys::MUSIC) != 0) {
    prefs.setInt(keys::MUSIC, 0);
    showMusicIcons(true);
    Sound_Manager::with(world(), &Sound_Manager::BG_Play);
  } else {
    prefs.setInt(keys::MUSIC, 1);
    showMusicIcons(false);
    Sound_Manager::with(world(), &Sound_Manager::BG_Stop);
  }
}

// --- dialogs ----------------------------------------------------------------------------------------

void Splash::BT_Setting() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  // This dialog plays the click and the opening sound; the other dialogs play only the opening
  // sound.
  Sound_Manager::with(world(), &Sound_Manager::Alert_Open_Sound);
  setActive(Setting_Obj, true);
}

void Splash::BT_Setting_Close() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  setActive(Setting_Obj, false);
}

// Called by the quit button and by onFrame for the back key, so both ways give the same sound and
// dialog.
void Splash::BT_Quit() {
  Sound_Manager::with(world(), &Sound_Manager::Alert_Open_Sound);
  setActive(Quit_Obj, true);
}

void Splash::BT_Quit_YES() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  world().app().quit();
}

void Splash::BT_Quit_NO() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  setActive(Quit_Obj, false);
}

void Splash::BT_NotEnough_Open() {
  Sound_Manager::with(world(), &Sound_Manager::Alert_Open_Sound);
  setActive(NotEnough_Obj, true);
}

void Splash::BT_NotEnough_Close() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  setActive(NotEnough_Obj, false);
}

// Opens BuyConfirm_Obj, a different dialog from Car_Buy_Conform below. Each has its own close
// handler, and neither handler touches gold or ownership.
void Splash::BT_Buy_Dialog_Open() {
  Sound_Manager::with(world(), &Sound_Manager::Alert_Open_Sound);
  setActive(BuyConfirm_Obj, true);
}

void Splash::BT_Buy_Dialog_Close() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  setActive(BuyConfirm_Obj, false);
}

void Splash::BT_CAR_Buy_Confirm_Dialog() {
  Sound_Manager::with(world(), &Sound_Manager::Alert_Open_Sound);
  setActive(Car_Buy_Conform, true);
}

void Splash::BT_CAR_Buy_Dialog_Close() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  setActive(Car_Buy_Conform, false);
}

// --- share and rate ---------------------------------------------------------------------------------

void Splash::BT_RateUS() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  // Without the "SOUND" object or its share component the press still clicks but does nothing
  // more. The next two handlers behave the same way.
  if (auto* share = rateShare(world())) share->User_RateUS_Click();
}

void Splash::BT_MoreGame() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  if (auto* share = rateShare(world())) share->User_MoreGame_Click();
}

void Splash::BT_Share() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  if (auto* share = rateShare(world())) share->User_Share_TextURL();
}

// Only the click, for controls whose real work is done elsewhere.
void Splash::BT_ButtonClick_Sound() { Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound); }

}  // namespace missions
