#include "scenes/space/demo_autopilot.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_control/start_signal.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "scenes/space/scoreboard_rows.hpp"

namespace scenes::space {

using engine::Vec3;

namespace {

constexpr const char* kThrustAxis = "Vertical";
constexpr const char* kSteerAxis = "Horizontal";
// How far along the line either way the ship is looked for from its last place, and how far off
// the line it may seem before the whole line is searched instead.
constexpr float kSearchWindow = 60;
constexpr float kLostDistance = 40;

// Curvature at each corner of a closed polyline: turning angle over the mean of the two sides.
std::vector<float> cornerBends(const std::vector<Vec3>& corners) {
  const std::size_t n = corners.size();
  std::vector<float> bends(n, 0.0f);
  if (n < 3) return bends;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 a = corners[(i + n - 1) % n], b = corners[i], c = corners[(i + 1) % n];
    const Vec3 in = engine::projectOnPlane(b - a, engine::kUp),
               out = engine::projectOnPlane(c - b, engine::kUp);
    const float span = 0.5f * (engine::magnitude(in) + engine::magnitude(out));
    bends[i] = span > 0 ? engine::angle(in, out) * engine::kDegToRad / span : 0.0f;
  }
  return bends;
}

}  // namespace

void DemoAutopilot::onCreate() {
  path_ = kits::widgets::ClosedPath(racingLine);
  bends_ = cornerBends(path_.corners());
}

AutopilotCommand DemoAutopilot::steer(const Vec3& position, const Vec3& forward, float speed) {
  if (path_.empty()) return {};
  // Near the last place unless the ship has moved far from the line since (a reset, a crash).
  float here =
      along_ < 0 ? path_.nearestDistance(position) : path_.nearestDistance(position, along_, kSearchWindow);
  if (engine::distance(path_.pointAt(here), position) > kLostDistance) here = path_.nearestDistance(position);
  along_ = here;
  // Pure pursuit: aim at a point further ahead the faster the ship goes; the arc through it
  // has curvature 2 sin(a) / look, which at this speed asks for that turn rate.
  const float look = engine::clamp(speed * 0.4f, 12.0f, 45.0f);
  const Vec3 aim = path_.pointAt(here + look) - position;
  const Vec3 nose = engine::projectOnPlane(forward, engine::kUp);
  const float a =
      engine::signedAngle(nose, engine::projectOnPlane(aim, engine::kUp), engine::kUp) * engine::kDegToRad;
  const float turnRate = std::max(speed, 15.0f) * 2 * std::sin(a) / look;
  AutopilotCommand command;
  command.steer = engine::clamp(turnRate * 1.3f, -1.0f, 1.0f);

  // Speed: what the sharpest bend within braking reach allows at the turn rate the ship holds.
  const float reach = std::max(40.0f, speed * 1.5f);
  float bend = 0;
  for (float d = here; d <= here + reach; d += 4) {
    const std::size_t i = path_.segmentAt(engine::repeat(d, path_.length()));
    bend = std::max(bend, bends_[i]);
  }
  float wanted = bend > 0 ? std::min(cruiseSpeed, cornerTurnRate / bend) : cruiseSpeed;
  if (std::abs(a) > 0.5f) wanted = std::min(wanted, 40.0f);  // well off line: slow down to turn in
  // Lifting off the throttle bleeds speed fast (about half of it per second), so it only comes
  // off for a clear overspeed.
  command.thrust = speed > wanted + 6 ? 0.0f : engine::clamp(0.3f + (wanted - speed) * 0.1f, 0.05f, 1.0f);
  return command;
}

void DemoAutopilot::onFrame() {
  engine::ScriptedInput& input = world().input().scripted();
  if (!autopilotOn(world())) {
    release();
    return;
  }
  if (!ship_) {
    engine::GameObject* found = world().findWithTag("Player");
    if (!found) return release();
    ship_ = engine::Ref(found);
  }
  AutopilotCommand command;
  if (hover_race::startSignalGiven(timerText)) {
    const engine::Transform& t = ship_->transform();
    const auto* body = ship_->getComponent<engine::Rigidbody>();
    const float speed = body ? engine::dot(body->velocity(), t.forward()) : 0.0f;
    command = steer(t.position(), t.forward(), speed);
    fireAtAliens(t);
    recover(*ship_, command);
  }
  input.setAxis(kThrustAxis, command.thrust);
  input.setAxis(kSteerAxis, command.steer);
  driving_ = true;
}

