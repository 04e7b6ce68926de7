#pragma once
// The demo autopilot for the career car: while the app-wide switch is on, it drives the player's
// car round the race manager's path nodes through the same axes a player uses ("Vertical" to
// accelerate or brake, "Horizontal" to steer), aiming past the next node and braking for bends so
// that it finishes a level well inside its time limit. It lets go of the axes when switched off.

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "kits/widgets/path_tracker.hpp"
#include "scenes/autopilot.hpp"

namespace engine {
class GameObject;
}

namespace scenes::career {

struct DriveCommand {
  float throttle = 0;  // "Vertical", -1..1
  float steer = 0;     // "Horizontal", -1..1
};

class CareerAutopilot : public engine::Component {
 public:
  /// Fastest speed aimed for (m/s) and the sideways grip counted on in bends (m/s^2).
  float cruiseSpeed = 45;
  float cornerGrip = 7;
  /// Braking counted on when looking ahead for bends (m/s^2).
  float braking = 5;

  /// What to feed for a car at `position` heading `forward` at `speed` (m/s, forward).
  DriveCommand drive(const engine::Vec3& position, const engine::Vec3& forward, float speed);

  void onFrame() override;

 private:
  void release();
  void unstick(DriveCommand& command, float speed);
  bool preparePath();

  kits::widgets::PathTracker tracker_;
  float stuck_ = 0;    // seconds nearly stopped
  float backing_ = 0;  // seconds of backing off left
  engine::Ref<engine::GameObject> car_;
  bool driving_ = false;
};

}  // namespace scenes::career
