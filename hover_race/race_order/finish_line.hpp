#pragma once
// The finish trigger: counts the player's laps and, in the elimination scenes, runs the
// knock-out: at the end of every lap but the last, the last racer through the line that lap is
// out. A racer's n-th counted crossing is its pass n; the pass closes when every racer still in
// has made it, and the one that closes it goes. The last lap eliminates nobody: finishing it is
// finishing the race.

#include <string_view>
#include <vector>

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
  /// Racers through the line in the pass the last counted crossing belonged to (0 once that
  /// pass has closed).
  int playerCounter = 0;
  /// Racers still in the elimination race (5 when the line is created).
  int remainingPlayer = 5;
  /// Racers eliminated so far.
  int DestroyedShip = 0;
  /// The last ship eliminated.
  engine::Ref<engine::GameObject> lastObj;

  /// The scenes that run the elimination format.
  static bool isEliminationScene(std::string_view sceneName);

  /// Counted crossings of `ship` so far (its last pass); 0 for a ship not yet counted.
  int passesOf(const engine::GameObject& ship) const;
  /// Whether `ship` has been knocked out.
  bool isEliminated(const engine::GameObject& ship) const;

  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  // One counted crossing of `ship` (whose lap tracker is `tracker`) in an elimination race.
  void countForElimination(engine::GameObject& ship, Ship& tracker);
  // `ship` is the last of its pass: it leaves the race.
  void eliminate(engine::GameObject& ship);
  // The racers of this race that are still in it (active, not knocked out).
  std::vector<engine::GameObject*> racersStillIn() const;

  struct Passes {
    engine::Ref<engine::GameObject> ship;
    int count = 0;
    bool out = false;
  };
  Passes& passesFor(engine::GameObject& ship);
  const Passes* findPasses(const engine::GameObject& ship) const;
  std::vector<Passes> passes_;
};

}  // namespace hover_race
