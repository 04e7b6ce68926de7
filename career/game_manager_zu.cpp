/*
 * Shows the stored control choice and volumes in the race's settings panel and writes changes back
 * to the preferences. ResetingSliders loads the stored values, applies them and, on its first run,
 * hooks the sliders up. From then on a moved slider only updates its preference, and
 * Sound_Music_Change makes the new levels audible. A control choice is stored first, then
 * ResettingControls redraws the marks from the preference and tells the listeners.
 */
#include "career/game_manager_zu.hpp"

#include "career/career_keys.hpp"
#include "core/shared_instance.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/world.hpp"

namespace career {

void Game_Manager_Zu::onCreate() { core::shareFirst(*this); }

void Game_Manager_Zu::registerOperations(engine::Operations& ops) {
  ops.add("ResettingControls", &Game_Manager_Zu::ResettingControls);
  ops.add("ResetingSliders", &Game_Manager_Zu::ResetingSliders);
  ops.addCall<Game_Manager_Zu, std::string>(
      "SettingControls", [](Game_Manager_Zu& m, const std::string& s) { m.SettingControls(s); });
  ops.add("SoundChange", &Game_Manager_Zu::SoundChange);
  ops.add("MusicChange", &Game_Manager_Zu::MusicChange);
  ops.add("Sound_Music_Change", &Game_Manager_Zu::Sound_Music_Change);
}

// The slider is scaled by the ceiling: with maxMusicVol at 0.5, a slider at 0.6 gives 0.3. Without
// a slider the music is silent.
float Game_Manager_Zu::musicVolume() const { return music ? maxMusicVol * music->value() : 0.0f; }

void Game_Manager_Zu::ResettingControls() {
  // Any stored text other than "Tilt" marks Touch, so exactly one of the two is chosen.
  const bool tilt = world().prefs().getString(keys::MobileControlType) == keys::Tilt;
  if (Tilt) Tilt->setEnabled(tilt);
  if (Touch) Touch->setEnabled(!tilt);
  onControlsChanged.invoke();
}

void Game_Manager_Zu::ResetingSliders() {
  auto& prefs = world().prefs();
  // Set without notifying, so that showing a stored value does not run SoundChange and write it
  // back.
  if (sound) sound->setValueWithoutNotify(prefs.getFloat(keys::SoundVolume));
  if (music) music->setValueWithoutNotify(prefs.getFloat(keys::MusicVolume));
  world().audio().setListenerVolume(prefs.getFloat(keys::SoundVolume));
  if (kitMusic) kitMusic->volume = musicVolume();
  // This method can run again, and a second set of listeners would handle each slider move twice.
  if (subscribed_) return;
  subscribed_ = true;
  // The listeners hold a Ref instead of `this` and check it on each call, as the slider may
  // outlive this component.
  engine::Ref<Game_Manager_Zu> self(*this);
  if (sound)
    sound->onValueChanged.addListener([self](float v) {
      if (auto* m = self.get()) m->SoundChange(v);
    });
  if (music)
    music->onValueChanged.addListener([self](float v) {
      if (auto* m = self.get()) m->MusicChange(v);
    });
}

void Game_Manager_Zu::SettingControls(const std::string& control) {
  if (control != keys::Tilt && control != keys::Touch) {
    engine::logWarning("SettingControls: \"" + control + "\" is neither Tilt nor Touch");
    return;
  }
  world().prefs().setString(keys::MobileControlType, control);
  ResettingControls();
}

void Game_Manager_Zu::SoundChange(float value) { world().prefs().setFloat(keys::SoundVolume, value); }

void Game_Manager_Zu::MusicChange(float value) { world().prefs().setFloat(keys::MusicVolume, value); }

void Game_Manager_Zu::Sound_Music_Change() {
  auto& prefs = world().prefs();
  // Stored again here because the sliders save their own moves only once ResetingSliders has
  // hooked them up.
  if (sound) prefs.setFloat(keys::SoundVolume, sound->value());
  if (music) prefs.setFloat(keys::MusicVolume, music->value());
  world().audio().setListenerVolume(sound ? sound->value() : prefs.getFloat(keys::SoundVolume));
  if (kitMusic) kitMusic->volume = musicVolume();
}

}  // namespace career
