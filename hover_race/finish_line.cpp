/*
 * Decides which trigger crossings at the finish count. A crossing collider is traced to its parent
 * ship; the player's ship must first have passed the way point before the finish, and then a lap
 * goes to GameManager if the line is armed. In the elimination scenes the same crossing also feeds
 * a pass counter that picks out the last ship.
 */
#include "hover_race/finish_line.hpp"

#include "engine/physics/collider.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"
#include "hover_race/game_manager.hpp"
#include "hover_race/ship.hpp"
#include "hover_race/way_point_value.hpp"

namespace hover_race {

bool FinishLine::isEliminationScene(std::string_view sceneName) {
  return sceneName == "Venus1" || sceneName == "Mars1";
}

void FinishLine::onCreate() {
  remainingPlayer = 5;
  playerCounter = 0;
  DestroyedShip = 0;
}

void FinishLine::onTriggerEnter(engine::Collider& other) {
  // The ship is the parent of the collider that crossed (its sensor).
  engine::GameObject* ship = other.gameObject().parent();
  if (!ship) return;
  Ship* tracker = ship->getComponent<Ship>();
  if (ship->compareTag("Player")) {
    // The player counts only after passing the point before the finish, once per pass.
    WayPointValue* before = tracker && tracker->nearPointBeforeFinish
                                ? tracker->nearPointBeforeFinish->getComponent<WayPointValue>()
                                : nullptr;
    // Without a passed point the method ends here, so neither the lap nor the elimination count
    // sees this crossing.
    if (!before || !before->test) return;
    before->test = false;
  }
  if ((isReady || debugMode) && other.gameObject().compareTag("PlayerSensor")) {
    if (GameManager::instance) GameManager::instance->PlayerCompletedLap();
    isReady = false;
  }
  if (tracker && isEliminationScene(world().activeScene().name())) countForElimination(*ship, *tracker);
}

void FinishLine::countForElimination(engine::GameObject& ship, Ship& tracker) {
  if (tracker.triggerValue != 1) return;
  tracker.TriggerValueChange();
  ++playerCounter;
  if (DestroyedShip > 0) --remainingPlayer;
  // In the first pass remainingPlayer is 5: crossings one to four return here, the fifth goes on,
  // resets the counter and leaves 4.
  if (playerCounter < remainingPlayer) return;

  // The last ship of this pass.
  playerCounter = 0;
  --remainingPlayer;
  lastObj = engine::Ref<engine::GameObject>(ship);
  GameManager* gm = GameManager::instance.get();
  const bool player = ship.compareTag("Player");
  if (DestroyedShip == 0) {
    ++DestroyedShip;
    if (player) {
      engine::log("Last player");
      if (gm) {
        // Set before the score board can lead to a payout, because collectResult pays nothing once
        // this flag is true.
        gm->playerEliminated = true;
        if (gm->raceControls) gm->raceControls->setEnabled(false);
        gm->SetScoreBoard();
      }
    }
    ship.setActive(false);
  } else if (player) {
    engine::log("des player");
    ship.setActive(false);
    if (gm) {
      gm->playerEliminated = true;
      gm->Venus1Eliminate();
    }
    world().time().setTimeScale(0);
  } else {
    engine::log("des enemy");
    if (gm) {
      gm->showCrashPanel(0);
      if (gm->raceControls) gm->raceControls->setEnabled(false);
    }
  }
}

}  // namespace hover_race
