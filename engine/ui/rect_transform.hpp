#pragma once
// Layout of a widget inside its parent rectangle: anchors, pivot, anchored position and size,
// in canvas pixels. Sits beside the object's Transform, which keeps rotation and scale.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class RectTransform : public Component {
 public:
  /// Pivot offset from the anchor reference point.
  Vec2 anchoredPosition{0, 0};
  /// Size beyond the anchors' span; the full size when both anchors meet.
  Vec2 sizeDelta{100, 100};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  /// Width and height inside a parent of the given size (the anchors' span plus sizeDelta).
  Vec2 sizeIn(Vec2 parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }
};

}  // namespace engine
