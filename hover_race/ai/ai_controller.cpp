/*
 * Once the start signal has been given, the startSignal sequence sizes the per-lap lists, opens
 * the lap clock and sets GetRank repeating. From then on onFrame adds frame time to the entry
 * chosen by Ship::currentLap, which this code only reads. PlayerCompletedLap, called from the
 * finish sensor, closes the clock and totals the entries. The hover in onPhysicsStep ignores the
 * race state, so it also works before the start and after the finish.
 */
#include "hover_race/ai/ai_controller.hpp"

#include <numeric>

#include "engine/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_control/start_signal.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/race_time.hpp"
#include "hover_race/race_order/ship.hpp"

namespace hover_race {

int AiController::numberOfLaps() const { return GameManager::raceLaps(world()); }

void AiController::onStart() {
  rb_ = engine::Ref<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
  if (engineThrusterL) engineThrusterL->loop = true;
  if (engineThrusterR) engineThrusterR->loop = true;
  isActiveGame = false;
  startSequence("StartSignal", startSignal());
}

engine::Sequence AiController::startSignal() {
  co_await engine::waitUntil([this] { return startSignalGiven(timerText); });
  co_await engine::wait(0.6f);
  // A negative lap count is clamped to 0 first, since casting it straight to size_t would ask for
  // a huge list.
  const auto laps = static_cast<std::size_t>(std::max(numberOfLaps(), 0));
  lapTimes.assign(laps, 0.0f);
  // The extra slot takes a ship that has finished: with 3 laps, lap times use indices 0 to 2 and
  // rank uses 0 to 3.
  rank.assign(laps + 1, 0);
  isActiveGame = true;
  invokeRepeating("GetRank", 1, 1, [this] { GetRank(); });
}

void AiController::onPhysicsStep() {
  // A kinematic ship is carried by its path: Bullet would drop the hover's forces, so the
  // ground is not even looked for.
  if (!rb_ || rb_->isKinematic()) return;
  const float dt = world().time().fixedDeltaTime();
  engine::Transform& t = transform();
  const auto hit = world().physics().raycastSolid(t.position(), -t.up(), maxGroundDist, whatIsGround);
  isOnGround = hit.has_value();
  // The hover runs on a miss too, with a zero distance and normal: it then pushes nothing.
  const engine::RaycastHit ground = hit.value_or(engine::RaycastHit{{0, 0, 0}, {0, 0, 0}, 0});
  height = ground.distance;
  groundNormal = engine::normalized(ground.normal);
  forcePercent = hoverPID.Seek(hoverHeight, height, dt);
  force = groundNormal * hoverForce * forcePercent;
  // The pull toward the track grows with height: with hoverGravity 20 it is 30 at 1.5 units and 40
  // at 2.
  gravity = -groundNormal * hoverGravity * height;
  rb_->addForce(force, engine::ForceMode::Acceleration);
  rb_->addForce(gravity, engine::ForceMode::Acceleration);
}

void AiController::onFrame() {
  const Ship* ship = gameObject().getComponent<Ship>();
  if (!ship) return;
  // Laps count from 0, so in a 3-lap race laps 0 to 2 are timed and 3 ends it; returning here
  // leaves the summed times unchanged.
  if (ship->currentLap >= numberOfLaps()) {
    GameOver = true;
    return;
  }
  if (!isActiveGame || ship->currentLap < 0 || static_cast<std::size_t>(ship->currentLap) >= lapTimes.size())
    return;
  float& lap = lapTimes[static_cast<std::size_t>(ship->currentLap)];
  lap += world().time().deltaTime();
  SetLapTime(ship->currentLap, lap);
}

void AiController::GetRank() {
  Ship* ship = gameObject().getComponent<Ship>();
  if (!ship) return;
  // Each report overwrites the current lap's slot, so earlier laps keep the last waypoint reported
  // in them.
  if (ship->currentLap >= 0 && static_cast<std::size_t>(ship->currentLap) < rank.size())
    rank[static_cast<std::size_t>(ship->currentLap)] = ship->currentWayPoint;
  if (auto* raceManager1 = world().instance<RaceManager1>())
    raceManager1->Sum(rank, gameObject().name(), *ship);
}

void AiController::PlayerCompletedLap() {
  const Ship* ship = gameObject().getComponent<Ship>();
  // Crossings before the last lap is counted are ignored, so currentLap must already have reached
  // the lap count when the sensor fires.
  if (!ship || ship->currentLap < numberOfLaps()) return;
  isActiveGame = false;
  SetFinalTime(std::accumulate(lapTimes.begin(), lapTimes.end(), 0.0f));
}

void AiController::SetLapTime(int /*lap*/, float lapTime) { lapTimeString = ConvertTimeToString(lapTime); }

void AiController::SetFinalTime(float finalTime) {
  finalTimeFloat = finalTime;
  FinalTimeString = ConvertTimeToString(finalTime);
}

std::string AiController::ConvertTimeToString(float seconds) const {
  return hover_race::ConvertTimeToString(seconds);
}

}  // namespace hover_race
