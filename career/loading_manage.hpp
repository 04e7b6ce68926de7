#pragma once
// The "LoadingCar" screen: shows the selected level's facts (from the career sound manager's copy
// of the record), counts a percentage up and loads the level's race scene ("SelectedMap") in the
// background. A scene name that is not one of "Level1" to "Level15" is logged and the screen
// returns to the career menu instead.

#include <memory>
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Slider;
class Text;
struct AsyncOperation;
}  // namespace engine

namespace career {

class LoadingManage : public engine::Component {
 public:
  static constexpr float kLoadDelaySeconds = 3.0f;

  engine::Ref<engine::Text> modeName, mapName, numOfLap, distanceMeter, percent;
  engine::Ref<engine::Text> subtask1, subtask2;  // left as the scene sets them
  engine::Ref<engine::Slider> perSlider;
  float counter = 0;  // shown percentage

  void onCreate() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;
  void onSliderValueChange(float value);

  /// The scene being loaded ("" before the load starts or when it was refused).
  const std::string& target() const { return target_; }
  const std::shared_ptr<engine::AsyncOperation>& operation() const { return operation_; }

  /// "<color=white>Time Limit - M  Min[ S  Sec]".
  static std::string timeLimitText(int seconds);
  /// The part of a scene name after its first "_" (the whole name without one).
  static std::string mapNameOf(std::string_view sceneName);

 private:
  engine::Sequence countUp();
  engine::Sequence loadLevel();

  std::string target_;
  std::shared_ptr<engine::AsyncOperation> operation_;
};

}  // namespace career
