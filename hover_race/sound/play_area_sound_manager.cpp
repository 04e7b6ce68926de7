#include "hover_race/sound/play_area_sound_manager.hpp"

#include "core/shared_instance.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/world.hpp"
#include "hover_race/sound/sound_manager.hpp"

namespace hover_race {

void PlayAreaSoundManager::onCreate() {
  soundManager = world().find("SoundManager");
  if (soundManager) {
    if (auto* hub = soundManager->getComponent<SoundManager>()) {
      // The menu music stays muted until the app restarts; nothing unmutes it.
      if (hub->backGroundSound) hub->backGroundSound->mute = true;
      if (!hub->PlayBack.empty())
        hub->PlayASound(world().random().range(0, static_cast<int>(hub->PlayBack.size())));
    }
  }
  core::shareFirst(*this);
}

}  // namespace hover_race
