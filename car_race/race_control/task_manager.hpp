#pragma once
// The race start: the level's name on screen, then 4.5 s of the grid camera's look round, the
// screen fading back in, the grid camera stopped, the start camera's flight to the player and the
// kit's countdown a second later. On the first race of an install a tip is shown 2 s in, with the
// race frozen (time scale 0) for as long as the tip's panel exists and is open.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Camera;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace car_race {

class TaskManager : public engine::Component {
 public:
  int currentTask = 0;
  engine::Ref<engine::Text> currentLevel;
  engine::Ref<engine::GameObject> endingPoint;
  engine::Ref<engine::GameObject> distanceUI;
  engine::Ref<engine::Slider> distanceSlider;
  engine::Ref<engine::GameObject> firstPop;
  /// The orbiting grid camera the start stops (its camera component is disabled), and the race's
  /// own view that takes over from it then.
  engine::Ref<engine::Camera> startingGridCamera;
  engine::Ref<engine::Camera> raceCamera;

  /// The tip's close button.
  void FirstTimePopUp();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;
  void registerOperations(engine::Operations& ops) override;

  static constexpr float kGridLookSeconds = 4.5f;
  static constexpr float kCountdownDelay = 1;
  static constexpr float kTipDelay = 2;

 private:
  engine::Sequence raceSequence();
  engine::Sequence tipSequence();
  void unfreeze();

  bool frozen_ = false;  // this component set the time scale to 0 for the tip
};

}  // namespace car_race
