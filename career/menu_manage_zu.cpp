/*
 * Drives the career menu's level list and its settings for sound, music and controls.
 * ArrangeLevels draws the locks from the career record, then restores the highlight from the
 * stored scene name. HighlightLevel is the common path for taps and restored choices: it moves the
 * highlight and passes the index to CarGameManager. Volume changes are stored and heard at once,
 * with the music also obeying the record's music switch. highlighted_ remembers which button to
 * clear next.
 */
#include "career/menu_manage_zu.hpp"

#include "career/car_game_manager.hpp"
#include "career/career_keys.hpp"
#include "career/career_sound_manager.hpp"
#include "career/levels_info.hpp"
#include "core/scene_names.hpp"
#include "core/shared_instance.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/world.hpp"
#include "kits/widgets/scalling.hpp"
#include "kits/widgets/shine_effect.hpp"

namespace career {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void setShine(const engine::Ref<engine::GameObject>& object, bool on) {
  if (!object) return;
  if (auto* shine = object->getComponent<kits::widgets::ShineEffect>()) shine->setShining(on);
}

}  // namespace

void Menu_Manage_Zu::onCreate() { core::shareFirst(*this); }

void Menu_Manage_Zu::onStart() {
  auto& prefs = world().prefs();
  // The panel is part of the test, so without one the request stays "True" instead of being used
  // up unseen.
  if (prefs.getString(keys::ShowRateScreen) == keys::True && rateUsPanel) {
    rateUsPanel->setActive(true);
    prefs.setString(keys::ShowRateScreen, keys::False);
  }
}

void Menu_Manage_Zu::registerOperations(engine::Operations& ops) {
  ops.add("ArrangeLevels", &Menu_Manage_Zu::ArrangeLevels);
  ops.add("HighlightLevel", &Menu_Manage_Zu::HighlightLevel);
  ops.add("ResrttingLevels", &Menu_Manage_Zu::ResrttingLevels);
  ops.add("ResetingSliders", &Menu_Manage_Zu::ResetingSliders);
  ops.add("ResettingControls", &Menu_Manage_Zu::ResettingControls);
  ops.addCall<Menu_Manage_Zu, std::string>(
      "SettingControls", [](Menu_Manage_Zu& m, const std::string& s) { m.SettingControls(s); });
  ops.add("SoundChange", &Menu_Manage_Zu::SoundChange);
  ops.add("MusicChange", &Menu_Manage_Zu::MusicChange);
  ops.add("Rating", &Menu_Manage_Zu::Rating);
}

LevelsInfo* Menu_Manage_Zu::infoAt(int i) const {
  // Null covers an index outside the list, an empty slot and a button without a LevelsInfo, so
  // callers need just one check.
  if (i < 0 || static_cast<std::size_t>(i) >= Levels.size() || !Levels[static_cast<std::size_t>(i)])
    return nullptr;
  return Levels[static_cast<std::size_t>(i)]->getComponent<LevelsInfo>();
}

int Menu_Manage_Zu::selectedLevelIndex() const {
  const std::string selected = world().prefs().getString(keys::SelectedMap);
  // Scene names count from 1 and indices from 0, so "Level4" gives 3. The result is -1 when the
  // stored text matches no level.
  for (int i = 0; i < core::scene_names::CareerLevelCount; ++i)
    if (selected == core::scene_names::careerLevel(i + 1)) return i;
  return -1;
}

void Menu_Manage_Zu::unhighlight(int i) {
  LevelsInfo* info = infoAt(i);
  if (!info) return;
  setActive(info->glow, false);
  setShine(info->mainBG, false);
  info->transform().setLocalScale({1, 1, 1});
  if (info->lvlnum) {
    // Every pulse is removed, not just the first, and the scale is then reset because a pulse may
    // have left the number at any size.
    for (auto* pulse : info->lvlnum->getComponents<kits::widgets::Scalling>()) destroy(*pulse);
    info->lvlnum->transform().setLocalScale({1, 1, 1});
  }
}

