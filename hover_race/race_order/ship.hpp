#pragma once
// The lap tracker on every racing ship (the player's and the four AI ships).

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace hover_race {

enum class MyPlayers { Player = 0, Enemy = 1 };

class Ship : public engine::Component {
 public:
  /// Player when the ship object is tagged "Player", else Enemy (taken when created).
  MyPlayers myplayer = MyPlayers::Enemy;
  /// `myOwnValue` of the last waypoint passed.
  int currentWayPoint = 0;
  /// Laps counted at the race order's `lastIndex` waypoint.
  int currentLap = 0;
  /// 1 for 3 s of game time after a lap was counted, so one pass counts once.
  int Delay = 0;
  /// 1 while the finish line may count this ship in an elimination race; 0 for 10 s after.
  int triggerValue = 1;
  /// The player's waypoint just before the finish line (scene).
  engine::Ref<engine::GameObject> nearPointBeforeFinish;
  /// The ship's marker; its renderer is switched on when the ship is created (scene).
  engine::Ref<engine::GameObject> Quad;

  /// Holds `triggerValue` at 0 and re-arms it to 1 after 10 s of game time.
  void TriggerValueChange();

  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void registerOperations(engine::Operations& ops) override;

  static constexpr float kLapGuardSeconds = 3.0f;
  static constexpr float kFinishRearmSeconds = 10.0f;
};

}  // namespace hover_race
