#pragma once
// The interface's event side: whether a widget is shown, and pointer events (enter, exit,
// down, up, click) delivered to the components of the object under the pointer. The frontend
// finds that object; the scenario runner names it.

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {

class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& /*world*/) {}

  /// Active in the hierarchy and under no disabled Canvas.
  static bool isShown(const GameObject& object);
  /// The component enabled and its object shown.
  static bool isShown(const Component& component);

  /// Pointer events reach every enabled component on a shown object, in component order.
  void pointerEnter(GameObject& object);
  void pointerExit(GameObject& object);
  void pointerDown(GameObject& object);
  void pointerUp(GameObject& object);
  /// Moves the hover: exit on the old object, enter on the new one (null for none).
  void setHovered(GameObject* object);
  GameObject* hovered() const { return hovered_.get(); }

  /// A press and release on the object: pointer down and up, then the click of its Button, or
  /// else a flip of its Toggle. False when there is no button or toggle, or it refused.
  bool click(GameObject& object);

  void sceneUnloading() override { hovered_.reset(); }

 private:
  template <class F>
  void dispatch(GameObject& object, const F& hook);

  Ref<GameObject> hovered_;
};

}  // namespace engine
