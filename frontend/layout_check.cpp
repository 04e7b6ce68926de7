#include "frontend/layout_check.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "frontend/icons.hpp"
#include "frontend/text_layout.hpp"

namespace frontend {

namespace {

// Overlaps thinner than this (window pixels) are edges that touch, not a clash.
constexpr float kSlack = 2.0f;
// Colours fainter than this draw nothing a player sees.
constexpr float kFaint = 0.05f;
// An element over this share of the screen is a layer (a fade, a backdrop), not a widget.
constexpr float kScreenLayer = 0.9f;
// What an empty label is measured with: the shortest thing a game writes into one.
const std::string kStandIn = "00";

bool overlaps(const PixelRect& a, const PixelRect& b) {
  const PixelRect i = a.intersect(b);
  return i.width() > kSlack && i.height() > kSlack;
}

bool containsRect(const PixelRect& outer, const PixelRect& inner) {
  return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
         inner.y1 <= outer.y1 + kSlack;
}

bool isAncestor(const engine::GameObject& ancestor, const engine::GameObject& o) {
  for (const engine::GameObject* p = o.parent(); p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

bool related(const engine::GameObject& a, const engine::GameObject& b) {
  return &a == &b || isAncestor(a, b) || isAncestor(b, a);
}

bool underSelectable(const engine::GameObject& o) {
  for (const engine::GameObject* p = &o; p; p = p->parent())
    if (p->getComponent<engine::Selectable>()) return true;
  return false;
}

PixelRect visible(const UiElement& e) { return e.rect.intersect(e.clip); }

bool hasContent(const engine::GameObject& o);
float area(const PixelRect& r) { return std::max(0.0f, r.width()) * std::max(0.0f, r.height()); }

bool hasShownSelectable(const engine::GameObject& o) {
  for (const engine::Transform* child : o.transform().children()) {
    const engine::GameObject& c = child->gameObject();
    if (!c.activeInHierarchy()) continue;
    if (const auto* s = c.getComponent<engine::Selectable>(); s && s->enabled()) return true;
    if (hasShownSelectable(c)) return true;
  }
  return false;
}

// A panel open over the screen: it takes the pointer and offers controls of its own, so what
// lies wholly under it is out of play while it shows.
bool isOpenPanel(const UiElement& e) { return takesPointer(e) && hasShownSelectable(*e.object); }

bool drawsPicture(const UiElement& e) {
  for (const engine::Image* i : e.object->getComponents<engine::Image>())
    if (i->enabled() && i->color.a > kFaint &&
        !(i->type == engine::ImageType::Filled && i->fillAmount() <= 0))
      return true;
  for (const engine::RawImage* r : e.object->getComponents<engine::RawImage>())
    if (r->enabled() && r->color.a > kFaint) return true;
  return false;
}

// What the element draws a player sees, as a rect; empty when it draws nothing.
std::optional<PixelRect> drawnArea(const UiElement& e, const UiFonts& fonts) {
  if (drawsPicture(e)) return visible(e);
  for (const engine::Text* t : e.object->getComponents<engine::Text>()) {
    if (!t->enabled() || t->color.a <= kFaint) continue;
    const TextBlock block = layoutText(*t, e, fonts);
    if (!block.empty()) return block.ink.intersect(e.clip);
  }
  return std::nullopt;
}

// The scene's own full-screen pictures with nothing to read or press on them: a fade, an intro
// picture. They come and go with time, so the check looks through them; one inside an opened
// panel is that panel's backdrop instead.
struct Context {
  const std::vector<UiElement>& elements;
  PixelRect screen;
  const UiFonts& fonts;
  const std::vector<const engine::GameObject*>& opened;
  bool insideOpened(const engine::GameObject& o) const {
    for (const engine::GameObject* p : opened)
      if (p == &o || isAncestor(*p, o)) return true;
    return false;
  }
  bool fullScreen(const UiElement& e) const {
    return area(visible(e)) >= kScreenLayer * area(screen) && (takesPointer(e) || drawsPicture(e));
  }
  bool seeThrough(const UiElement& e) const {
    return fullScreen(e) && !hasContent(*e.object) && !insideOpened(*e.object);
  }
  // Whether what lies at `where` is wholly under a later element that puts a layer over it on
  // purpose: a panel with controls of its own, or an opened panel's full-screen backdrop.
  bool underLayer(std::size_t index, const PixelRect& where) const {
    const engine::GameObject& o = *elements[index].object;
    for (std::size_t j = index + 1; j < elements.size(); ++j) {
      const UiElement& p = elements[j];
      if (related(*p.object, o) || !containsRect(visible(p), where)) continue;
      if (isOpenPanel(p) || (fullScreen(p) && insideOpened(*p.object))) return true;
    }
    return false;
  }
};

void checkPointer(const Context& cx, std::vector<std::string>& out) {
  const std::vector<UiElement>& elements = cx.elements;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const UiElement& a = elements[i];
    if (!takesPointer(a) || cx.seeThrough(a)) continue;
    engine::GameObject* handlerA = pointerHandler(a.object);
    // A press on a picture that belongs to no widget goes nowhere: nothing is lost under it.
    if (!handlerA->getComponent<engine::Selectable>() && !handlerA->getComponent<engine::ScrollRect>())
      continue;
    const PixelRect area = visible(a);
    if (area.width() <= kSlack || area.height() <= kSlack) continue;
    if (cx.underLayer(i, area)) continue;
    for (std::size_t j = i + 1; j < elements.size(); ++j) {
      const UiElement& b = elements[j];
      if (!takesPointer(b) || cx.seeThrough(b)) continue;
      engine::GameObject* handlerB = pointerHandler(b.object);
      // Controls inside a scroll view or a widget sit there on purpose.
      if (related(*handlerA, *handlerB)) continue;
      if (!overlaps(area, visible(b))) continue;
      out.push_back(fmt::format("overlap: {} is under {}", uiPath(*a.object), uiPath(*b.object)));
    }
  }
}

void checkTexts(const Context& cx, std::vector<std::string>& out) {
  const std::vector<UiElement>& elements = cx.elements;
  const PixelRect& screen = cx.screen;
  const UiFonts& fonts = cx.fonts;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const UiElement& e = elements[i];
    for (const engine::Text* text : e.object->getComponents<engine::Text>()) {
      if (!text->enabled() || text->color.a <= kFaint) continue;
      // A label still empty is a place the game writes into later (a place, a time): it is
      // looked at with a short stand-in there, so what is drawn over that place shows.
      // (A widget's own labels are its face, which the face check reads.)
      const bool later = engine::Text::stripRichText(text->text).empty();
      if (later && underSelectable(*e.object)) continue;
      const TextBlock block = layoutText(*text, e, fonts, later ? &kStandIn : nullptr);
      if (block.empty()) continue;
      const PixelRect ink = block.ink;
      const PixelRect shown = ink.intersect(e.clip);
      // Text scrolled out of its view is meant to be out of sight.
      if (shown.width() <= 0 || shown.height() <= 0) continue;
      const std::string name = uiPath(*e.object);
      const std::string plain = later ? "(filled later)" : engine::Text::stripRichText(text->text);
      if (later) {
        // Only where it goes counts: what it will say is not known.
      } else if (ink.width() > e.rect.width() + kSlack || ink.height() > e.rect.height() + kSlack)
        out.push_back(fmt::format("text leaves its box: {} \"{}\" needs {:.0f}x{:.0f}, has {:.0f}x{:.0f}",
                                  name, plain, ink.width(), ink.height(), e.rect.width(), e.rect.height()));
      if (!later && e.clip == screen && !containsRect(screen, ink))
        out.push_back(fmt::format("text leaves the screen: {} \"{}\"", name, plain));
      if (cx.underLayer(i, shown)) continue;
      for (std::size_t j = i + 1; j < elements.size(); ++j) {
        const UiElement& c = elements[j];
        if (related(*c.object, *e.object) || cx.seeThrough(c)) continue;
        const std::optional<PixelRect> area = drawnArea(c, fonts);
        if (!area || !overlaps(shown, *area)) continue;
        out.push_back(fmt::format("text covered: {} \"{}\" is under {}", name, plain, uiPath(*c.object)));
      }
    }
  }
}

// Whether a shown button or toggle says what it does: a caption drawn on it (a toggle's may sit
// beside it, as a check box's label does), an icon of its own or of a picture on it (a lock, a
// tick). A bare face is a control a player cannot read.
void checkFaces(const Context& cx, std::vector<std::string>& out) {
  const std::vector<UiElement>& elements = cx.elements;
  auto captionInk = [&](const UiElement& c) -> std::optional<PixelRect> {
    for (const engine::Text* t : c.object->getComponents<engine::Text>()) {
      if (!t->enabled() || t->color.a <= kFaint) continue;
      const TextBlock block = layoutText(*t, c, cx.fonts);
      if (!block.empty()) return block.ink.intersect(c.clip);
    }
    return std::nullopt;
  };
  for (const UiElement& e : elements) {
    const engine::GameObject& o = *e.object;
    const bool toggle = o.getComponent<engine::Toggle>() != nullptr;
    if (!toggle && !o.getComponent<engine::Button>()) continue;
    const PixelRect face = visible(e);
    if (face.width() <= kSlack || face.height() <= kSlack) continue;
    bool said = false;
    for (const UiElement& c : elements) {
      if (said) break;
      const bool onIt = c.object == &o || isAncestor(o, *c.object);
      if (onIt && iconOf(*c.object)) {
        said = true;
        break;
      }
      const std::optional<PixelRect> ink =
          onIt || (toggle && !underSelectable(*c.object)) ? captionInk(c) : std::nullopt;
      if (!ink) continue;
      if (onIt) {
        said = overlaps(*ink, face);
      } else {
        // A label beside the toggle: on its row, less than its height away.
        const float middle = (ink->y0 + ink->y1) * 0.5f;
        const float gap = std::max(ink->x0 - face.x1, face.x0 - ink->x1);
        said = middle > face.y0 && middle < face.y1 && gap < face.height();
      }
    }
    if (!said) out.push_back(fmt::format("no face: {} shows neither a caption nor an icon", uiPath(o)));
  }
}

// Whether anything under `o`, shown or not, is read or worked: a fade or a flash is pictures only,
// and covers the screen while it runs on purpose.
bool hasContent(const engine::GameObject& o) {
  if (o.getComponent<engine::Text>() || o.getComponent<engine::Selectable>()) return true;
  for (const engine::Transform* child : o.transform().children())
    if (hasContent(child->gameObject())) return true;
  return false;
}

// Hidden panels right under `o` (which shows): hidden objects with children, disabled canvases.
void closedPanels(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  for (engine::Transform* child : o.transform().children()) {
    engine::GameObject& c = child->gameObject();
    bool canvasOff = false;
    for (const engine::Canvas* canvas : c.getComponents<engine::Canvas>())
      canvasOff = canvasOff || !canvas->enabled();
    if (!c.activeSelf() ? !c.transform().children().empty() : canvasOff) {
      if (hasContent(c)) out.push_back(&c);
    } else if (c.activeSelf())
      closedPanels(c, out);
  }
}

// Where a shown object's subtree draws or takes the pointer, in the reference window.
std::optional<PixelRect> extentOf(const std::vector<UiElement>& elements, const engine::GameObject& o) {
  std::optional<PixelRect> out;
  for (const UiElement& e : elements) {
    if (&o != e.object && !isAncestor(o, *e.object)) continue;
    if (!takesPointer(e) && !drawsPicture(e) && !e.object->getComponent<engine::Text>()) continue;
    const PixelRect v = visible(e);
    if (v.width() <= 0 || v.height() <= 0) continue;
    out = out ? PixelRect{std::min(out->x0, v.x0), std::min(out->y0, v.y0), std::max(out->x1, v.x1),
                          std::max(out->y1, v.y1)}
              : v;
  }
  return out;
}

// The shown siblings an opened panel takes the place of: panels of about its size over the same
// part of the screen (another page of the menu, the other set of a pair of button rows). A game
// shows one of them at a time.
std::vector<engine::GameObject*> replacedBy(engine::World& world, engine::GameObject& panel) {
  std::vector<engine::GameObject*> out;
  engine::GameObject* parent = panel.parent();
  if (!parent) return out;
  const std::vector<UiElement> elements = layoutUi(world, kReferenceWidth, kReferenceHeight);
  const std::optional<PixelRect> mine = extentOf(elements, panel);
  if (!mine) return out;
  for (engine::Transform* child : parent->transform().children()) {
    engine::GameObject& sibling = child->gameObject();
    if (&sibling == &panel || !sibling.activeSelf() || sibling.transform().children().empty()) continue;
    const std::optional<PixelRect> theirs = extentOf(elements, sibling);
    if (!theirs) continue;
    const float small = std::min(area(*mine), area(*theirs));
    const float big = std::max(area(*mine), area(*theirs));
    if (small > 0 && big <= 2 * small && area(mine->intersect(*theirs)) >= 0.5f * small)
      out.push_back(&sibling);
  }
  return out;
}

void visitPanels(engine::World& world, std::vector<engine::GameObject*> panels, const std::string& state,
                 std::vector<const engine::GameObject*>& opened, const LayoutStateVisitor& visit, int depth) {
  for (engine::GameObject* panel : panels) {
    const bool wasActive = panel->activeSelf();
    std::vector<bool> canvases;
    for (engine::Canvas* canvas : panel->getComponents<engine::Canvas>())
      canvases.push_back(canvas->enabled());
    panel->setActive(true);
    for (engine::Canvas* canvas : panel->getComponents<engine::Canvas>()) canvas->setEnabled(true);
    const std::vector<engine::GameObject*> replaced = replacedBy(world, *panel);
    for (engine::GameObject* o : replaced) o->setActive(false);
    const std::string name = state.empty() ? panel->name() : state + " > " + panel->name();
    opened.push_back(panel);
    visit(name, opened);
    if (depth > 1) {
      std::vector<engine::GameObject*> inner;
      closedPanels(*panel, inner);
      visitPanels(world, inner, name, opened, visit, depth - 1);
    }
    opened.pop_back();
    std::size_t k = 0;
    for (engine::Canvas* canvas : panel->getComponents<engine::Canvas>()) canvas->setEnabled(canvases[k++]);
    panel->setActive(wasActive);
    for (engine::GameObject* o : replaced) o->setActive(true);
  }
}

}  // namespace

std::string uiPath(const engine::GameObject& object) {
  std::vector<const engine::GameObject*> chain;
  for (const engine::GameObject* p = &object; p; p = p->parent()) chain.push_back(p);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name();
  }
  return path;
}

