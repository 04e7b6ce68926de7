#pragma once
// A scrolling view over a content rectangle. Positions are normalised: (0, 0) bottom-left,
// vertical 1 is the top of the content.

#include "engine/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 1;
  /// Pixels per second of the fling under way (the frontend sets and damps it).
  Vec2 velocity{0, 0};
  UiEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition() const { return position_; }
  /// Each axis clamped to 0..1; listeners run when it moves.
  void setNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return position_.x; }
  void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, position_.y}); }
  float verticalNormalizedPosition() const { return position_.y; }
  void setVerticalNormalizedPosition(float y) { setNormalizedPosition({position_.x, y}); }
  void stopMovement() { velocity = {0, 0}; }

 private:
  Vec2 position_{0, 1};
};

}  // namespace engine
