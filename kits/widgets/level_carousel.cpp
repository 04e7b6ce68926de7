/*
 * Moves a centred index through a row of items; the arrows and scripts share centreOn, which
 * notifies listeners after a real move.
 */
#include "kits/widgets/level_carousel.hpp"

#include <algorithm>

namespace kits::widgets {

// An itemCount of 0 or less is treated as 1, since std::clamp needs an upper bound no lower than
// 0.
int LevelCarousel::clampItem(int item) const { return std::clamp(item, 0, std::max(itemCount, 1) - 1); }

void LevelCarousel::onCreate() { centre_ = clampItem(startingItem); }

void LevelCarousel::centreOn(int item) {
  const int next = clampItem(item);
  if (next == centre_) return;
  centre_ = next;
  onCentreChanged.invoke(centre_);
}

void LevelCarousel::Left() {
  onArrow.invoke();
  centreOn(centre_ - 1);
}

void LevelCarousel::Right() {
  onArrow.invoke();
  centreOn(centre_ + 1);
}

void LevelCarousel::registerOperations(engine::Operations& ops) {
  ops.add("Left", &LevelCarousel::Left);
  ops.add("Right", &LevelCarousel::Right);
  ops.add("centreOn", &LevelCarousel::centreOn);
}

}  // namespace kits::widgets
