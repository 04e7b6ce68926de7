#pragma once
// A gate across the track that eliminates: the cars that pass it are recorded in order, and on the
// player's lap 1 the 4th car through is knocked out, on lap 2 the 3rd, on lap 3 the 2nd; after an
// elimination the list starts again. The knock-out goes through the racing kit, so the player
// knocked out sees the fail panel and an opponent shows as out in the results.
//
// Roots tagged "Player", "Opponent" or "Enemy" count; `lap` is the player's lap in the kit, copied
// every frame. The gate switches itself off in races that do not eliminate (all but Elimination
// and LapKnockout).

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace car_race {

class EliminationManager : public engine::Component {
 public:
  int lap = 0;
  std::vector<engine::Ref<engine::GameObject>> cars;

  /// A car reached the gate (its trigger or its collider).
  void carPassed(engine::GameObject& root);

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;

  static constexpr const char* kReason = "Eliminated at the gate";
};

}  // namespace car_race
