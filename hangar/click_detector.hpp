#pragma once
// A particle that follows the pointer in front of the main camera, and a burst where the player
// presses.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace hangar {

class ClickDetector : public engine::Component {
 public:
  engine::Ref<engine::GameObject> particle, emitter;
  /// World units in front of the camera for the burst and for the follower.
  float distFromCam = 10;
  float distnace = 10;

  void onFrame() override;
};

}  // namespace hangar
