#include "frontend/ui_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

namespace frontend {

PixelRect PixelRect::intersect(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  if (r.x1 < r.x0) r.x1 = r.x0;
  if (r.y1 < r.y0) r.y1 = r.y0;
  return r;
}

float canvasScale(float windowWidth, float windowHeight) {
  const float w = std::max(1.0f, windowWidth) / kReferenceWidth;
  const float h = std::max(1.0f, windowHeight) / kReferenceHeight;
  return std::sqrt(w * h);
}

PixelRect placeRect(const PixelRect& parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                    engine::Vec2 pivot, engine::Vec2 anchoredPosition, engine::Vec2 sizeDelta, float scale) {
  // Canvas maths is bottom-up; the parent rect is top-down, so y runs from its bottom edge.
  const float pw = parent.width();
  const float ph = parent.height();
  const float minX = parent.x0 + anchorMin.x * pw;
  const float maxX = parent.x0 + anchorMax.x * pw;
  const float minY = parent.y1 - anchorMin.y * ph;  // window y of the lower anchor
  const float maxY = parent.y1 - anchorMax.y * ph;
  const float width = (maxX - minX) + sizeDelta.x * scale;
  const float height = (minY - maxY) + sizeDelta.y * scale;
  const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x * scale;
  const float pivotY = minY + (maxY - minY) * pivot.y - anchoredPosition.y * scale;
  PixelRect r;
  r.x0 = pivotX - width * pivot.x;
  r.x1 = r.x0 + width;
  r.y1 = pivotY + height * pivot.y;
  r.y0 = r.y1 - height;
  if (r.x1 < r.x0) std::swap(r.x0, r.x1);
  if (r.y1 < r.y0) std::swap(r.y0, r.y1);
  return r;
}

namespace {

void walk(engine::GameObject& object, const PixelRect& parent, const PixelRect& clip, float scale,
          std::vector<UiElement>& out, bool root = false) {
  if (!object.activeInHierarchy()) return;
  for (const engine::Canvas* canvas : object.getComponents<engine::Canvas>())
    if (!canvas->enabled()) return;
  PixelRect rect = parent;
  // A root canvas covers the window whatever its own rect says.
  if (const auto* t = root ? nullptr : object.getComponent<engine::RectTransform>()) {
    rect = placeRect(parent, t->anchorMin, t->anchorMax, t->pivot, t->anchoredPosition, t->sizeDelta, scale);
    // Scale from the object's transform, about the pivot (pop-in animations, pulsing icons).
    const engine::Vec3 s = object.transform().localScale();
    if (s.x != 1 || s.y != 1) {
      const float px = rect.x0 + rect.width() * t->pivot.x;
      const float py = rect.y1 - rect.height() * t->pivot.y;
      rect = {px - (px - rect.x0) * std::abs(s.x), py - (py - rect.y0) * std::abs(s.y),
              px + (rect.x1 - px) * std::abs(s.x), py + (rect.y1 - py) * std::abs(s.y)};
    }
  }
  out.push_back({&object, rect, clip, scale});
  PixelRect childClip = clip;
  if (const auto* scroll = object.getComponent<engine::ScrollRect>(); scroll && scroll->enabled()) {
    const engine::RectTransform* viewport = scroll->viewport.get();
    // The viewport's rect is not known until its own element is placed; the scroll view's
    // rect stands for it when the viewport is the view itself or absent.
    if (!viewport || &viewport->gameObject() == &object) childClip = clip.intersect(rect);
  }
  if (auto* scroll = object.parent() ? object.parent()->getComponent<engine::ScrollRect>() : nullptr;
      scroll && scroll->viewport && &scroll->viewport->gameObject() == &object)
    childClip = clip.intersect(rect);
  for (engine::Transform* child : object.transform().children())
    walk(child->gameObject(), rect, childClip, scale, out);
}

}  // namespace

std::vector<UiElement> layoutUi(engine::World& world, float windowWidth, float windowHeight,
                                const WorldCanvasPlacer& placeWorldCanvas) {
  std::vector<engine::Canvas*> roots;
  std::vector<engine::Canvas*> worldRoots;
  for (engine::Canvas* canvas : world.findObjectsOfType<engine::Canvas>()) {
    const engine::GameObject* p = canvas->gameObject().parent();
    bool nested = false;
    for (; p && !nested; p = p->parent()) nested = p->getComponent<engine::Canvas>() != nullptr;
    if (nested) continue;
    (canvas->renderMode == engine::CanvasRenderMode::WorldSpace ? worldRoots : roots).push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<UiElement> out;
  const PixelRect screen{0, 0, windowWidth, windowHeight};
  // Canvases in the scene (labels over racers) first: they sit in the view, under the overlay.
  if (placeWorldCanvas) {
    for (engine::Canvas* canvas : worldRoots) {
      if (!canvas->enabled()) continue;
      const std::optional<PixelRect> placed = placeWorldCanvas(*canvas);
      const auto* rect = canvas->gameObject().getComponent<engine::RectTransform>();
      if (!placed || !rect || rect->sizeDelta.x <= 0) continue;
      walk(canvas->gameObject(), *placed, screen, placed->width() / rect->sizeDelta.x, out, true);
    }
  }
  for (engine::Canvas* canvas : roots) {
    if (!canvas->enabled()) continue;
    const float scale = canvasScale(windowWidth, windowHeight) * std::max(0.01f, canvas->scaleFactor);
    walk(canvas->gameObject(), screen, screen, scale, out, true);
  }
  return out;
}

}  // namespace frontend
