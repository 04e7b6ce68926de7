#include "frontend/ui_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "kits/widgets/colour_picker.hpp"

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

bool takesPointer(const UiElement& e) {
  bool graphic = false;
  for (const engine::Graphic* g : e.object->getComponents<engine::Graphic>()) {
    graphic = true;
    if (g->raycastTarget && g->enabled()) return true;
  }
  if (graphic) return false;
  const auto* s = e.object->getComponent<engine::Selectable>();
  if (s && s->enabled()) return true;
  const auto* picker = e.object->getComponent<kits::widgets::ColourPicker>();
  return picker && picker->enabled();
}

engine::GameObject* pointerHandler(engine::GameObject* hit) {
  for (engine::GameObject* o = hit; o; o = o->parent())
    if (o->getComponent<engine::Selectable>() || o->getComponent<engine::ScrollRect>() ||
        o->getComponent<kits::widgets::ColourPicker>())
      return o;
  return hit;
}

const UiElement* hitTest(const std::vector<UiElement>& elements, float x, float y) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->rect.contains(x, y) && it->clip.contains(x, y) && takesPointer(*it)) return &*it;
  return nullptr;
}

namespace {

bool laidOut(const engine::RectTransform& t) {
  const engine::RectTransform fresh;
  return t.anchorMin != fresh.anchorMin || t.anchorMax != fresh.anchorMax || t.pivot != fresh.pivot ||
         t.sizeDelta != fresh.sizeDelta;
}

// True when some rect under the canvas (itself aside) was placed by its scene.
bool hasLayout(const engine::GameObject& object, bool root) {
  if (!root)
    if (const auto* t = object.getComponent<engine::RectTransform>(); t && laidOut(*t)) return true;
  for (const engine::Transform* child : object.transform().children())
    if (hasLayout(child->gameObject(), false)) return true;
  return false;
}

// A canvas whose scene placed none of its rects would stack every widget in the middle of the
// window, one over the other. Such a canvas is laid out here instead, top to bottom: a caption
// fills its widget, what else sits on a button takes the button's lower-right quarter, a panel
// takes a full-width band as tall as its own content, and the other widgets of a parent flow in
// centred rows, in their order (moved by their anchored positions, so slide-in animations still
// move them). Hidden objects drop out of the flow, so what shows closes up.
enum class Role { Fill, Corner, Empty, Band, Cell };

bool hasActiveChild(const engine::GameObject& o) {
  for (const engine::Transform* child : o.transform().children())
    if (child->gameObject().activeInHierarchy()) return true;
  return false;
}

Role roleOf(const engine::GameObject& o, const engine::GameObject& parent) {
  const bool selectable = o.getComponent<engine::Selectable>() != nullptr;
  const bool text = o.getComponent<engine::Text>() != nullptr;
  // A colour picker is drawn by the window: it is a widget with a picture of its own.
  const bool graphic = o.getComponent<engine::Graphic>() != nullptr ||
                       o.getComponent<kits::widgets::ColourPicker>() != nullptr;
  const bool onParentWidget = parent.getComponent<engine::Selectable>() != nullptr ||
                              parent.getComponent<engine::Graphic>() != nullptr;
  int siblings = 0;
  for (const engine::Transform* child : parent.transform().children())
    siblings += child->gameObject().activeInHierarchy() ? 1 : 0;
  if (text && !selectable && (onParentWidget || siblings == 1)) return Role::Fill;
  if (parent.getComponent<engine::Selectable>() && !selectable) return Role::Corner;
  const bool children = hasActiveChild(o);
  if (!selectable && !graphic && !children) return Role::Empty;
  if (!selectable && children) return Role::Band;
  return Role::Cell;
}

using Placement = std::vector<std::pair<engine::GameObject*, PixelRect>>;

// Places the shown children of `parent` in `rect` (only its width and top are used for the
// flow); returns the height the flow took.
float flowChildren(engine::GameObject& parent, const PixelRect& rect, float scale, Placement* placed) {
  const float gap = 14 * scale;
  const float pad = 18 * scale;
  struct Cell {
    engine::GameObject* object;
    float width;
    float height;
  };
  std::vector<Cell> row;
  float y = rect.y0 + pad;
  const float room = std::max(1.0f, rect.width() - 2 * pad);
  auto endRow = [&] {
    if (row.empty()) return;
    float width = 0, height = 0;
    for (const Cell& c : row) {
      width += (width > 0 ? gap : 0) + c.width;
      height = std::max(height, c.height);
    }
    float x = rect.x0 + (rect.width() - width) * 0.5f;
    for (const Cell& c : row) {
      engine::Vec2 move{0, 0};
      if (const auto* t = c.object->getComponent<engine::RectTransform>()) move = t->anchoredPosition;
      const float top = y + (height - c.height) * 0.5f - move.y * scale;
      if (placed)
        placed->push_back(
            {c.object, {x + move.x * scale, top, x + move.x * scale + c.width, top + c.height}});
      x += c.width + gap;
    }
    y += height + gap;
    row.clear();
  };
  float rowWidth = 0;
  for (engine::Transform* child : parent.transform().children()) {
    engine::GameObject& o = child->gameObject();
    if (!o.activeInHierarchy()) continue;
    switch (roleOf(o, parent)) {
      case Role::Fill:
        if (placed) placed->push_back({&o, rect});
        break;
      case Role::Corner:
        if (placed)
          placed->push_back({&o, {(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f, rect.x1, rect.y1}});
        break;
      case Role::Empty:
        if (placed) placed->push_back({&o, {rect.x0, rect.y0, rect.x0, rect.y0}});
        break;
      case Role::Band: {
        endRow();
        rowWidth = 0;
        const PixelRect band{rect.x0 + pad, y, rect.x1 - pad, y};
        const float height = flowChildren(o, band, scale, nullptr);
        if (placed) placed->push_back({&o, {band.x0, y, band.x1, y + height}});
        y += height + gap;
        break;
      }
      case Role::Cell: {
        const bool selectable = o.getComponent<engine::Selectable>() != nullptr;
        const bool text = o.getComponent<engine::Text>() != nullptr;
        const bool picker = o.getComponent<kits::widgets::ColourPicker>() != nullptr;
        const float w = (picker ? 320.0f : selectable ? 300.0f : text ? 420.0f : 140.0f) * scale;
        const float h = (picker ? 320.0f : selectable ? 90.0f : text ? 64.0f : 140.0f) * scale;
        if (!row.empty() && rowWidth + gap + w > room) {
          endRow();
          rowWidth = 0;
        }
        rowWidth += (row.empty() ? 0 : gap) + w;
        row.push_back({&o, w, h});
        break;
      }
    }
  }
  endRow();
  return y - gap + pad - rect.y0;
}

void walk(engine::GameObject& object, const PixelRect& parent, const PixelRect& clip, float scale,
          std::vector<UiElement>& out, bool root = false, const PixelRect* autoRect = nullptr);

void walkChildren(engine::GameObject& object, const PixelRect& rect, const PixelRect& clip, float scale,
                  std::vector<UiElement>& out, bool autoLayout) {
  if (!autoLayout) {
    for (engine::Transform* child : object.transform().children())
      walk(child->gameObject(), rect, clip, scale, out);
    return;
  }
  Placement placed;
  flowChildren(object, rect, scale, &placed);
  // Children keep their order (the drawing order); each takes the rect the flow gave it.
  for (engine::Transform* child : object.transform().children())
    for (const auto& [o, r] : placed)
      if (o == &child->gameObject()) walk(*o, rect, clip, scale, out, false, &r);
}

void walk(engine::GameObject& object, const PixelRect& parent, const PixelRect& clip, float scale,
          std::vector<UiElement>& out, bool root, const PixelRect* autoRect) {
  if (!object.activeInHierarchy()) return;
  for (const engine::Canvas* canvas : object.getComponents<engine::Canvas>())
    if (!canvas->enabled()) return;
  PixelRect rect = autoRect ? *autoRect : parent;
  // A root canvas covers the window whatever its own rect says.
  if (const auto* t = root || autoRect ? nullptr : object.getComponent<engine::RectTransform>()) {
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
  out.push_back({&object, rect, clip, scale, autoRect != nullptr});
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
  walkChildren(object, rect, childClip, scale, out, autoRect != nullptr);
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
  // Canvases without a layout of their own share the window: each flows on below the last,
  // all of them smaller when together they would run off the bottom.
  const auto flows = [](const engine::Canvas& canvas) {
    return canvas.enabled() && canvas.gameObject().activeInHierarchy() &&
           !hasLayout(canvas.gameObject(), true);
  };
  float flowHeight = 0;
  for (engine::Canvas* canvas : roots)
    if (flows(*canvas))
      flowHeight += flowChildren(
          canvas->gameObject(), screen,
          canvasScale(windowWidth, windowHeight) * std::max(0.01f, canvas->scaleFactor), nullptr);
  const float shrink = flowHeight > windowHeight ? std::max(0.5f, windowHeight / flowHeight) : 1.0f;
  float flowTop = 0;
  for (engine::Canvas* canvas : roots) {
    if (!canvas->enabled()) continue;
    float scale = canvasScale(windowWidth, windowHeight) * std::max(0.01f, canvas->scaleFactor);
    engine::GameObject& object = canvas->gameObject();
    if (flows(*canvas)) {
      scale *= shrink;
      const PixelRect rest{0, flowTop, windowWidth, windowHeight};
      walk(object, screen, screen, scale, out, true, &rest);
      flowTop += flowChildren(object, rest, scale, nullptr);
      continue;
    }
    walk(object, screen, screen, scale, out, true);
  }
  return out;
}

}  // namespace frontend
