/*
 * Stacks the list's active children downwards every frame, in child order, so hiding one closes
 * its gap: with top 100 and spacing 70, three shown items sit at 100, 30 and -40.
 */
#include "scenes/common/stack_layout.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace scenes {

void StackLayout::onFrame() {
  if (!list) return;
  int shown = 0;
  for (engine::Transform* child : list->transform().children()) {
    engine::GameObject& item = child->gameObject();
    if (!item.activeSelf()) continue;
    auto* rect = item.getComponent<engine::RectTransform>();
    if (!rect) rect = &item.addComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = itemSize;
    rect->anchoredPosition = {0, top - spacing * static_cast<float>(shown++)};
  }
}

}  // namespace scenes
