#include "scenes/space/demo_autopilot.hpp"

#include <fmt/format.h>

#include <cmath>

#include "core/tags.hpp"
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
// The ship is looked for within 60 units along the line of its last place, and on the whole line
// once it seems 40 units off it.
constexpr kits::widgets::PathTrackerSettings kTracking{.searchWindow = 60, .lostDistance = 40};

}  // namespace

void DemoAutopilot::onCreate() { tracker_ = kits::widgets::PathTracker(racingLine, kTracking); }

AutopilotCommand DemoAutopilot::steer(const Vec3& position, const Vec3& forward, float speed) {
  if (tracker_.empty()) return {};
  tracker_.locate(position);
  // Pure pursuit: aim at a point further ahead the faster the ship goes; the arc through it
  // has curvature 2 sin(a) / look, which at this speed asks for that turn rate.
  const float look = engine::clamp(speed * 0.4f, 12.0f, 45.0f);
  const float a = tracker_.pursue(position, forward, look).angle;
  const float turnRate = std::max(speed, 15.0f) * 2 * std::sin(a) / look;
  AutopilotCommand command;
  command.steer = engine::clamp(turnRate * 1.3f, -1.0f, 1.0f);

  // Speed: what the sharpest bend within braking reach allows at the turn rate the ship holds.
  const float bend = tracker_.sharpestBendAhead(std::max(40.0f, speed * 1.5f), 4);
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
    engine::GameObject* found = world().findWithTag(core::tags::Player);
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
    for (engine::GameObject* alien : world().findAllWithTag(core::tags::Alien)) aliens_.emplace_back(alien);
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
  if (!game || !game->IsActiveGame()) {
    tracker_.resetWatch();
    return;
  }
  const kits::widgets::ProgressWatchSettings watch{
      .distance = stuckDistance, .seconds = stuckSeconds, .recoverSeconds = recoverSeconds};
  if (!tracker_.watchProgress(world().time().time(), watch)) return;

  // Turn the nose toward the line ahead, and push off along it: the sideways buttons set a
  // world-x velocity, and the ship's side grip keeps only its part along the nose, so the
  // button is the one whose push, kept along the nose, leads away from the wall (toward the
  // line).
  const engine::Transform& t = ship.transform();
  const Vec3 nose = engine::normalized(engine::projectOnPlane(t.forward(), engine::kUp));
  const Vec3 toLine =
      engine::projectOnPlane(tracker_.path().pointAt(tracker_.along() + 10) - t.position(), engine::kUp);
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
