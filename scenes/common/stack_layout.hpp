#pragma once
// Places the shown children of a list object one under the other, from the top, each of one
// size: for lists whose items are made at run time (the paint shop's stickers), which the scene
// cannot place when it is built. It sits on an object that stays active, so the items are in
// place before their list first shows.

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace scenes {

class StackLayout : public engine::Component {
 public:
  /// The object whose children are placed.
  engine::Ref<engine::GameObject> list;
  /// Each item's size, in canvas pixels.
  engine::Vec2 itemSize{200, 60};
  /// From one item's centre to the next one's.
  float spacing = 70;
  /// The first item's centre, from the list's centre.
  float top = 0;

  void onFrame() override;
};

}  // namespace scenes
