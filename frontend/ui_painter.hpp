#pragma once
// The interface model drawn over the 3D view through Dear ImGui's draw lists, and worked by the
// pointer: hover, press and click on buttons and toggles, slider drags, text entry in input
// fields, and the wheel or a drag in scroll views (a drag past a few pixels is a scroll, not a
// click). The pointer is the input model's (the mouse, or the
// first touch; scripts move it too), so a scripted touch clicks exactly where a player would.
//
// Images carry sprite names but no pixels here: a sprite is drawn as a rounded panel in the
// image's colour (a muted tone of its own when the colour is left white), a plain image as a
// flat fill. Filled images draw only their filled part. Immediate-mode boxes are translucent
// panels multiplied by their drawing colour; labels are text in it.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/object.hpp"
#include "engine/ui/input_field.hpp"
#include "frontend/colour_picker_shape.hpp"
#include "frontend/icons.hpp"
#include "frontend/ui_fonts.hpp"
#include "frontend/ui_layout.hpp"

struct ImDrawList;
struct ImFont;

namespace engine {
class ImmediateGui;
class RawImage;
class ScrollRect;
class Text;
class World;
}  // namespace engine

namespace kits::widgets {
class ColourPicker;
}

namespace frontend {

/// Draws what a raw image shows over its panel (a minimap drawn from the scene), in window pixels;
/// true when it drew it (the picture then needs no icon to name it).
using RawImagePainter = std::function<bool(ImDrawList&, const engine::RawImage&, const PixelRect&)>;

class UiPainter {
 public:
  explicit UiPainter(UiFonts fonts) : fonts_(fonts) {}

  /// Who draws the content of raw images, in the interface's order (what lies above covers it).
  void setRawImagePainter(RawImagePainter painter) { rawImagePainter_ = std::move(painter); }

  /// Lays the interface out for this frame and works the pointer on it (after the world's
  /// frame, when the input model holds this frame's pointer).
  void update(engine::World& world, float width, float height,
              const WorldCanvasPlacer& placeWorldCanvas = {});
  /// Draws the interface laid out by the last update, 3D text labels under it and the
  /// immediate-mode boxes and labels of the world's last frame over it.
  void draw(engine::World& world, ImDrawList& list, const glm::mat4& viewProjection);

  // Keyboard while an input field is being edited.
  bool editing() const { return static_cast<bool>(editing_); }
  void typeText(const std::string& utf8);
  void backspace();
  /// Confirms the edit (Return, or a press elsewhere).
  void confirmEdit();
  void cancelEdit();
  /// The wheel over a scroll view; positive scrolls toward the top of the content.
  void wheel(float notches);

  /// The laid-out elements of the last update (tests and screenshots read them).
  const std::vector<UiElement>& elements() const { return elements_; }
  /// The element of an object in the last layout, or null.
  const UiElement* elementOf(const engine::GameObject& object) const;

 private:
  /// Moves a scroll view's content by canvas pixels (positive y shows more of the lower part),
  /// within its range; false when the element is not laid out.
  bool scrollBy(engine::ScrollRect& scroll, const UiElement& view, float dx, float dy);
  void layoutSliders(engine::World& world);
  /// A held press on a colour picker: the ring sets the hue, the square the shade.
  void workPicker(kits::widgets::ColourPicker& picker, const UiElement& e, bool pressed);
  void drawPicker(ImDrawList& list, const kits::widgets::ColourPicker& picker, const UiElement& e) const;
  /// The icon an element's picture stands for, if any (icons.hpp).
  std::optional<Icon> iconOf(const engine::GameObject& object) const;
  /// Whether the object's graphic is the picture a selectable above it tints.
  bool isTargetGraphic(const engine::GameObject& object) const;
  /// The icon centred in the element, or beside its caption; larger when it is the whole picture.
  void drawIcon(ImDrawList& list, const Icon& icon, const UiElement& e, bool alone) const;
  void drawText(ImDrawList& list, const engine::Text& text, const UiElement& e, const std::string* override,
                float alpha);
  void drawImmediate(const engine::ImmediateGui& gui, ImDrawList& list) const;
  ImFont* font(bool bold, float pixels, bool italic = false) const;

  UiFonts fonts_;
  RawImagePainter rawImagePainter_;
  std::vector<UiElement> elements_;
  float width_ = 0;
  float height_ = 0;
  engine::Ref<engine::GameObject> pressed_;
  engine::Ref<engine::InputField> editing_;
  std::string editBuffer_;
  glm::vec2 pointer_{0, 0};  // window pixels, top-left
  glm::vec2 pressedAt_{0, 0};
  bool dragging_ = false;
  PickerPart pickerPart_ = PickerPart::None;
  float pickerHue_ = 0;
  engine::Vec2 previousPointer_{0, 0};  // input model pixels, bottom-up
};

}  // namespace frontend
