#pragma once
// What the racing kit asks of the game's components on a racer's car without knowing them (the
// kit cannot see the game): the AI driver and the racer's floating label. The race manager finds
// them on the spawned racer's object and its children.
//
//   RacerDriver   SetDifficulty right after spawning, GoStarightAi as the race starts,
//                 RespawnRacer when the kit finds the car fallen off the track or too slow
//                 (no path node passed for a while).
//   RacerLabel    Initialize right after spawning, with the racer's root object.

#include "kits/racing/race_types.hpp"

namespace engine {
class GameObject;
}

namespace kits::racing {

class RacerDriver {
 public:
  virtual ~RacerDriver() = default;
  virtual void SetDifficulty(AiDifficulty difficulty) = 0;
  virtual void GoStarightAi() = 0;
  virtual void RespawnRacer() = 0;
};

class RacerLabel {
 public:
  virtual ~RacerLabel() = default;
  virtual void Initialize(engine::GameObject& racer) = 0;
};

/// The driver on the racer's root object, or null.
RacerDriver* findDriver(engine::GameObject& racer);
/// Calls Initialize on every label under the racer (the racer's own object included).
void initializeLabels(engine::GameObject& racer);

}  // namespace kits::racing
