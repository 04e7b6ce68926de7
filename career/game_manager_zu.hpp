#pragma once
// The race scene's settings panel: control choice and the two volume sliders. Unlike the menu's,
// its sliders only store their value; the volumes change when `Sound_Music_Change` runs.
// The racing kit's parts it drives are wired by the race scene: `kitMusic` (the kit's background
// music source) and `onControlsChanged` (the kit's ChangeControl).

#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {
class AudioSource;
class Image;
class Slider;
}  // namespace engine

namespace career {

class Game_Manager_Zu : public engine::Component {
 public:
  engine::Ref<engine::Image> Tilt, Touch;
  engine::Ref<engine::Slider> sound, music;
  float maxMusicVol = 0.5f;
  engine::Ref<engine::AudioSource> kitMusic;
  engine::UiEvent<> onControlsChanged;

  void onCreate() override;
  void registerOperations(engine::Operations& ops) override;

  void ResettingControls();
  void ResetingSliders();
  void SettingControls(const std::string& control);
  void SoundChange(float value);
  void MusicChange(float value);
  void Sound_Music_Change();
  float musicVolume() const;

 private:
  bool subscribed_ = false;
};

}  // namespace career
