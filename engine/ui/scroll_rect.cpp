/*
 * Stores the scroll position and tells listeners only when the clamped result differs from the
 * stored one.
 */
#include "engine/ui/scroll_rect.hpp"

#include <cmath>

#include "engine/math.hpp"

namespace engine {

void ScrollRect::setNormalizedPosition(Vec2 position) {
  // A NaN axis keeps its old value.
  const Vec2 next{std::isnan(position.x) ? position_.x : clamp01(position.x),
                  std::isnan(position.y) ? position_.y : clamp01(position.y)};
  if (next == position_) return;
  position_ = next;
  onValueChanged.invoke(position_);
}

}  // namespace engine
