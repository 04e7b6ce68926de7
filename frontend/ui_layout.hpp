#pragma once
// Where the interface model's widgets sit on the window. Canvases are laid out for a 1920 x 1080
// reference screen and scaled to the window (matching width and height halfway, as a canvas
// scaler does), times the canvas's own scale factor. Rects are window pixels from the top-left
// (the drawing side's convention); pointer positions from the input model (bottom-left) are
// turned over by the callers.

#include <functional>
#include <optional>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class Canvas;
class GameObject;
class World;
}  // namespace engine

namespace frontend {

struct PixelRect {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  PixelRect intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

/// One shown interface object, in drawing order (later ones draw over earlier ones).
struct UiElement {
  engine::GameObject* object = nullptr;
  PixelRect rect;
  /// What the element may draw into: the window, or the viewport of a scroll view above it.
  PixelRect clip;
  /// Canvas pixels to window pixels.
  float scale = 1;
  /// Placed by the window's own rows (its canvas has no layout of its scene's).
  bool autoLaid = false;
};

inline constexpr float kReferenceWidth = 1920;
inline constexpr float kReferenceHeight = 1080;

/// The canvas scale for a window of this size.
float canvasScale(float windowWidth, float windowHeight);

/// Where a world-space canvas shows on the window (its rect's size in canvas units spans the
/// returned rect), or nothing when it is out of view.
using WorldCanvasPlacer = std::function<std::optional<PixelRect>(const engine::Canvas&)>;

/// Every shown object under an enabled root canvas (a canvas whose scene placed none of its
/// rects is laid out in rows instead, so its widgets do not pile up in the middle), each subtree parent first
/// and children in order: world-space canvases first (when a placer is given), then the screen canvases in
/// increasing sorting order (ties in creation order).
std::vector<UiElement> layoutUi(engine::World& world, float windowWidth, float windowHeight,
                                const WorldCanvasPlacer& placeWorldCanvas = {});

/// Whether a press at the element stops there: a graphic on it that is a raycast target, or a
/// selectable with no graphic of its own (a field whose picture is elsewhere), hit by its rect.
bool takesPointer(const UiElement& e);
/// What works a press that stopped at `hit`: the nearest selectable or scroll view from it
/// upwards, else `hit` itself.
engine::GameObject* pointerHandler(engine::GameObject* hit);
/// The element a press at window pixel (x, y) stops at: the last drawn that takes the pointer
/// there, or null.
const UiElement* hitTest(const std::vector<UiElement>& elements, float x, float y);

/// The rect of a RectTransform-like layout inside a parent rect (top-left pixels), with
/// `scale` canvas-to-window pixels.
PixelRect placeRect(const PixelRect& parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                    engine::Vec2 pivot, engine::Vec2 anchoredPosition, engine::Vec2 sizeDelta, float scale);

}  // namespace frontend