std::vector<std::string> checkLayout(engine::World& world, float width, float height, const UiFonts& fonts,
                                     const std::vector<const engine::GameObject*>& opened) {
  const std::vector<UiElement> elements = layoutUi(world, width, height);
  const Context cx{elements, {0, 0, width, height}, fonts, opened};
  std::vector<std::string> out;
  checkPointer(cx, out);
  checkTexts(cx, out);
  checkFaces(cx, out);
  return out;
}

void visitPanelStates(engine::World& world, const LayoutStateVisitor& visit, int maxDepth) {
  std::vector<const engine::GameObject*> opened;
  visit("", opened);
  std::vector<engine::GameObject*> panels;
  for (engine::Canvas* canvas : world.findObjectsOfType<engine::Canvas>(true)) {
    engine::GameObject& o = canvas->gameObject();
    const engine::GameObject* p = o.parent();
    bool nested = false;
    for (; p && !nested; p = p->parent()) nested = p->getComponent<engine::Canvas>() != nullptr;
    if (nested || (o.parent() && !o.parent()->activeInHierarchy())) continue;
    const bool hidden = !o.activeSelf() || !canvas->enabled();
    // A canvas with two canvas components counts once.
    if (hidden && hasContent(o) && std::find(panels.begin(), panels.end(), &o) == panels.end())
      panels.push_back(&o);
    if (!hidden) closedPanels(o, panels);
  }
  visitPanels(world, panels, "", opened, visit, maxDepth);
}

}  // namespace frontend
