#include "hover_race/ship/player_input.hpp"

#include "engine/app/app_services.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_control/start_signal.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/ship/vehicle_movement.hpp"

namespace hover_race {

void PlayerInput::onFrame() {
  engine::Input& input = world().input();
  if (input.getButtonDown("Cancel") && !world().app().isEditor()) world().app().quit();
  GameManager* gm = world().instance<GameManager>();
  if (!gm || gm->IsActiveGame()) {
    thruster = input.getAxis(verticalAxisName);
    rudder = input.getAxis(horizontalAxisName);
    isBraking = input.getButton(brakingKey);
  } else {
    thruster = 0;
    rudder = 0;
    isBraking = false;
  }
}

void PlayerInput::onStart() { startSequence("ReportProgress", reportProgress()); }

engine::Sequence PlayerInput::reportProgress() {
  // The predicate captures only `this`: closures with non-trivial captures must not be made
  // inside a co_await expression (the compiler may destroy such a temporary twice).
  co_await engine::waitUntil([this] {
    const auto* ship = gameObject().getComponent<VehicleMovement>();
    return ship && startSignalGiven(ship->timerText);
  });
  // One entry per lap plus one for the count reached after the last lap.
  rank.assign(static_cast<std::size_t>(std::max(GameManager::raceLaps(world()), 0)) + 1, 0);
  invokeRepeating("GetRank", 1, 1, [this] { GetRank(); });
}

void PlayerInput::GetRank() {
  Ship* tracker = gameObject().getComponent<Ship>();
  if (!tracker) return;
  if (tracker->currentLap >= 0 && static_cast<std::size_t>(tracker->currentLap) < rank.size())
    rank[static_cast<std::size_t>(tracker->currentLap)] = tracker->currentWayPoint;
  if (world().instance<RaceManager1>()) {
    const std::string name =
        world().instance<GameManager>() ? world().instance<GameManager>()->finalShipName : std::string();
    world().instance<RaceManager1>()->Sum(rank, name, *tracker);
  }
}

}  // namespace hover_race
