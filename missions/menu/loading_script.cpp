/*
 * Picks the next scene, starts its load and holds it closed while progress() counts; onFrame only
 * copies the count to the slider.
 */
#include "missions/menu/loading_script.hpp"

#include "core/scene_names.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/slider.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"
#include "missions/sound/sound_manager.hpp"

namespace missions {

void Loading_Script::onStart() {
  world().time().setTimeScale(1);
  engine::PrefStore& prefs = world().prefs();
  if (prefs.getInt(keys::MUSIC) == 0) {
    world().audio().setListenerVolume(1);
    Sound_Manager::with(world(), &Sound_Manager::BG_Play);
  }
  const bool home = prefs.getInt(keys::CHK_HOME) == 1;
  async_ = world().loadSceneAsync(home ? core::scene_names::MissionsMenu : core::scene_names::MissionsPlay);
  // Cleared once read, so the next loading screen opens the level unless home is requested again.
  prefs.setInt(keys::CHK_HOME, 0);
  async_->allowActivation = false;
  startSequence("Progress", progress());
}

void Loading_Script::onFrame() {
  if (Loading_Slider) Loading_Slider->setValue(counter);
}

engine::Sequence Loading_Script::progress() {
  for (;;) {
    // At 60 frames a second each step takes a frame, so 99 steps last about 1.65 s.
    co_await engine::wait(kStepSeconds);
    counter += 1;
    if (counter >= kFullCount) {
      async_->allowActivation = true;
      co_return;
    }
  }
}

}  // namespace missions
