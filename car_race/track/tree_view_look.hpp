#pragma once
// A tree card that keeps facing the player (its `target`), upright; the culling also turns it
// when it comes back into view.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace car_race {

/// Turns its object to face `target` (the player's car by default) every frame, upright.
class TreeViewLook : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void face(const engine::GameObject& what);
  void onFrame() override;
};

}  // namespace car_race
