#include "hover_race/race_order/finish_line.hpp"

#include "core/tags.hpp"
#include "engine/physics/collider.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/race_order/way_point_value.hpp"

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
  if (ship->compareTag(core::tags::Player)) {
    // The player counts only after passing the point before the finish, once per pass.
    WayPointValue* before = tracker && tracker->nearPointBeforeFinish
                                ? tracker->nearPointBeforeFinish->getComponent<WayPointValue>()
                                : nullptr;
    if (!before || !before->test) return;
    before->test = false;
  }
  if ((isReady || debugMode) && other.gameObject().compareTag(core::tags::PlayerSensor)) {
    if (auto* gameManager = world().instance<GameManager>()) gameManager->PlayerCompletedLap();
    isReady = false;
  }
  if (tracker && isEliminationScene(world().activeScene().name())) countForElimination(*ship, *tracker);
}

FinishLine::Passes& FinishLine::passesFor(engine::GameObject& ship) {
  for (Passes& p : passes_)
    if (p.ship.get() == &ship) return p;
  return passes_.emplace_back(Passes{engine::Ref<engine::GameObject>(ship), 0, false});
}

const FinishLine::Passes* FinishLine::findPasses(const engine::GameObject& ship) const {
  for (const Passes& p : passes_)
    if (p.ship.get() == &ship) return &p;
  return nullptr;
}

int FinishLine::passesOf(const engine::GameObject& ship) const {
  const Passes* p = findPasses(ship);
  return p ? p->count : 0;
}

bool FinishLine::isEliminated(const engine::GameObject& ship) const {
  const Passes* p = findPasses(ship);
  return p && p->out;
}

std::vector<engine::GameObject*> FinishLine::racersStillIn() const {
  std::vector<engine::GameObject*> racers;
  if (!world().instance<RaceManager1>()) return racers;
  for (const auto& tracker : world().instance<RaceManager1>()->allShips) {
    if (!tracker) continue;
    engine::GameObject& ship = tracker->gameObject();
    // The player models the hangar did not choose stay inactive and never race.
    if (ship.activeInHierarchy() && !isEliminated(ship)) racers.push_back(&ship);
  }
  return racers;
}

void FinishLine::countForElimination(engine::GameObject& ship, Ship& tracker) {
  if (tracker.triggerValue != 1) return;
  Passes& own = passesFor(ship);
  if (own.out) return;
  tracker.TriggerValueChange();
  const int pass = ++own.count;

  // Who of the racers still in has been through this pass, and whether this ship closes it.
  const std::vector<engine::GameObject*> racers = racersStillIn();
  int through = 0;
  bool last = true;
  for (engine::GameObject* racer : racers) {
    if (passesOf(*racer) >= pass)
      ++through;
    else
      last = false;
  }
  playerCounter = through;
  remainingPlayer = static_cast<int>(racers.size());
  // Finishing the last lap finishes the race: that pass knocks nobody out.
  if (!last || pass >= GameManager::raceLaps(world())) return;
  playerCounter = 0;
  eliminate(ship);
}

void FinishLine::eliminate(engine::GameObject& ship) {
  passesFor(ship).out = true;
  --remainingPlayer;
  lastObj = engine::Ref<engine::GameObject>(ship);
  const bool first = DestroyedShip == 0;
  ++DestroyedShip;
  GameManager* gm = world().instance<GameManager>();
  if (ship.compareTag(core::tags::Player)) {
    // The player's race is over; the scoreboard comes up with its buttons, and the others race
    // on to fill it.
    engine::log(first ? "Last player" : "des player");
    if (gm) gm->playerEliminated = true;
    ship.setActive(false);
    if (gm) gm->Venus1Eliminate();
  } else {
    // An AI ship leaves the race; the player's race goes on.
    engine::log("des enemy");
    ship.setActive(false);
  }
}

}  // namespace hover_race
