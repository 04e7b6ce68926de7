#pragma once
// A tree card that keeps facing the player (its `target`), upright; the culling also turns it
// when it comes back into view.
//
// A card whose renderer the culling has switched off is not drawn and nothing else reads its turn,
// so it is left as it was until it is shown again: the culling turns it in the same pass that
// switches its renderer back on, and from then on it turns every frame as before. A card without
// a renderer, with a collider (the physics reads its pose) or with children turns every frame.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace car_race {

/// Turns its object to face `target` (the player's car by default) every frame it is drawn, upright.
class TreeViewLook : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void face(const engine::GameObject& what);
  void onFrame() override;

 private:
  /// Its renderer switched off and nothing hangs on it (the renderer is found on the first frame;
  /// none found, or a collider there: never hidden).
  bool hidden();

  engine::Ref<engine::Renderer> renderer_;
  bool lookedForRenderer_ = false;
};

}  // namespace car_race