void Menu_Manage_Zu::ArrangeLevels() {
  auto* menu = world().instance<CarGameManager>();
  if (!menu) return;
  const career::Levels& levels = menu->levelsView();
  // Limited to the number of career levels, so extra buttons in the scene cannot index past the
  // record's list.
  const int count = std::min(static_cast<int>(Levels.size()), core::scene_names::CareerLevelCount);
  for (int i = 0; i < count; ++i) {
    LevelsInfo* info = infoAt(i);
    if (!info) continue;
    // Needs no range check, because levelsView gives the defaults when the record's lists are
    // short.
    const bool unlocked = levels.levels[static_cast<std::size_t>(i)];
    setActive(info->lockBG, !unlocked);
    setActive(info->lvlnum, unlocked);
    // This is what keeps a locked level from being tapped, as HighlightLevel looks at no lock.
    if (auto* button = info->gameObject().getComponent<engine::Button>()) button->interactable = unlocked;
    unhighlight(i);
  }
  // The loop has just cleared the buttons, so no earlier highlight is left for HighlightLevel to
  // undo.
  highlighted_ = -1;
  const int selected = selectedLevelIndex();
  if (selected >= 0) {
    HighlightLevel(selected);
    return;
  }
  // A stored choice that names no level would send every start back from the loading screen:
  // the first level is chosen instead.
  engine::logWarning("Menu_Manage_Zu: \"SelectedMap\" \"" + world().prefs().getString(keys::SelectedMap) +
                     "\" names no career level; level 1 is selected");
  // HighlightLevel returns before selecting when the button is missing, so in that case the menu
  // is told directly.
  if (infoAt(0))
    HighlightLevel(0);
  else
    menu->SelectLevel(0);
}

void Menu_Manage_Zu::HighlightLevel(int i) {
  LevelsInfo* info = infoAt(i);
  if (!info) {
    engine::logWarning("HighlightLevel: there is no level button " + std::to_string(i));
    return;
  }
  // One highlighted level and one pulse, however often it is tapped.
  if (highlighted_ >= 0) unhighlight(highlighted_);
  // Clears the target too, so a button that already carries a pulse does not collect a second one.
  unhighlight(i);
  setActive(info->glow, true);
  setShine(info->mainBG, true);
  info->transform().setLocalScale({1.1f, 1.1f, 1.1f});
  if (auto* menu = world().instance<CarGameManager>()) menu->SelectLevel(i);
  if (info->lvlnum) info->lvlnum->addComponent<kits::widgets::Scalling>();
  highlighted_ = i;
}

float Menu_Manage_Zu::boxPositionFor(int i) {
  // Between the ends each level moves the box by 500: index 2 gives 2500, 7 gives 0 and 12 gives
  // -2500. The first two and the last levels share fixed end positions.
  if (i <= 1) return 3038;
  if (i >= 13) return -3040;
  return 3500.0f - 500.0f * static_cast<float>(i);
}

void Menu_Manage_Zu::ResrttingLevels() {
  const int i = selectedLevelIndex();
  // With no valid stored level the list stays where it is.
  if (i < 0 || !LevelBox) return;
  LevelBox->anchoredPosition = {boxPositionFor(i), 0};
}

float Menu_Manage_Zu::musicVolume() const { return music ? maxMusicVol * music->value() : 0.0f; }

void Menu_Manage_Zu::applyMusicVolume() {
  auto* sm = world().instance<CareerSoundManager>();
  if (!sm || !sm->music) return;
  const auto* menu = world().instance<CarGameManager>();
  // Without a menu controller the music counts as on. Switched off, the track is only set to
  // volume 0, not stopped.
  const bool on = !menu || menu->data.Music;
  sm->music->volume = on ? musicVolume() : 0.0f;
}

void Menu_Manage_Zu::ResetingSliders() {
  auto& prefs = world().prefs();
  if (sound) sound->setValueWithoutNotify(prefs.getFloat(keys::SoundVolume));
  // Applied directly because the slider was set without notifying, so SoundChange does not run
  // here.
  world().audio().setListenerVolume(prefs.getFloat(keys::SoundVolume));
  if (music) music->setValueWithoutNotify(prefs.getFloat(keys::MusicVolume));
  // Must follow the slider update, since the volume is worked out from the slider's position and
  // not from the preference.
  applyMusicVolume();
}

void Menu_Manage_Zu::SoundChange(float value) {
  world().prefs().setFloat(keys::SoundVolume, value);
  world().audio().setListenerVolume(value);
}

void Menu_Manage_Zu::MusicChange(float value) {
  // Only the preference takes `value`; applyMusicVolume reads the slider, which must already stand
  // there.
  world().prefs().setFloat(keys::MusicVolume, value);
  applyMusicVolume();
}

void Menu_Manage_Zu::ResettingControls() {
  const bool tilt = world().prefs().getString(keys::MobileControlType) == keys::Tilt;
  if (Tilt) Tilt->setEnabled(tilt);
  if (Touch) Touch->setEnabled(!tilt);
}

void Menu_Manage_Zu::SettingControls(const std::string& control) {
  // Refused before storing, so a misspelt name from a scene button leaves the earlier choice in
  // place.
  if (control != keys::Tilt && control != keys::Touch) {
    engine::logWarning("SettingControls: \"" + control + "\" is neither Tilt nor Touch");
    return;
  }
  world().prefs().setString(keys::MobileControlType, control);
  ResettingControls();
}

void Menu_Manage_Zu::Rating() { world().prefs().setInt(keys::IsRating, 1); }

}  // namespace career
