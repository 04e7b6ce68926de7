#include "hover_race/ai/ai_driver.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "kits/widgets/path_follower.hpp"

namespace hover_race {

using engine::Vec3;

namespace {

// The track's right at a direction of travel: horizontal, as the centre line's frames have it.
Vec3 rightOf(const Vec3& forward) { return engine::normalized(engine::cross(engine::kUp, forward)); }

// How far `to` lies ahead of `from` round a loop of `length`, in [-length / 2, length / 2).
float aheadOnLoop(float from, float to, float length) {
  return engine::repeat(to - from + length / 2, length) - length / 2;
}

// How far along the line the player is looked for from the last place, either way.
constexpr float kPlayerSearchWindow = 80;

}  // namespace

float catchUpFactor(float gap, float deadZone, float span, float maxEase, float maxPush) {
  const float reach = std::max(span, 1e-3f);
  if (gap > deadZone) return 1 - maxEase * engine::clamp01((gap - deadZone) / reach);
  if (gap < -deadZone) return 1 + maxPush * engine::clamp01((-gap - deadZone) / reach);
  return 1;
}

float drawnPace(float pace, float spread, float draw) { return pace * (1 + spread * (2 * draw - 1)); }

float AiDriver::progress() const { return follower ? follower->startDistance + follower->travelled() : 0; }

float AiDriver::speed() const { return follower ? follower->currentSpeed() : 0; }

void AiDriver::onStart() {
  // One draw per ship in creation order: the same seed gives the same race.
  racePace = drawnPace(pace, paceSpread, world().random().value());
  targetSpeed = racePace;
  across = lane;
  targetLane = lane;
  if (follower) follower->speed = racePace;
}

bool AiDriver::playerProgress(float& out) {
  hover_race::GameManager* gm = world().instance<hover_race::GameManager>();
  if (!gm || !gm->vehicleMovement || gm->isGameOver || !follower || follower->path().empty()) return false;
  const engine::GameObject& ship = gm->vehicleMovement->gameObject();
  if (!ship.activeInHierarchy()) return false;
  const kits::widgets::ClosedPath& path = follower->path();
  const Vec3 at = ship.transform().position();
  const float along = playerAlong_ < 0 ? path.nearestDistance(at)
                                       : path.nearestDistance(at, playerAlong_, kPlayerSearchWindow);
  // Crossing the finish line either way wraps the distance round.
  if (playerAlong_ >= 0) {
    if (along < playerAlong_ - path.length() / 2) playerLaps_ += 1;
    if (along > playerAlong_ + path.length() / 2) playerLaps_ -= 1;
  }
  playerAlong_ = along;
  out = along + playerLaps_ * path.length();
  return true;
}

std::vector<AiDriver::Seen> AiDriver::lookAround() {
  std::vector<Seen> seen;
  if (!follower || follower->path().empty()) return seen;
  const float length = follower->path().length();
  const float here = follower->distance();
  for (const auto& rival : rivals) {
    if (!rival || rival.get() == this || !rival->gameObject().activeInHierarchy()) continue;
    seen.push_back({aheadOnLoop(here, rival->follower ? rival->follower->distance() : 0, length),
                    rival->across, rival->speed()});
  }
  float player = 0;
  if (playerProgress(player)) {
    const engine::GameObject& ship =
        world().instance<hover_race::GameManager>()->vehicleMovement->gameObject();
    const Vec3 at = ship.transform().position();
    const Vec3 centre = follower->path().pointAt(playerAlong_);
    const Vec3 forward = follower->path().directionAt(playerAlong_);
    const auto* body = ship.getComponent<engine::Rigidbody>();
    seen.push_back({aheadOnLoop(here, playerAlong_, length), engine::dot(at - centre, rightOf(forward)),
                    body ? engine::dot(body->velocity(), forward) : 0.0f});
  }
  return seen;
}

bool AiDriver::laneIsFree(float candidate, const std::vector<Seen>& others) const {
  for (const Seen& s : others)
    if (s.ahead > -lookAhead / 3 && s.ahead < lookAhead && std::abs(s.across - candidate) < laneWidth)
      return false;
  return true;
}

void AiDriver::onPhysicsStep() {
  if (!follower || !follower->playing || follower->path().empty()) return;
  const float dt = world().time().fixedDeltaTime();
  const std::vector<Seen> others = lookAround();

  float wanted = racePace;
  float player = 0;
  if (playerProgress(player)) {
    wanted *= catchUpFactor(progress() - player, catchUpDeadZone, catchUpSpan, maxEase, maxPush);
  }

  // The nearest racer ahead in the lane being driven (or moved to).
  const Seen* blocker = nullptr;
  for (const Seen& s : others) {
    if (s.ahead <= 0 || s.ahead >= lookAhead) continue;
    if (std::abs(s.across - across) >= laneWidth && std::abs(s.across - targetLane) >= laneWidth) continue;
    if (!blocker || s.ahead < blocker->ahead) blocker = &s;
  }
  if (blocker && blocker->speed < wanted) {
    // Pass in the nearest free lane; with none free, follow.
    float best = targetLane;
    float bestShift = -1;
    for (float candidate : lanes) {
      if (std::abs(candidate - blocker->across) < laneWidth || !laneIsFree(candidate, others)) continue;
      const float shift = std::abs(candidate - across);
      if (bestShift < 0 || shift < bestShift) {
        best = candidate;
        bestShift = shift;
      }
    }
    if (bestShift >= 0)
      targetLane = best;
    else
      wanted = std::max(blocker->speed, 0.0f);
  }
  targetSpeed = wanted;
  follower->speed = wanted;

  across = engine::moveTowards(across, targetLane, laneChangeSpeed * dt);
  // The path animation has just put the ship on the centre line; shift it into its lane.
  engine::Transform& t = transform();
  t.setPosition(t.position() + rightOf(t.forward()) * across);
}

}  // namespace hover_race
