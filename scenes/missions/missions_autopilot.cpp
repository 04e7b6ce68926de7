#include "scenes/missions/missions_autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_controller.hpp"
#include "missions/level/level_state.hpp"
#include "missions/objectives/checkpoint_sequence.hpp"
#include "missions/objectives/lvl_complete_chk.hpp"
#include "missions/objectives/lvl_point_manager.hpp"
#include "missions/objectives/open_final_point.hpp"
#include "missions/obstacles/move_hammer.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/missions/missions_route.hpp"

namespace scenes::missions {

namespace {
// Radians of heading error that ask for full lock.
constexpr float kFullLockError = 0.6f;
// Look-ahead along the lane: a base and a share of the speed (metres, seconds).
constexpr float kLookBase = 5;
constexpr float kLookPerSpeed = 0.6f;
// Closing on a zone: km/h per metre left, and the least speed that still rolls in.
constexpr float kSlowPerMetre = 1.6f;
constexpr float kCreepSpeed = 5;
// Past a zone by more than this, it backs up to it (metres).
constexpr float kOvershoot = 3;
constexpr float kMsToKmh = 3.6f;
// Metres short of a zone's middle at which it stands once all four wheels are in.
constexpr float kCentred = 1.5f;
// A car whose up axis points lower than this is on its side; after this long it is reset.
constexpr float kUpright = 0.3f;
constexpr float kFlippedSeconds = 1;
// Hammers: one this close to the lane (metres) is in it; its head is in the way while within
// kHeadClear of the hammer's line along the lane and below kHeadHigh; the car waits this far
// short of the line, and once closer than kCommitted it drives on whatever the head does.
constexpr float kHammerOnLane = 2.6f;
constexpr float kHeadClear = 5;
constexpr float kHeadHigh = 2.6f;
constexpr float kWaitShort = 10;
constexpr float kCommitted = 5;
// A hammer this far behind the car's middle still stands over its tail (metres); closer than
// kBackOff ahead of a head in the way, a slow car backs away from it.
constexpr float kPastHammer = 2.5f;
constexpr float kBackOff = 4;
constexpr float kRollingOn = 8;  // km/h: faster than this inside kCommitted, it drives on

kits::vehicle::DriverInput standStill() {
  kits::vehicle::DriverInput in;
  in.brake = 1;
  return in;
}
}  // namespace

float MissionsAutopilot::steerToward(const engine::Vec3& point) const {
  const engine::Vec3 local = car->transform().inverseTransformPoint(point);
  return std::clamp(std::atan2(local.x, local.z) / kFullLockError, -1.0f, 1.0f);
}

kits::vehicle::DriverInput MissionsAutopilot::followWaypoints() {
  kits::vehicle::DriverInput in;
  engine::Transform& t = car->transform();
  while (next_ < waypoints.size() && engine::distance(t.position(), waypoints[next_]) < reachDistance)
    ++next_;
  if (!waypoints.empty() && next_ >= waypoints.size()) return standStill();  // arrived
  if (next_ < waypoints.size()) in.steer = steerToward(waypoints[next_]);
  in.throttle = car->speedKmh() < cruiseSpeed ? 0.7f : 0.0f;
  return in;
}

bool MissionsAutopilot::findTrack() {
  if (route_ && route_->gameObject().activeInHierarchy()) return true;
  auto* route = world().findObjectOfType<MissionsRoute>();
  if (!route) return false;
  route_ = engine::Ref<MissionsRoute>(*route);
  points_ = {};
  checkpoints_ = {};
  zones_.clear();
  gates_.clear();
  hammers_.clear();
  along_ = 0;
  progressMark_ = 0;
  stuckHere_ = 0;
  // What the track holds, hidden parts included (zones and checkpoints open one by one).
  std::vector<engine::Transform*> open{&route->transform()};
  while (!open.empty()) {
    engine::Transform* node = open.back();
    open.pop_back();
    engine::GameObject& o = node->gameObject();
    if (auto* p = o.getComponent<::missions::LVL_POINT_Manager>()) points_ = engine::Ref(p);
    if (auto* c = o.getComponent<::missions::CheckPoint_Sequence>()) checkpoints_ = engine::Ref(c);
    if (auto* z = o.getComponent<::missions::LVL_Complete_CHK>()) zones_.emplace_back(z);
    if (auto* g = o.getComponent<::missions::OpenFinalPoint>()) gates_.emplace_back(g);
    if (auto* h = o.getComponent<::missions::Move_Hammer>())
      if (engine::Transform* head = node->find("Head"))
        hammers_.push_back({engine::Ref(h), engine::Ref(&head->gameObject())});
    for (engine::Transform* child : node->children()) open.push_back(child);
  }
  return true;
}

MissionsAutopilot::Target MissionsAutopilot::liveObjective() {
  Target target;
  // A passenger on the way in or out: wait for it.
  if (points_ && (points_->Pickup_Passanger || points_->Drop_Passanger)) {
    target.hold = true;
    return target;
  }
  for (const auto& zone : zones_) {
    if (!zone || !zone->gameObject().activeInHierarchy()) continue;
    target.position = zone->transform().position();
    target.stop = true;
    target.zone = zone.get();
    return target;
  }
  if (checkpoints_) {
    const int next = ::missions::checkPointState(world()).CollectPoint;
    if (next >= 0 && static_cast<std::size_t>(next) < checkpoints_->CheckPOINT.size())
      if (const auto& gate = checkpoints_->CheckPOINT[static_cast<std::size_t>(next)]) {
        target.position = gate->transform().position();
        return target;
      }
  }
  for (const auto& gate : gates_) {
    if (!gate || (gate->finalPoint && gate->finalPoint->activeSelf())) continue;
    target.position = gate->transform().position();
    return target;
  }
  // Nothing left to drive to: the level is ending.
  target.hold = true;
  return target;
}

std::optional<float> MissionsAutopilot::hammerInTheWay(const MissionsRoute& route) const {
  for (const Hammer& h : hammers_) {
    if (!h.pivot || !h.head) continue;
    const engine::Vec3 base = h.pivot->transform().position();
    const float at = route.nearestAlong(base, std::max(0.0f, along_ - kPastHammer), along_ + kWaitShort + 2);
    const float ahead = at - along_;
    if (ahead < -kPastHammer || ahead > kWaitShort + 2) continue;
    const engine::Vec3 onLane = route.pointAt(at);
    if (engine::distance(engine::Vec3(base.x, 0, base.z), engine::Vec3(onLane.x, 0, onLane.z)) >
        kHammerOnLane)
      continue;
    const engine::Vec3 head = h.head->transform().position();
    const float off = engine::dot(head - base, route.directionAt(at));
    if (std::abs(off) < kHeadClear && head.y < kHeadHigh) return ahead;
  }
  return std::nullopt;
}

kits::vehicle::DriverInput MissionsAutopilot::drive(const MissionsRoute& route) {
  engine::World& w = world();
  const float speed = car->speedKmh();
  const engine::Vec3 position = car->transform().position();
  along_ = route.nearestAlong(position, std::max(0.0f, along_ - 10), along_ + 30);

  // A dialog or end screen is up, or the level is over: stand still.
  if (::missions::levelState(w).CHK_ALERT_OPEN == 1) return standStill();
  const Target target = liveObjective();
  if (target.hold) return standStill();
  kits::vehicle::DriverInput in;
  const double now = w.time().timePrecise();
  const float targetAlong = route.nearestAlong(target.position, std::max(0.0f, along_ - 20), route.length());
  const float left = targetAlong - along_;
  // In the zone: roll on toward its middle, so a wheel is not left on the line, then stand.
  if (target.zone && target.zone->allWheelsIn() && left < kCentred) return standStill();

  // On its side or roof: put it back on its wheels.
  if (car->transform().up().y < kUpright) {
    upsideFor_ += w.time().deltaTime();
    if (upsideFor_ > kFlippedSeconds) {
      upsideFor_ = 0;
      car->ResetCar();
    }
  } else {
    upsideFor_ = 0;
  }

  // Backing out: of being stuck, or up to a zone it rolled past.
  if (now < reverseUntil_ || (target.stop && left < -kOvershoot)) {
    in.throttle = -0.6f;
    in.steer = 0;
    stuckFor_ = 0;
    return in;
  }

  const float look = kLookBase + kLookPerSpeed * speed / kMsToKmh;
  const float aimAlong = target.stop ? std::min(along_ + look, targetAlong) : along_ + look;
  const engine::Vec3 aim = (target.stop && left < look) ? target.position : route.pointAt(aimAlong);
  in.steer = steerToward(aim);

  float wanted = cruiseSpeed;
  if (target.stop)
    wanted = std::clamp(left * kSlowPerMetre, kCreepSpeed, std::min(cruiseSpeed, approachSpeed + left));
  if (target.zone && target.zone->allWheelsIn()) wanted = kCreepSpeed;
  if (target.stop && left < 20) wanted = std::min(wanted, approachSpeed);
  // Sharp turns ahead: slower.
  wanted *= 1.0f - 0.5f * std::min(std::abs(in.steer), 1.0f);
  wanted = std::max(wanted, kCreepSpeed);
  // A hammer's head in the lane ahead: wait for it to swing clear, backing off when already
  // under it; a car rolling through close to it drives on.
  if (const auto ahead = hammerInTheWay(route); ahead && (*ahead > kCommitted || speed < kRollingOn)) {
    if (*ahead < kBackOff) {
      in.throttle = -0.6f;
      in.steer = 0;
      stuckFor_ = 0;
      return in;
    }
    wanted = 0;
  }
  if (wanted <= 0) {
    in.brake = 1;
  } else if (speed < wanted) {
    in.throttle = std::clamp((wanted - speed) / 8 + 0.25f, 0.0f, 1.0f);
  } else {
    in.brake = std::clamp((speed - wanted) / 10, 0.0f, 1.0f);
  }

  // Wanting to move but not moving: something is in the way.
  if (in.throttle > 0.1f && speed < 1.5f)
    stuckFor_ += w.time().deltaTime();
  else
    stuckFor_ = 0;
  if (stuckFor_ > stuckSeconds) {
    stuckFor_ = 0;
    reverseUntil_ = now + reverseSeconds;
    ++reversals_;
    // Backing out twice on the same spot did not free it (it sits on its belly): put it back
    // on its wheels.
    if (++stuckHere_ > 2) {
      stuckHere_ = 0;
      car->ResetCar();
    }
  }
  if (along_ > progressMark_ + 5) {
    progressMark_ = along_;
    stuckHere_ = 0;
  }
  return in;
}

kits::vehicle::DriverInput MissionsAutopilot::decide() {
  if (findTrack() && route_) return drive(*route_);
  return followWaypoints();
}

void MissionsAutopilot::onFrame() {
  if (!car) return;
  if (autopilotOn(world()))
    car->setAutopilot(decide());
  else
    car->setAutopilot(std::nullopt);
}

}  // namespace scenes::missions
