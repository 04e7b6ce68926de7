#include "scenes/career/career_autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "core/tags.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"

namespace scenes::career {

using engine::Vec3;

namespace {
constexpr const char* kThrottleAxis = "Vertical";
constexpr const char* kSteerAxis = "Horizontal";
// The car is looked for within 80 m along the path of its last place, and on the whole path once
// it seems 30 m off it.
constexpr kits::widgets::PathTrackerSettings kTracking{.searchWindow = 80, .lostDistance = 30};
// Stopped this long, the car backs off for a while; stuck this long, it is put back on the track.
constexpr float kStuckSeconds = 1.5f;
constexpr float kBackOffSeconds = 1.5f;
constexpr float kStuckRespawnSeconds = 8;
}  // namespace

bool CareerAutopilot::preparePath() {
  if (!tracker_.empty()) return true;
  const kits::racing::RaceManager* race = world().instance<kits::racing::RaceManager>();
  if (!race || race->pathNodes.size() < 3) return false;
  std::vector<Vec3> nodes;
  for (const auto& node : race->pathNodes)
    if (node) nodes.push_back(node->transform().position());
  tracker_ = kits::widgets::PathTracker(std::move(nodes), kTracking);
  return !tracker_.empty();
}

DriveCommand CareerAutopilot::drive(const Vec3& position, const Vec3& forward, float speed) {
  if (!preparePath()) return {};
  tracker_.locate(position);
  // Pure pursuit on the line through the nodes, looking further ahead the faster the car goes.
  const float look = engine::clamp(speed * 0.6f, 10.0f, 30.0f);
  const float a = tracker_.pursue(position, forward, look).angle;
  DriveCommand command;
  command.steer = engine::clamp(a * 2.5f, -1.0f, 1.0f);

  // The sharpest bend within braking reach sets the speed.
  // Never more than a lap ahead: a car falling off the track gains speed without bound.
  const float reach = std::min(25 + speed * speed / (2 * braking), tracker_.path().length());
  const float bend = tracker_.sharpestBendAhead(reach, 5);
  float wanted = bend > 0 ? std::min(cruiseSpeed, std::sqrt(cornerGrip / bend)) : cruiseSpeed;
  if (std::abs(a) > 0.6f) wanted = std::min(wanted, 12.0f);
  command.throttle = speed > wanted + 1.5f ? -1.0f : 1.0f;
  return command;
}

void CareerAutopilot::onFrame() {
  if (!autopilotOn(world())) return release();
  if (!car_) {
    engine::GameObject* found = world().findWithTag(core::tags::Player);
    if (!found) return release();
    car_ = engine::Ref<engine::GameObject>(found);
  }
  const engine::Transform& t = car_->transform();
  const auto* body = car_->getComponent<engine::Rigidbody>();
  const float speed = body ? engine::dot(body->velocity(), t.forward()) : 0.0f;
  DriveCommand command = drive(t.position(), t.forward(), speed);
  unstick(command, speed);
  engine::ScriptedInput& input = world().input().scripted();
  input.setAxis(kThrottleAxis, command.throttle);
  input.setAxis(kSteerAxis, command.steer);
  driving_ = true;
}

// A car that has stopped against something backs off, steering the other way, and after a long
// time stuck is put back on the track at its last passed node.
void CareerAutopilot::unstick(DriveCommand& command, float speed) {
  const kits::racing::RaceManager* race = world().instance<kits::racing::RaceManager>();
  if (!race || race->raceState != kits::racing::RaceState::Racing) {
    stuck_ = backing_ = 0;
    return;
  }
  const float dt = world().time().deltaTime();
  // Backing off that does not move the car (on its side, wedged between cars) counts on toward
  // the respawn.
  const bool still = std::abs(speed) < 1.5f;
  if (backing_ > 0) {
    backing_ -= dt;
    if (still) stuck_ += dt;
    command.throttle = -1;
    command.steer = -command.steer;
    return;
  }
  stuck_ = still ? stuck_ + dt : 0.0f;
  if (stuck_ > kStuckRespawnSeconds) {
    stuck_ = 0;
    if (auto* raceManager = world().instance<kits::racing::RaceManager>()) raceManager->RespawnPlayer();
    tracker_.forget();
  } else if (stuck_ > kStuckSeconds && std::fmod(stuck_, kStuckSeconds * 2) < dt) {
    backing_ = kBackOffSeconds;
  }
}

void CareerAutopilot::release() {
  if (!driving_) return;
  engine::ScriptedInput& input = world().input().scripted();
  input.clearAxis(kThrottleAxis);
  input.clearAxis(kSteerAxis);
  driving_ = false;
}

}  // namespace scenes::career
