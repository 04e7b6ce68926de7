#pragma once
// The career menu's level list (locks, highlight of the selected level, scroll position), its
// volume sliders and control choice, and the rate panel.

#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
class GameObject;
class Image;
class Slider;
}  // namespace engine

namespace career {

class LevelsInfo;

class Menu_Manage_Zu : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> LevelBox;
  std::vector<engine::Ref<engine::GameObject>> Levels;  // the 15 level buttons, each with a LevelsInfo
  engine::Ref<engine::Slider> sound, music;
  float maxMusicVol = 0.5f;
  engine::Ref<engine::Image> Tilt, Touch;
  engine::Ref<engine::GameObject> rateUsPanel, HomePanel;

  void onCreate() override;
  void onStart() override;
  void registerOperations(engine::Operations& ops) override;

  void ArrangeLevels();
  void HighlightLevel(int i);
  void ResrttingLevels();
  void ResetingSliders();
  void ResettingControls();
  void SettingControls(const std::string& control);
  void SoundChange(float value);
  void MusicChange(float value);
  /// maxMusicVol × the music slider.
  float musicVolume() const;
  /// The career's music plays at musicVolume() while the record's music switch is on, and not at
  /// all while it is off: the slider sets the level, the switch whether it is heard.
  void applyMusicVolume();
  void Rating();

  /// The horizontal scroll of the level box that shows level index i.
  static float boxPositionFor(int i);
  /// The level index "SelectedMap" names, or -1.
  int selectedLevelIndex() const;

 private:
  LevelsInfo* infoAt(int i) const;
  void unhighlight(int i);
  int highlighted_ = -1;
};

}  // namespace career
