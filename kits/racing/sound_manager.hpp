#pragma once
// The racing kit's race sounds: the background music source `bgmAudio`, playing `bgmClip` in a
// loop from the start of the race scene. One per scene, reachable through `instance`.

#include "engine/audio/audio_clip.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class AudioSource;
}

namespace kits::racing {

class SoundManager : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> bgmAudio;
  engine::AudioClip bgmClip;

  void onCreate() override;
  void onStart() override;
};

}  // namespace kits::racing
