#pragma once
// The demo driver: while switched on, it steers the player's ship round the racing line by the
// same input axes a player uses ("Vertical" for thrust, "Horizontal" for steering), well enough
// to finish a race, and presses the race's "Fire" button at aliens lined up ahead. It holds
// still until the countdown reads "Go!".
//
// The switch is the app-wide one of scenes/autopilot.hpp (`autopilot on|off` in scripts, the demo
// run turns it on); the component lives in each race scene and reads it every frame. Axes set in a frame are
// latched at the start of the next one.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "kits/widgets/path_tracker.hpp"
#include "scenes/autopilot.hpp"

namespace engine {
class GameObject;
class Text;
class World;
namespace scenario {
class Driver;
}
}  // namespace engine

namespace scenes::space {

/// The steering of one frame.
struct AutopilotCommand {
  float thrust = 0;  // "Vertical", -1..1
  float steer = 0;   // "Horizontal", -1..1
};

class DemoAutopilot : public engine::Component {
 public:
  /// The racing line, closed, in world space, in the direction of travel.
  std::vector<engine::Vec3> racingLine;
  /// The race's countdown text.
  engine::Ref<engine::Text> timerText;
  /// Top speed to aim for on straights, units per second.
  float cruiseSpeed = 110;
  /// Turn rate the ship can hold in a bend, radians per second (full rudder turns about 1).
  float cornerTurnRate = 0.8f;
  /// Presses "Fire" when an alien's hit zone lies this close to the line of the ship's nose
  /// (units across), between the two distances ahead.
  float fireLineWidth = 2.5f;
  float fireFrom = 15;
  float fireTo = 100;
  /// A ship that gains less than `stuckDistance` units along the line in `stuckSeconds` of the
  /// race is stuck (pinned on a wall, which sets its velocity every step it touches); for
  /// `recoverSeconds` the autopilot then turns toward the line and works the scene's sideways
  /// buttons (`VehicleMovement.MoveLeft` / `MoveRight`) to get it off the wall.
  float stuckDistance = 4;
  float stuckSeconds = 1.5f;
  float recoverSeconds = 1;

  /// What to feed for a ship at `position` heading along `forward` at `speed` (forward speed).
  /// Remembers where on the line the ship was, so the next call looks for it nearby first.
  AutopilotCommand steer(const engine::Vec3& position, const engine::Vec3& forward, float speed);

  void onCreate() override;
  void onFrame() override;

 private:
  void release();
  // Fires when an alien is lined up ahead of the ship.
  void fireAtAliens(const engine::Transform& ship);
  // Watches for a stuck ship; while recovering, overrides the command and nudges the ship.
  void recover(engine::GameObject& ship, AutopilotCommand& command);

  kits::widgets::PathTracker tracker_;
  engine::Ref<engine::GameObject> ship_;
  bool driving_ = false;
  std::vector<engine::Ref<engine::GameObject>> aliens_;  // found once, at the start
  bool aliensFound_ = false;
};

/// Adds the condition `scoreboard N` (the scoreboard shows N finished racers) to a script driver.
void addDemoVerbs(engine::scenario::Driver& driver);

}  // namespace scenes::space