void DemoAutopilot::fireAtAliens(const engine::Transform& ship) {
  hover_race::GameManager* game = world().instance<hover_race::GameManager>();
  if (!game || !game->IsActiveGame()) return;
  if (!aliensFound_) {
    for (engine::GameObject* alien : world().findAllWithTag("Alien")) aliens_.emplace_back(alien);
    aliensFound_ = true;
  }
  const Vec3 nose = engine::normalized(engine::projectOnPlane(ship.forward(), engine::kUp));
  const Vec3 side = engine::cross(engine::kUp, nose);
  for (const auto& alien : aliens_) {
    if (!alien) continue;
    const Vec3 offset = alien->transform().position() - ship.position();
    const float ahead = engine::dot(offset, nose);
    if (ahead > fireFrom && ahead < fireTo && std::abs(engine::dot(offset, side)) < fireLineWidth) {
      game->Fire();  // the button: the ship's launch delay spaces the shots
      return;
    }
  }
}

void DemoAutopilot::recover(engine::GameObject& ship, AutopilotCommand& command) {
  hover_race::GameManager* game = world().instance<hover_race::GameManager>();
  if (!game || !game->IsActiveGame() || path_.empty() || along_ < 0) {
    markAlong_ = -1;
    return;
  }
  const float now = world().time().time();
  const float length = path_.length();
  // Distance gained along the loop since the mark (the finish line wraps it round).
  const float gained =
      markAlong_ < 0 ? 0 : engine::repeat(along_ - markAlong_ + length / 2, length) - length / 2;
  if (markAlong_ < 0 || gained > stuckDistance) {
    markAlong_ = along_;
    markTime_ = now;
  } else if (now - markTime_ > stuckSeconds && now >= recoverUntil_) {
    recoverUntil_ = now + recoverSeconds;
    markTime_ = now;
  }
  if (now >= recoverUntil_) return;

  // Turn the nose toward the line ahead, and push off along it: the sideways buttons set a
  // world-x velocity, and the ship's side grip keeps only its part along the nose, so the
  // button is the one whose push, kept along the nose, leads away from the wall (toward the
  // line).
  const engine::Transform& t = ship.transform();
  const Vec3 nose = engine::normalized(engine::projectOnPlane(t.forward(), engine::kUp));
  const Vec3 toLine = engine::projectOnPlane(path_.pointAt(along_ + 10) - t.position(), engine::kUp);
  const float towardLine = engine::dot(nose, toLine);
  command.thrust = towardLine >= 0 ? 1.0f : -1.0f;
  auto* movement = ship.getComponent<hover_race::VehicleMovement>();
  if (!movement || std::abs(nose.x) < 0.05f || std::abs(towardLine) < 1e-3f) return;
  if ((nose.x > 0) == (towardLine > 0))
    movement->MoveRight();
  else
    movement->MoveLeft();
}

// Hands the axes back to whatever else drives them.
void DemoAutopilot::release() {
  if (!driving_) return;
  engine::ScriptedInput& input = world().input().scripted();
  input.clearAxis(kThrustAxis);
  input.clearAxis(kSteerAxis);
  driving_ = false;
}

void addDemoVerbs(engine::scenario::Driver& driver) {
  using engine::scenario::Check;
  using engine::scenario::Command;
  using engine::scenario::Result;
  driver.addCondition(
      "scoreboard",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 2 || !engine::scenario::parseInt32(c[1])) return "usage: scoreboard N";
        return std::nullopt;
      },
      [](engine::scenario::Driver& d, const Command& c) {
        const int filled = filledScoreboardRows(d.world());
        const int want = *engine::scenario::parseInt32(c[1]);
        return Check{filled == want, fmt::format("{} finished racers on the scoreboard", want),
                     fmt::format("{}", filled)};
      });
}

}  // namespace scenes::space
