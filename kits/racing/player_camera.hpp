#pragma once
// The chase camera behind the player's car: it keeps `distance` behind and `height` above the car
// (the distance grows with speed by `distanceMultiplier`, eased at `distanceZoomSpeed`), eases its
// height by `heightDamping` and its heading by `rotationDamping` per second, and looks at a point
// `lookAtHeight` above the car. It follows only while enabled; the race scene enables it at the
// start. `motionBlur` is the camera's motion-blur effect switch.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace kits::racing {

class PlayerCamera : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float distance = 8;
  float height = 3;
  float lookAtHeight = 1;
  float distanceZoomSpeed = 1;
  float distanceMultiplier = 0.01f;
  float heightDamping = 2;
  float rotationDamping = 3;
  bool motionBlur = true;

  void onCreate() override;
  void onLateFrame() override;

 private:
  float currentDistance_ = -1;
};

}  // namespace kits::racing
