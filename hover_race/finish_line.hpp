#pragma once
// The finish trigger: counts the player's laps and, in the elimination scenes, removes the last
// ship of every pass.

#include <string_view>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace hover_race {

class Ship;

class FinishLine : public engine::Component {
 public:
  /// Armed by the LapChecker when the player's sensor passes it.
  bool isReady = false;
  /// Counts every sensor crossing as a lap (scene).
  bool debugMode = false;
  /// Ships counted in the current elimination pass.
  int playerCounter = 0;
  /// Racers still in the elimination race (5 when the line is created).
  int remainingPlayer = 5;
  /// Ships eliminated so far (the first elimination only).
  int DestroyedShip = 0;
  /// The last ship eliminated.
  engine::Ref<engine::GameObject> lastObj;

  /// The scenes that run the elimination format.
  static bool isEliminationScene(std::string_view sceneName);

  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  // One counted crossing of `ship` (whose lap tracker is `tracker`) in an elimination race.
  void countForElimination(engine::GameObject& ship, Ship& tracker);
};

}  // namespace hover_race
