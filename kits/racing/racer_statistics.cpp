/*
 * Keeps one racer's clocks, path progress, speed and wrong-way flag current. Physics steps measure
 * the velocity, which the frame update then compares with the direction to the target node.
 * Triggers are filtered here and handed to the race manager, which decides what a crossing means.
 * Once the racer is finished or knocked out, both the frame update and the triggers return early,
 * so its times and progress stay frozen.
 */
#include "kits/racing/racer_statistics.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/world.hpp"
#include "kits/racing/checkpoint.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racing_tags.hpp"

namespace kits::racing {

namespace {
constexpr float kMphPerKmh = 0.621371f;
// Driving against the path faster than this (m/s) for this long (s) is going the wrong way.
constexpr float kWrongWaySpeed = 2;
constexpr float kWrongWaySeconds = 1;
// The finish line's tags.
bool isFinishLine(const engine::GameObject& object) {
  return object.compareTag(tags::FinishLine) || object.compareTag(tags::Finish);
}
}  // namespace

bool RacerStatistics::isPlayer() const { return gameObject().compareTag(tags::Player); }

// With 12 nodes passed and the target 250 m away this gives 12 + (1 - 0.25) = 12.75; from 1000 m
// outwards it stays at 12.
double RacerStatistics::progress() const {
  double near = 0;
  if (target) {
    // Nearer the next node is further on; a kilometre away counts as no progress into the gap.
    near = 1.0 - std::min(1000.0, static_cast<double>(engine::distance(transform().position(),
                                                                       target->transform().position()))) /
                     1000.0;
  }
  return nodesPassed + near;
}

void RacerStatistics::onCreate() { aimAtNextNode(); }

void RacerStatistics::aimAtNextNode() {
  RaceManager* race = world().instance<RaceManager>();
  if (!race || race->pathNodes.empty()) return;
  const int n = static_cast<int>(race->pathNodes.size());
  // Wraps around the path: with 5 nodes, a last passed node of -1 aims at node 0, and so does 4.
  target = race->pathNodes[static_cast<std::size_t>((lastPassedNode + 1 + n) % n)];
}

// Cars move in physics steps (on their wheels or carried along a path), so the step is what the
// speed is measured over.
void RacerStatistics::onPhysicsStep() {
  const engine::Vec3 here = transform().position();
  const float step = world().time().fixedDeltaTime();
  // The first step has no earlier position to measure from, so it only records one. After that,
  // 0.5 m in a 0.02 s step is 25 m/s, or 90 km/h.
  if (placed_ && step > 0) {
    velocity_ = (here - lastPosition_) / step;
    speedKmh_ = engine::magnitude(velocity_) * 3.6f;
  }
  lastPosition_ = here;
  placed_ = true;
}

void RacerStatistics::onFrame() {
  RaceManager* race = world().instance<RaceManager>();
  if (!race || finishedRace || knockedOut) return;
  if (!race->raceRunning()) return;
  const float dt = world().time().deltaTime();
  updateTimes(dt);
  // Added before passNodes, so that a node passed in this frame leaves the count at 0.
  secondsSinceNode += dt;
  passNodes();
  updateWrongWay(dt);
}

void RacerStatistics::updateTimes(float dt) {
  lapSeconds += dt;
  totalSeconds += dt;
  // The texts are rewritten only when the hundredths they show change.
  const long long lap = RaceManager::ShownHundredths(lapSeconds);
  if (lap != shownLap_) {
    shownLap_ = lap;
    currentLapTime = RaceManager::FormatHundredths(lap);
  }
  const long long total = RaceManager::ShownHundredths(totalSeconds);
  if (total != shownTotal_) {
    shownTotal_ = total;
    totalRaceTime = RaceManager::FormatHundredths(total);
  }
}

// Relies on onFrame having checked that the race manager exists.
void RacerStatistics::passNodes() {
  RaceManager* race = world().instance<RaceManager>();
  const int n = static_cast<int>(race->pathNodes.size());
  // Several nodes may go by in one frame at speed or after a shortcut along the line.
  for (int guard = 0; guard < n && target; ++guard) {
    const int index = (lastPassedNode + 1 + n) % n;
    const engine::Vec3 at = target->transform().position();
    const engine::Vec3 next =
        race->pathNodes[static_cast<std::size_t>((index + 1) % n)]->transform().position();
    const engine::Vec3 prev =
        race->pathNodes[static_cast<std::size_t>((index - 1 + n) % n)]->transform().position();
    // The direction of travel at a node runs from its previous to its next neighbour, flattened so
    // that slopes don't tilt the plane. For node 0 of 5 those neighbours are 4 and 1.
    const engine::Vec3 along = engine::normalized(engine::projectOnPlane(next - prev, engine::kUp));
    const engine::Vec3 here = transform().position();
    const bool beyond = engine::dot(here - at, along) > 0;
    // Being beyond the plane is not enough, since it extends without limit: a car on a distant
    // part of the track may be past it too.
    if (!beyond || engine::distance(here, at) > nodePassRadius) break;
    lastPassedNode = index;
    ++nodesPassed;
    secondsSinceNode = 0;
    aimAtNextNode();
  }
}

void RacerStatistics::updateWrongWay(float dt) {
  if (!target || dt <= 0) return;
  const engine::Vec3 toTarget = engine::normalized(
      engine::projectOnPlane(target->transform().position() - transform().position(), engine::kUp));
  const float along = engine::dot(velocity_, toTarget);
  // Between -2 and 2 m/s neither branch runs, so timer and flag hold their values. Driving back
  // for 0.6 s, stopping, then driving back for another 0.4 s therefore still raises the flag.
  if (along < -kWrongWaySpeed) {
    wrongWayTimer_ += dt;
    if (wrongWayTimer_ >= kWrongWaySeconds) goingWrongway = true;
  } else if (along > kWrongWaySpeed) {
    wrongWayTimer_ = 0;
    goingWrongway = false;
  }
}

void RacerStatistics::onTriggerEnter(engine::Collider& other) {
  RaceManager* race = world().instance<RaceManager>();
  if (!race || finishedRace || knockedOut || !race->raceRunning()) return;
  engine::GameObject& object = other.gameObject();
  if (isFinishLine(object)) {
    race->racerCrossedFinish(*this);
  } else if (auto* cp = object.getComponent<Checkpoint>()) {
    // Checkpoints count only in order. With 4 per lap and 6 passed, only index 6 % 4 = 2 is
    // accepted. The test for zero comes first because it guards the modulo.
    if (checkpoints > 0 && cp->index == checkpoint % checkpoints) race->racerPassedCheckpoint(*this);
  } else if (object.getComponent<SpeedTrap>()) {
    race->racerMetSpeedTrap(*this, speedKmh() * kMphPerKmh);
  }
}

void RacerStatistics::completeLap() {
  prevLapSeconds = lapSeconds;
  prevLapTime = RaceManager::FormatTime(lapSeconds);
  // A best of 0 means no lap yet, so the first lap always sets it; an equal later lap leaves it
  // alone.
  if (bestLapSeconds <= 0 || lapSeconds < bestLapSeconds) {
    bestLapSeconds = lapSeconds;
    bestLapTime = prevLapTime;
  }
  lapSeconds = 0;
  // Matches the zero text written below, so updateTimes next rewrites it when the new lap reaches
  // another hundredth.
  shownLap_ = 0;
  currentLapTime = RaceManager::FormatHundredths(0);
  ++lap;
}

void RacerStatistics::markFinished(int position) {
  finishedRace = true;
  finishPosition = position;
  // Cleared here because updateWrongWay no longer runs for a racer that is out of the race.
  goingWrongway = false;
}

void RacerStatistics::markKnockedOut(int order) {
  knockedOut = true;
  knockOutOrder = order;
  goingWrongway = false;
}

}  // namespace kits::racing
