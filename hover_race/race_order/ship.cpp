/*
 * Counts laps from waypoint triggers. A waypoint the ship touches updates currentWayPoint, which
 * the player's progress report stores under currentLap. The race order's lastIndex waypoint also
 * adds a lap or, once the player has all laps counted, calls PlayerCompletedLap on the
 * GameManager.
 */
#include "hover_race/race_order/ship.hpp"

#include "core/tags.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/way_point_value.hpp"

namespace hover_race {

void Ship::onCreate() {
  myplayer = gameObject().compareTag(core::tags::Player) ? MyPlayers::Player : MyPlayers::Enemy;
  if (Quad)
    if (auto* marker = Quad->getComponent<engine::Renderer>()) marker->setEnabled(true);
}

void Ship::TriggerValueChange() {
  triggerValue = 0;
  invoke("RearmFinish", kFinishRearmSeconds, [this] { triggerValue = 1; });
}

void Ship::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& point = other.gameObject();
  if (!point.compareTag(core::tags::Untagged)) return;
  auto* waypoint = point.getComponent<WayPointValue>();
  if (!waypoint) return;
  if (nearPointBeforeFinish == &point) waypoint->valueChnage();
  currentWayPoint = waypoint->myOwnValue;

  RaceManager1* order = world().instance<RaceManager1>();
  // currentWayPoint is already updated at this point, so the guard holds back the lap count but
  // not the progress.
  if (!order || order->lastIndex != &point || Delay != 0) return;
  GameManager* gm = world().instance<GameManager>();
  // With raceLaps at 3, the passes that find currentLap at 0, 1 and 2 raise it to 3; the player's
  // next pass outside the guard completes the race.
  if (currentLap < GameManager::raceLaps(world())) {
    Delay = 1;
    ++currentLap;
    invoke("LapGuard", kLapGuardSeconds, [this] { Delay = 0; });
  } else if (myplayer == MyPlayers::Player && gm) {
    gm->PlayerCompletedLap();
  }
}

void Ship::registerOperations(engine::Operations& ops) {
  ops.add("TriggerValueChange", &Ship::TriggerValueChange);
}

}  // namespace hover_race
