#pragma once
// On a child of the player's ship: tells driving the wrong way by a forward ray that meets the
// ship's track marker.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace hover_race {

class GizmoObject : public engine::Component {
 public:
  float range = 100;
  /// The ship (the parent), taken at start.
  engine::Ref<engine::GameObject> target;
  /// The object of the last ray hit, empty after a miss.
  engine::Ref<engine::GameObject> hit;

  void onStart() override;
  void onFrame() override;
};

}  // namespace hover_race
