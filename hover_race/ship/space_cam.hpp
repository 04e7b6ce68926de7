#pragma once
// The chase camera of tilt mode: follows the player's ship from behind, rolls with the device
// tilt and pulls in in front of walls. In touch mode the scene's own rig films the race.

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/transform.hpp"

namespace engine {
class GameObject;
}

namespace hover_race {

class SpaceCam : public engine::Component {
 public:
  /// Distance behind the ship.
  float distance = 5;
  /// Smoothing time of the camera angles in seconds.
  float smooth = 0.3f;
  /// Pivot height above the ship.
  float height = 1;
  /// Extra downward pitch in degrees.
  float angle = 20;
  /// Layers that pull the camera in.
  int lineOfSightMask = 0;
  /// The object tagged "Player", found when the camera is created.
  engine::Ref<engine::GameObject> target;
  float currentDistance = 0;
  /// Smoothing velocities of pitch (x) and yaw (y), degrees per second.
  engine::Vec3 velocity{0, 0, 0};
  /// Smoothed yaw rate.
  float Xsmooth = 0;
  /// Camera roll in degrees.
  float zAngleAmount = 0;

  /// The roll for this frame from the device tilt.
  float AccelerationAngle();
  /// How far the camera may sit from the ship along `direction`: the first hit of
  /// lineOfSightMask within currentDistance, else currentDistance.
  float AdjustLineOfSight(const engine::Vec3& pivot, const engine::Vec3& direction);

  void onCreate() override;
  void onLateFrame() override;
};

}  // namespace hover_race
