#pragma once
// The finish trigger: counts the player's laps and, in the elimination scenes, runs the
// knock-out: at the end of every lap but the last, the last racer through the line that lap is
// out. A racer's n-th counted crossing is its pass n; the passes close in order, each once every
// racer still in has made it (whoever's crossing completes it), and the racer that made it last
// goes. The last lap eliminates nobody: finishing it is finishing the race.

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
  /// Racers still in that have made the first pass not yet closed (0 just after a pass closed).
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
  // Closes every pass that every racer still in has made, each knocking out its last racer.
  void closeFinishedPasses();
  // `ship` is the last of its pass: it leaves the race.
  void eliminate(engine::GameObject& ship);
  // The racers of this race that are still in it (active, not knocked out).
  std::vector<engine::GameObject*> racersStillIn() const;

  struct Passes {
    engine::Ref<engine::GameObject> ship;
    /// Per pass made, the running number of the counted crossing that made it.
    std::vector<int> crossings;
    bool out = false;
  };
  Passes& passesFor(engine::GameObject& ship);
  const Passes* findPasses(const engine::GameObject& ship) const;
  std::vector<Passes> passes_;
  // Passes closed so far (each knocked one racer out), and counted crossings so far.
  int closedPasses_ = 0;
  int crossingCount_ = 0;
};

}  // namespace hover_race
