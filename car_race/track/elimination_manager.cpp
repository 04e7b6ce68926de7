/*
 * Records the distinct racer roots that touch the gate, in order of arrival, and knocks out the
 * one whose place matches the player's current lap. Trigger and collision callbacks both lead to
 * carPassed, which uses the lap that onFrame copied from the player's statistics.
 */
#include "car_race/track/elimination_manager.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

namespace {
namespace tags = kits::racing::tags;
constexpr const char* kEnemyTag = "Enemy";

bool counts(const engine::GameObject& root) {
  return root.compareTag(tags::Player) || root.compareTag(tags::Opponent) || root.compareTag(kEnemyTag);
}
}  // namespace

// The gate stands on every track and acts only in the races that eliminate.
void EliminationManager::onStart() {
  const auto* race = world().instance<kits::racing::RaceManager>();
  if (race && race->raceType != kits::racing::RaceType::Elimination &&
      race->raceType != kits::racing::RaceType::LapKnockout)
    gameObject().setActive(false);
}

void EliminationManager::onFrame() {
  const auto* race = world().instance<kits::racing::RaceManager>();
  if (const auto* player = race ? race->playerStatistics() : nullptr) lap = player->lap;
}

void EliminationManager::onTriggerEnter(engine::Collider& other) {
  carPassed(other.transform().root().gameObject());
}

void EliminationManager::onCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) carPassed(collision.gameObject->transform().root().gameObject());
}

void EliminationManager::carPassed(engine::GameObject& root) {
  if (!counts(root)) return;
  // A destroyed car would otherwise keep its place and make the count reach the limit too early.
  std::erase_if(cars, [](const engine::Ref<engine::GameObject>& car) { return !car; });
  // A car with several colliders touches the gate more than once but takes one place.
  if (std::any_of(cars.begin(), cars.end(), [&](const auto& car) { return car.get() == &root; })) return;
  cars.emplace_back(&root);
  // The place that goes out on each of the player's laps.
  int out = 0;
  if (lap == 1) out = 4;
  if (lap == 2) out = 3;
  if (lap == 3) out = 2;
  // On lap 1 three recorded cars are too few (3 < 4); the fourth brings index 3 out. If the lap
  // changes meanwhile, the list can be longer than `out`, so the loser is picked by place and need
  // not be the car that just passed.
  if (out == 0 || static_cast<int>(cars.size()) < out) return;
  engine::GameObject* loser = cars[static_cast<std::size_t>(out - 1)].get();
  cars.clear();
  if (auto* race = world().instance<kits::racing::RaceManager>(); race && loser)
    race->KnockOutRacer(*loser, kReason);
}

}  // namespace car_race
