#pragma once
// The ship screen's free view: while the screen's animation plays its "freeShow" clip (the view
// slid out for a look at the ship), the screen's own controls are hidden, so the free view shows
// only its Back and its arrows; "freeShow_Reverse" brings them back.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace scenes::space {

class FreeViewSlide : public engine::Component {
 public:
  static constexpr const char* kSlideOut = "freeShow";

  /// The screen's animation, whose clip says whether the view is slid out.
  engine::Ref<engine::Animation> screen;
  /// The controls the free view hides.
  engine::Ref<engine::GameObject> controls;

  void onFrame() override;
};

}  // namespace scenes::space
