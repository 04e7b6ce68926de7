/*
 * Turns the pointer and typed text into widget events, and draws the interface through an ImGui
 * draw list. An update lays the world's canvases out into a list of placed elements, finds the
 * widget under the pointer and passes presses, drags and clicks on to it. Drawing then walks that
 * same list, so what is seen and what can be pressed agree; it also needs the window size stored
 * by the update, which therefore has to run first. The pressed object, the field being edited with
 * its text buffer, and the colour picker's grabbed part and hue are kept between frames. Wheel
 * turns and drags meet in one scrolling routine that works from the last layout's rects.
 */
#include "frontend/ui_painter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/immediate_gui.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "frontend/icons.hpp"
#include "frontend/text_layout.hpp"
#include "kits/widgets/colour_picker.hpp"

namespace frontend {

namespace {

// Packs a float colour into ImGui's 32-bit form. Channels are clamped first, so a tone brightened
// past 1 saturates instead of spilling into its neighbour; 0.5 becomes 128 (127.5 rounded).
ImU32 toImU32(const engine::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// A muted tone of the sprite's own, so that different pictures look different.
engine::Color spriteTone(const std::string& name) {
  // Hashes the name byte by byte in wrapping unsigned arithmetic, so a name keeps its colour from
  // frame to frame and run to run. The cast makes bytes above 127 hash alike whether char is
  // signed or not.
  std::uint32_t h = 2166136261u;
  for (char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  // Only the hue comes from the hash; saturation, value and alpha are fixed, so no name gives a
  // glaring or invisible tone.
  return engine::Color::fromHsv(static_cast<float>(h % 360u), 0.45f, 0.42f, 0.85f);
}

// Alpha is ignored on purpose of use: draw reads white as "no colour of its own chosen" and puts
// the sprite's tone in its place, carrying the alpha over.
bool isWhite(const engine::Color& c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

ImVec2 im(float x, float y) { return ImVec2(x, y); }

// The tint of a selectable's target graphic in its state.
engine::Color tinted(engine::Color c, bool interactable, bool hovered, bool pressed) {
  // The order of the tests is the priority: a widget that cannot be used looks so even while
  // hovered or held, and pressed wins over hovered.
  if (!interactable) return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a * 0.6f};
  if (pressed) return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
  if (hovered)
    return engine::Color::lerp(c, engine::Color::white, 0.35f).withAlpha(std::min(1.0f, c.a + 0.1f));
  return c;
}

// Draws one picture as a plain or gauge-like rectangle. `amount` is the filled share from 0 to 1
// and matters only for the Filled type; `panel` adds rounded corners, and an edge when the whole
// rect is filled.
void fillImage(ImDrawList& list, const PixelRect& r, const engine::Color& color, engine::ImageType type,
               engine::FillMethod method, float amount, bool panel, float scale) {
  const ImU32 col = toImU32(color);
  // The corner radius is capped by the shorter side, so thin bars keep their shape: at scale 1 a
  // bar 20 pixels high gets 6, a panel 100 high gets 12.
  const float rounding = panel ? std::min(12.0f * scale, std::min(r.width(), r.height()) * 0.3f) : 0.0f;
  // A full gauge takes the same path as a plain picture, so it gets the panel's edge, which a
  // partly filled one lacks.
  if (type != engine::ImageType::Filled || amount >= 1.0f) {
    list.AddRectFilled(im(r.x0, r.y0), im(r.x1, r.y1), col, rounding);
    if (panel) {
      const engine::Color edge =
          engine::Color::lerp(color, engine::Color::white, 0.4f).withAlpha(color.a * 0.9f);
      list.AddRect(im(r.x0, r.y0), im(r.x1, r.y1), toImU32(edge), rounding, 0, std::max(1.0f, 2.0f * scale));
    }
    return;
  }
  // A gauge shows its empty part faintly, so a player reads how full it is.
  list.AddRectFilled(im(r.x0, r.y0), im(r.x1, r.y1), toImU32(color.withAlpha(color.a * 0.25f)), rounding);
  // An empty gauge stops here with just its faint background.
  if (amount <= 0) return;
  switch (method) {
    case engine::FillMethod::Horizontal:
      list.AddRectFilled(im(r.x0, r.y0), im(r.x0 + r.width() * amount, r.y1), col, rounding);
      return;
    case engine::FillMethod::Vertical:
      // Window y grows downwards, so filling from the bottom means raising the top edge: at 0.25 a
      // gauge 80 high is solid over its lowest 20 pixels.
      list.AddRectFilled(im(r.x0, r.y1 - r.height() * amount), im(r.x1, r.y1), col, rounding);
      return;
    default: {
      // Radial: a pie clockwise from the top, as a cool-down ring fills.
      const float full = method == engine::FillMethod::Radial90    ? 0.5f
                         : method == engine::FillMethod::Radial180 ? 1.0f
                                                                   : 2.0f;
      // Centre and radius come from the shorter side, so the pie stays round and inside a rect
      // that is not square.
      const ImVec2 centre = im((r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f);
      const float radius = std::min(r.width(), r.height()) * 0.5f;
      // Minus a quarter turn points straight up; with y growing downwards, increasing angles run
      // clockwise from there.
      const float start = -std::numbers::pi_v<float> * 0.5f;
      list.PathLineTo(centre);
      list.PathArcTo(centre, radius, start, start + std::numbers::pi_v<float> * full * amount, 32);
      list.PathFillConvex(col);
      return;
    }
  }
}

}  // namespace

ImFont* UiPainter::font(bool bold, float pixels, bool italic) const {
  return pickFont(fonts_, bold, pixels, italic);
}

// Finds an object's place in the last layout by a linear search, or null when it was not laid out.
// The pointer goes into `elements_`, so it must not be kept past the next update, which replaces
// that list.
const UiElement* UiPainter::elementOf(const engine::GameObject& object) const {
  for (const UiElement& e : elements_)
    if (e.object == &object) return &e;
  return nullptr;
}

// Writes slider values into the anchors of their parts, which is why it has to run before layoutUi
// reads them. At a normalized value of 0.25 the fill stretches over the left quarter of its
// parent, while the handle has both anchors at 0.25 and so moves without changing width.
void UiPainter::layoutSliders(engine::World& world) {
  for (engine::Slider* slider : world.findObjectsOfType<engine::Slider>()) {
    const float t = slider->normalizedValue();
    if (engine::RectTransform* fill = slider->fillRect.get()) {
      fill->anchorMin.x = 0;
      fill->anchorMax.x = t;
    }
    if (engine::RectTransform* handle = slider->handleRect.get())
      handle->anchorMin.x = handle->anchorMax.x = t;
  }
}

// Runs one frame of input: sliders and layout first, then the hit test on the fresh rects, then
// press, hold, drag and release in that order. A press and its release seen in the same frame
// therefore still make a click.
void UiPainter::update(engine::World& world, float width, float height,
                       const WorldCanvasPlacer& placeWorldCanvas) {
  width_ = width;
  height_ = height;
  layoutSliders(world);
  elements_ = layoutUi(world, width, height, placeWorldCanvas);
  engine::Input& input = world.input();
  const engine::Vec2 p = input.mousePosition();
  // The input model counts y from the bottom and the rects from the top: in a window 1080 high, a
  // mouse y of 1000 becomes 80.
  pointer_ = {p.x, height - p.y};
  const UiElement* hit = hitTest(elements_, pointer_.x, pointer_.y);
  // The hit may be a caption or picture; pointerHandler climbs to the widget that answers for it,
  // so hover, press and click all compare the same object.
  engine::GameObject* target = hit ? pointerHandler(hit->object) : nullptr;
  // Immediate-mode boxes are drawn over everything: a press on one stays with the game that drew
  // it (its own code reads the pointer there), not with the widgets beneath.
  if (const auto* gui = world.findSystem<engine::ImmediateGui>())
    for (const engine::GuiCommand& c : gui->frame())
      if (c.kind == engine::GuiCommandKind::Box && c.rect.contains({pointer_.x, pointer_.y}))
        target = nullptr;
  engine::UiSystem& ui = world.ui();
  ui.setHovered(target);

  if (input.getMouseButtonDown(0)) {
    // A press anywhere but on the edited field commits its text first. This comes before the new
    // press is handled, so that a click on another field finds no edit open and can start its own.
    if (editing_ && (!target || target != &editing_->gameObject())) confirmEdit();
    // The press remembers even an empty target, so a press on nothing cannot turn into a click on
    // a widget the pointer later slides onto.
    pressed_ = engine::Ref<engine::GameObject>(target);
    pressedAt_ = pointer_;
    dragging_ = false;
    if (target) {
      ui.pointerDown(*target);
      // Editing starts from a copy of the field's text. A second press on the field already being
      // edited fails the last test and leaves the typed buffer alone.
      if (auto* field = target->getComponent<engine::InputField>();
          field && field->acceptsInput() && !editing_) {
        editing_ = engine::Ref<engine::InputField>(field);
        editBuffer_ = field->text();
      }
    }
  }
  // The held object keeps receiving the pointer until release, even when the pointer has left its
  // rect, so fast drags on a slider or picker do not drop out.
  if (engine::GameObject* held = pressed_.get(); held && input.getMouseButton(0)) {
    if (auto* picker = held->getComponent<kits::widgets::ColourPicker>(); picker && picker->enabled())
      if (const UiElement* e = elementOf(*held)) workPicker(*picker, *e, input.getMouseButtonDown(0));
    // The value follows the pointer's place along the slider's own rect, pinned at the ends. With
    // a rect from x 100 to 300 and a range of 0 to 10, a pointer at 250 sets 7.5. A rect without
    // width is skipped, as it would divide by zero.
    if (auto* slider = held->getComponent<engine::Slider>(); slider && slider->acceptsInput()) {
      if (const UiElement* e = elementOf(*held); e && e->rect.width() > 0) {
        const float t = std::clamp((pointer_.x - e->rect.x0) / e->rect.width(), 0.0f, 1.0f);
        slider->userSet(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
      }
    }
  }
  // A drag inside a scroll view moves its content with the pointer.
  if (engine::GameObject* held = pressed_.get();
      held && input.getMouseButton(0) && !input.getMouseButtonDown(0)) {
    // Eight window pixels of travel from the press point separate a drag from a shaky click. Once
    // set, the flag stays until release, even if the pointer comes back.
    if (!dragging_ && glm::distance(pointer_, pressedAt_) > 8.0f) dragging_ = true;
    engine::ScrollRect* scroll = nullptr;
    // The search starts at the held object and climbs, so the innermost scroll view takes the drag
    // and a button inside it can be used to pull the content.
    for (engine::GameObject* o = held; o && !scroll; o = o->parent())
      scroll = o->getComponent<engine::ScrollRect>();
    const engine::Vec2 move = input.mousePosition() - previousPointer_;
    // Sliders keep their drags to themselves. For the rest, window pixels become canvas units and
    // x is negated, since scrollBy counts towards the content's right and bottom ends: at scale 2,
    // pulling up by 30 pixels scrolls down by 15 and the content follows the pointer.
    if (dragging_ && scroll && scroll->enabled() && !held->getComponent<engine::Slider>())
      if (const UiElement* view = elementOf(scroll->gameObject()))
        scrollBy(*scroll, *view, -move.x / view->scale, move.y / view->scale);
  }
  // Stored on each update, held or not, so the first step of a drag is one frame's movement and
  // not the distance from some older position.
  previousPointer_ = input.mousePosition();
  if (input.getMouseButtonUp(0)) {
    // The press state is cleared before any widget is called, and the local copy carries the
    // object through the rest of the release.
    engine::Ref<engine::GameObject> released = pressed_;
    pressed_.reset();
    const bool dragged = dragging_;
    dragging_ = false;
    if (engine::GameObject* o = released.get()) {
      ui.pointerUp(*o);
      // A click needs the release on the object that took the press, with no drag between. The
      // reference is tested again after pointerUp, in case the object went away during that call.
      // An object with both a button and a toggle clicks only the button.
      if (released && released.get() == target && !dragged) {
        if (auto* button = released->getComponent<engine::Button>())
          button->click();
        else if (auto* toggle = released ? released->getComponent<engine::Toggle>() : nullptr)
          toggle->click();
      }
    }
  }
}

// Called on each frame the picker is held; `pressed` is true only on the first, when the grabbed
// part is chosen. That part stays in charge for the whole drag, so a pointer that slips from the
// ring over the square goes on turning the hue.
void UiPainter::workPicker(kits::widgets::ColourPicker& picker, const UiElement& e, bool pressed) {
  const PickerShape shape = pickerShape(e.rect);
  if (pressed) {
    pickerPart_ = pickerPartAt(shape, pointer_.x, pointer_.y);
    // The hue is kept across greys and black, where the colour itself no longer has one.
    const engine::Color::Hsv hsv = picker.CurrentColor().toHsv();
    if (hsv.saturation > 0 && hsv.value > 0) pickerHue_ = hsv.hueDegrees;
  }
  const engine::Color::Hsv hsv = picker.CurrentColor().toHsv();
  if (pickerPart_ == PickerPart::Ring) {
    // Saturation and value are passed back unchanged. On a grey the colour may not change visibly,
    // but the remembered hue does, and the next drag in the square uses it.
    pickerHue_ = pickerHueAt(shape, pointer_.x, pointer_.y);
    picker.setHsv(pickerHue_, hsv.saturation, hsv.value);
  } else if (pickerPart_ == PickerPart::Square) {
    float saturation = 0;
    float value = 0;
    pickerShadeAt(shape, pointer_.x, pointer_.y, saturation, value);
    // The hue comes from `pickerHue_`, not from the current colour: dragging to white or black and
    // back returns to the same hue.
    picker.setHsv(pickerHue_, saturation, value);
  }
}

// Appends to the edit buffer only; the field itself learns of the text in confirmEdit. Without an
// open edit the input is dropped, and a limit of zero or less means no limit.
void UiPainter::typeText(const std::string& utf8) {
  if (!editing_) return;
  editBuffer_ += utf8;
  if (const int limit = editing_->characterLimit; limit > 0) {
    // Cut to the limit in code points.
    int points = 0;
    std::size_t i = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The loop stops at
    // the first byte of the character past the limit, so `i` is the length to keep: with a limit
    // of 2, "aéb" (four bytes) stops at i = 3 and leaves "aé".
    for (; i < editBuffer_.size(); ++i)
      if ((static_cast<unsigned char>(editBuffer_[i]) & 0xC0) != 0x80 && ++points > limit) break;
    editBuffer_.resize(i);
  }
}

// Removes one whole code point: it starts at the last byte and steps back over continuation bytes
// to the leading one. For "aé" `i` goes from 2 to 1, leaving "a" and no broken half.
void UiPainter::backspace() {
  if (!editing_ || editBuffer_.empty()) return;
  std::size_t i = editBuffer_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(editBuffer_[i]) & 0xC0) == 0x80) --i;
  editBuffer_.resize(i);
}

// Hands the buffer to the field and ends the edit. `editing_` is cleared before userType, so code
// run by that call finds no edit open; the buffer is cleared after it, as the call still needs the
// text. If the field has gone, the text is discarded.
void UiPainter::confirmEdit() {
  engine::Ref<engine::InputField> field = editing_;
  editing_.reset();
  if (field) field->userType(editBuffer_);
  editBuffer_.clear();
}

// The field's own text needs no restoring, because typing has only touched the buffer.
void UiPainter::cancelEdit() {
  editing_.reset();
  editBuffer_.clear();
}

// Moves the content by dx, dy canvas units, positive towards its right and bottom ends, and keeps
// the normalized positions in step. Returns false when the content or the view has no place in the
// last layout; true does not mean that anything moved.
bool UiPainter::scrollBy(engine::ScrollRect& scroll, const UiElement& viewElement, float dx, float dy) {
  if (!scroll.content) return false;
  const UiElement* content = elementOf(scroll.content->gameObject());
  // Without a viewport the scroll view's own rect is the window onto the content, as in the
  // layout's clipping.
  const UiElement* view = scroll.viewport ? elementOf(scroll.viewport->gameObject()) : &viewElement;
  if (!content || !view) return false;
  engine::RectTransform& c = *scroll.content;
  const float scale = viewElement.scale;
  if (scroll.vertical && dy != 0) {
    // The range is how far the content overhangs the view, in canvas units: 1000 pixels of content
    // in a view of 400 at scale 2 gives 300. Content that fits gives 0 and cannot move.
    const float range = std::max(0.0f, (content->rect.height() - view->rect.height()) / scale);
    // The vertical position is 1 at the top and 0 at the bottom, hence the inversion. With a range
    // of 300, position 0.75 is an offset of 75; a dy of 60 makes it 135, and the new position
    // 0.55.
    const float offset = (1.0f - scroll.verticalNormalizedPosition()) * range;
    const float next = std::clamp(offset + dy, 0.0f, range);
    // Only the clamped change is applied, so pushing against an end does not carry the content
    // past it. Canvas y points up, so scrolling down raises the content.
    c.anchoredPosition.y += next - offset;
    scroll.setVerticalNormalizedPosition(range > 0 ? 1.0f - next / range : 1.0f);
  }
  if (scroll.horizontal && dx != 0) {
    const float range = std::max(0.0f, (content->rect.width() - view->rect.width()) / scale);
    const float offset = scroll.horizontalNormalizedPosition() * range;
    const float next = std::clamp(offset + dx, 0.0f, range);
    // Sideways the position is 0 at the left, so no inversion is needed, but the content moves
    // left as the offset grows, hence the minus.
    c.anchoredPosition.x -= next - offset;
    scroll.setHorizontalNormalizedPosition(range > 0 ? next / range : 0.0f);
  }
  return true;
}

// Gives the wheel to the last drawn enabled scroll view under the pointer, found by walking the
// elements backwards, so an inner view comes before the one around it.
void UiPainter::wheel(float notches) {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    if (!it->rect.contains(pointer_.x, pointer_.y)) continue;
    auto* scroll = it->object->getComponent<engine::ScrollRect>();
    if (!scroll || !scroll->enabled()) continue;
    // A notch is 60 canvas pixels; a view that scrolls only sideways takes the wheel sideways.
    const float step = -notches * 60.0f * scroll->scrollSensitivity;
    // Positive notches give a negative step, towards the top: two notches at sensitivity 1 scroll
    // by -120. A view that scrolls both ways takes the wheel vertically.
    scrollBy(*scroll, *it, scroll->vertical ? 0 : step, scroll->vertical ? step : 0);
    // The search ends here even if the view is already at its end, so the outer view does not
    // start to move instead.
    return;
  }
}

// Draws a label piece by piece where layoutText puts it. `override`, when given, is shown in place
// of the label's own text (the edit buffer, for a field); `alpha` multiplies each run's own.
void UiPainter::drawText(ImDrawList& list, const engine::Text& text, const UiElement& e,
                         const std::string* override, float alpha) {
  for (const TextPiece& p : layoutText(text, e, fonts_, override).pieces) {
    const engine::Color color = p.run.color.withAlpha(p.run.color.a * alpha);
    // A soft shadow keeps white text readable over a bright sky or track.
    const float shadow = std::max(1.0f, p.run.size / 18.0f);
    // The shadow goes in first so the letters cover it, and its alpha follows the text's, so both
    // fade together.
    list.AddText(p.font, p.run.size, im(p.x + shadow, p.top + shadow),
                 toImU32(engine::Color{0, 0, 0, color.a * 0.6f}), p.text.c_str());
    list.AddText(p.font, p.run.size, im(p.x, p.top), toImU32(color), p.text.c_str());
  }
}

// Draws the frame's boxes and labels in the order they were issued, later over earlier. Their
// rects are already window pixels from the top-left, so no canvas scale applies.
void UiPainter::drawImmediate(const engine::ImmediateGui& gui, ImDrawList& list) const {
  // The skin's box: a light translucent panel that the drawing colour multiplies, so a tinted
  // box shows its tint (the brush box shows the brush's colour).
  const engine::Color panel{0.85f, 0.87f, 0.9f, 0.75f};
  const float size = 16;
  for (const engine::GuiCommand& c : gui.frame()) {
    if (c.kind != engine::GuiCommandKind::Box && c.kind != engine::GuiCommandKind::Label) continue;
    const engine::GuiRect& r = c.rect;
    if (r.width <= 0 || r.height <= 0) continue;
    const engine::Color ink{c.color.r, c.color.g, c.color.b, c.color.a};
    ImFont* f = font(false, size);
    // Text and shading are cut to the command's own rect. The skips above come before this push,
    // so it is always matched by the pop at the end of the loop.
    list.PushClipRect(im(r.x, r.y), im(r.x + r.width, r.y + r.height), true);
    // The shade box is built from two gradients: white to the full hue from left to right, then
    // clear to black from top to bottom. ImGui takes the corner colours clockwise from the upper
    // left.
    if (c.kind == engine::GuiCommandKind::Box && c.style == engine::kGuiShadeBox) {
      const engine::Color hue = ink.withAlpha(1);
      list.AddRectFilledMultiColor(im(r.x, r.y), im(r.x + r.width, r.y + r.height),
                                   toImU32(engine::Color::white), toImU32(hue), toImU32(hue),
                                   toImU32(engine::Color::white));
      list.AddRectFilledMultiColor(im(r.x, r.y), im(r.x + r.width, r.y + r.height), IM_COL32(0, 0, 0, 0),
                                   IM_COL32(0, 0, 0, 0), IM_COL32(0, 0, 0, 255), IM_COL32(0, 0, 0, 255));
    } else if (c.kind == engine::GuiCommandKind::Box && c.style == engine::kGuiHueBar) {
      // Six bands of 60 degrees, from the bottom up. Between neighbouring multiples of 60 only one
      // RGB channel changes, so a straight blend gives the true hues; one gradient over the whole
      // bar would not. In a bar 300 high, band 2 lies 150 to 200 pixels below the top and runs
      // from 180 down to 120 degrees.
      for (int band = 0; band < 6; ++band) {
        const float bottom = r.y + r.height * (1 - band / 6.0f);
        const float top = r.y + r.height * (1 - (band + 1) / 6.0f);
        const ImU32 low = toImU32(engine::Color::fromHsv(60.0f * band, 1, 1));
        const ImU32 high = toImU32(engine::Color::fromHsv(60.0f * (band + 1), 1, 1));
        list.AddRectFilledMultiColor(im(r.x, top), im(r.x + r.width, bottom), high, high, low, low);
      }
    } else if (c.kind == engine::GuiCommandKind::Box) {
      const engine::Color fill{panel.r * ink.r, panel.g * ink.g, panel.b * ink.b, panel.a * ink.a};
      const float rounding = std::min(6.0f, std::min(r.width, r.height) * 0.3f);
      list.AddRectFilled(im(r.x, r.y), im(r.x + r.width, r.y + r.height), toImU32(fill), rounding);
      list.AddRect(im(r.x, r.y), im(r.x + r.width, r.y + r.height),
                   toImU32(engine::Color::lerp(fill, engine::Color::white, 0.5f)), rounding);
      // A box's text sits centred along its top edge.
      if (!c.text.empty()) {
        // Measured with the same wrap width as it is drawn with, so a wrapped text is centred by
        // its widest line.
        const ImVec2 extent = f->CalcTextSizeA(size, FLT_MAX, r.width, c.text.c_str());
        list.AddText(f, size, im(r.x + (r.width - extent.x) * 0.5f, r.y + 4), toImU32(ink), c.text.c_str(),
                     nullptr, r.width);
      }
    } else {
      list.AddText(f, size, im(r.x + 1, r.y + 1), toImU32(engine::Color{0, 0, 0, ink.a * 0.6f}),
                   c.text.c_str(), nullptr, r.width);
      list.AddText(f, size, im(r.x, r.y), toImU32(ink), c.text.c_str(), nullptr, r.width);
    }
    list.PopClipRect();
  }
}

// The namespace must be spelled out: inside the class the plain name finds this member, which
// would then call itself.
std::optional<Icon> UiPainter::iconOf(const engine::GameObject& object) const {
  return frontend::iconOf(object);
}

// True when a selectable above the object names one of its graphics as the picture it tints. The
// object's own selectable is not looked at; draw tests for that separately.
bool UiPainter::isTargetGraphic(const engine::GameObject& object) const {
  for (const engine::GameObject* o = object.parent(); o; o = o->parent())
    if (const auto* s = o->getComponent<engine::Selectable>())
      for (const engine::Graphic* g : object.getComponents<engine::Graphic>())
        if (s->targetGraphic.get() == g) return true;
  return false;
}

// Draws a widget's icon with a shadow, centred unless one of the cases below moves it. `alone`
// means the icon replaces the picture, so it is larger. Nothing is drawn when the space is too
// small or the caption leaves no room.
void UiPainter::drawIcon(ImDrawList& list, const Icon& icon, const UiElement& e, bool alone) const {
  const PixelRect& r = e.rect;
  if (r.width() < 4 || r.height() < 4) return;
  // The caption's ink, when the widget has one: the icon sits beside it, never over it.
  std::optional<PixelRect> caption;
  bool words = false;
  for (const UiElement& c : elements_) {
    // A caption may sit on the element itself or on a direct child; deeper labels are not
    // considered.
    if (c.object->parent() != e.object && c.object != e.object) continue;
    for (const engine::Text* t : c.object->getComponents<engine::Text>()) {
      // As drawn: the element is laid out, so its object shows; the label draws when enabled.
      if (!t->enabled()) continue;
      const TextBlock block = layoutText(*t, c, fonts_);
      if (block.empty()) continue;
      const std::string plain = engine::Text::stripRichText(t->text);
      words = words ||
              std::any_of(plain.begin(), plain.end(), [](unsigned char ch) { return std::isalnum(ch) != 0; });
      const PixelRect& k = block.ink;
      // Several labels merge into one rect around all their ink, so the icon keeps clear of each.
      caption = caption ? PixelRect{std::min(caption->x0, k.x0), std::min(caption->y0, k.y0),
                                    std::max(caption->x1, k.x1), std::max(caption->y1, k.y1)}
                        : k;
    }
  }
  float size = std::min(r.width(), r.height()) * (alone ? 0.8f : 0.6f);
  float x = (r.x0 + r.x1 - size) * 0.5f;
  float y = (r.y0 + r.y1 - size) * 0.5f;
  const engine::GameObject* parent = e.object->parent();
  if (alone && parent && iconOf(*parent)) {
    // A mark on a widget that has its own icon (a toggle's tick on the sound switch): a badge in
    // the lower right corner, so both read.
    size = std::min(r.width(), r.height()) * 0.4f;
    // The extra 5 percent is a margin to the edges: on a 100 pixel square the badge is 40 wide and
    // starts 42 from the right.
    x = r.x1 - size * 1.05f;
    y = r.y1 - size * 1.05f;
  } else if (e.object->getComponent<engine::RawImage>() && !e.object->getComponent<engine::Selectable>()) {
    // A raw image is content of its own (a minimap, a picture): its icon only names it, in a corner.
    size = std::clamp(std::min(r.width(), r.height()) * 0.16f, 12.0f, 40.0f);
    x = r.x0 + size * 0.3f;
    y = r.y0 + size * 0.3f;
  } else if (caption) {
    // A caption that is a sign itself ("<", "||") needs no icon beside it.
    if (!words) return;
    const std::optional<PixelRect> place = iconBesideCaption(r, *caption);
    if (!place) return;  // no room beside the caption
    size = place->width();
    x = place->x0;
    y = place->y0;
  }
  if (size < 6) return;
  const std::string glyph = icon.utf8();
  ImFont* f = font(false, size);
  const ImVec2 extent = f->CalcTextSizeA(size, FLT_MAX, 0, glyph.c_str());
  // The glyph can be narrower or wider than its square, so it is centred by its measured width.
  const float gx = x + (size - extent.x) * 0.5f;
  const engine::Color ink = icon.tint.value_or(engine::Color{1, 1, 1, 0.95f});
  const float shadow = std::max(1.0f, size / 18.0f);
  list.AddText(f, size, im(gx + shadow, y + shadow), IM_COL32(0, 0, 0, 150), glyph.c_str());
  list.AddText(f, size, im(gx, y), toImU32(ink), glyph.c_str());
  // The strike runs from the lower left to the upper right of the icon's square, and is drawn last
  // so it lies over the glyph.
  if (icon.crossed)
    list.AddLine(im(x, y + size), im(x + size, y), toImU32(engine::Color{0.9f, 0.25f, 0.2f, 1}),
                 std::max(2.0f, size / 10.0f));
}

// Paints the picker from the same PickerShape that workPicker tests the pointer against, so the
// drawn ring and square match the parts that can be grabbed.
void UiPainter::drawPicker(ImDrawList& list, const kits::widgets::ColourPicker& picker,
                           const UiElement& e) const {
  const PickerShape shape = pickerShape(e.rect);
  if (shape.outer < 4) return;
  // The ring, in short segments of their own hue.
  constexpr int kSegments = 72;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 360.0f * i / kSegments;
    const float a1 = 360.0f * (i + 1) / kSegments + 0.5f;  // a hair over, so no seams show
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Copies of the shape with both radii equal, so pickerHuePoint yields points on the outer or
    // the inner edge of the ring instead of between them.
    const PickerShape outer{shape.cx, shape.cy, shape.outer, shape.outer, {}};
    const PickerShape inner{shape.cx, shape.cy, shape.inner, shape.inner, {}};
    ImVec2 quad[4];
    pickerHuePoint(outer, a0, x0, y0);
    pickerHuePoint(outer, a1, x1, y1);
    // The corners go round the segment: outer start, outer end, inner end, inner start. Any order
    // that crosses over would fold the quad.
    quad[0] = im(x0, y0);
    quad[1] = im(x1, y1);
    pickerHuePoint(inner, a1, x1, y1);
    pickerHuePoint(inner, a0, x0, y0);
    quad[2] = im(x1, y1);
    quad[3] = im(x0, y0);
    // Each segment spans 5 degrees and takes the hue of its middle, so the first one is drawn at
    // 2.5.
    list.AddConvexPolyFilled(quad, 4, toImU32(engine::Color::fromHsv(a0 + 180.0f / kSegments, 1, 1)));
  }
  const engine::Color::Hsv hsv = picker.CurrentColor().toHsv();
  // A grey or black has no hue of its own, so the remembered one keeps the square and the ring's
  // marker from jumping.
  const float hue = hsv.saturation > 0 && hsv.value > 0 ? hsv.hueDegrees : pickerHue_;
  const PixelRect& q = shape.square;
  const ImU32 pure = toImU32(engine::Color::fromHsv(hue, 1, 1));
  // Saturation grows to the right in this layer, and the next one darkens downwards, so full value
  // lies along the top.
  list.AddRectFilledMultiColor(im(q.x0, q.y0), im(q.x1, q.y1), toImU32(engine::Color::white), pure, pure,
                               toImU32(engine::Color::white));
  list.AddRectFilledMultiColor(im(q.x0, q.y0), im(q.x1, q.y1), IM_COL32(0, 0, 0, 0), IM_COL32(0, 0, 0, 0),
                               IM_COL32(0, 0, 0, 255), IM_COL32(0, 0, 0, 255));
  // Markers: rings at the hue and the shade in use, the colour itself in the middle of the latter.
  const float mark = std::max(4.0f, (shape.outer - shape.inner) * 0.45f);
  float x = 0, y = 0;
  pickerHuePoint(shape, hue, x, y);
  list.AddCircle(im(x, y), mark, IM_COL32(255, 255, 255, 255), 20, 2.5f);
  list.AddCircle(im(x, y), mark + 2, IM_COL32(0, 0, 0, 200), 20, 1.5f);
  pickerShadePoint(shape, hsv.saturation, hsv.value, x, y);
  // Drawn opaque, so a translucent colour can still be judged.
  list.AddCircleFilled(im(x, y), mark * 0.8f, toImU32(picker.CurrentColor().withAlpha(1)), 20);
  list.AddCircle(im(x, y), mark * 0.8f, IM_COL32(255, 255, 255, 255), 20, 2.5f);
}

// Draws back to front: scene labels, then the laid out elements in their order, then the
// immediate-mode commands. It changes no widget, and uses the layout, window size and press state
// left by the last update.
void UiPainter::draw(engine::World& world, ImDrawList& list, const glm::mat4& viewProjection) {
  // Labels in the 3D scene, under the interface.
  for (engine::TextMesh* label : world.findObjectsOfType<engine::TextMesh>()) {
    if (!label->isActiveAndEnabled() || label->text.empty()) continue;
    const glm::vec4 clip = viewProjection * glm::vec4(label->transform().position(), 1);
    // Points behind the camera or almost at it are dropped; dividing by such a w would mirror the
    // label or throw it far off.
    if (clip.w <= 0.1f) continue;
    // Maps -1..1 to pixels, with y turned over: a projected x of 0.5 in a window 1920 wide lands
    // at 1440.
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * width_;
    const float y = (0.5f - clip.y / clip.w * 0.5f) * height_;
    // Labels shrink with distance within readable bounds. A font size of 28 gives 28 pixels at w =
    // 6 and 14 at w = 12, while at w = 1 the 168 is cut to 48. A size of zero or less counts as
    // 28.
    const float size = std::clamp(
        static_cast<float>(label->fontSize > 0 ? label->fontSize : 28) * 6.0f / clip.w, 10.0f, 48.0f);
    const std::string plain = engine::Text::stripRichText(label->text);
    ImFont* f = font(true, size);
    const ImVec2 extent = f->CalcTextSizeA(size, FLT_MAX, 0, plain.c_str());
    list.AddText(f, size, im(x - extent.x * 0.5f + 1, y - extent.y * 0.5f + 1), IM_COL32(0, 0, 0, 150),
                 plain.c_str());
    list.AddText(f, size, im(x - extent.x * 0.5f, y - extent.y * 0.5f), toImU32(label->color), plain.c_str());
  }

  const engine::GameObject* hovered = world.ui().hovered();
  for (const UiElement& e : elements_) {
    if (e.clip.width() <= 0 || e.clip.height() <= 0) continue;
    // Each way out of the loop body below this push needs its own pop; the edited field leaves
    // early and has one too.
    list.PushClipRect(im(e.clip.x0, e.clip.y0), im(e.clip.x1, e.clip.y1), true);
    engine::GameObject& object = *e.object;
    // A selectable above tints the graphic it names.
    auto stateColor = [&](const engine::Graphic& g, engine::Color base) {
      // The climb starts at the object itself and passes over selectables that name another
      // graphic. The first one that names this graphic decides its state; without one the base
      // colour stands.
      for (engine::GameObject* o = &object; o; o = o->parent()) {
        auto* s = o->getComponent<engine::Selectable>();
        if (!s || s->targetGraphic.get() != &g) continue;
        return tinted(base, s->interactable && s->enabled(), o == hovered, o == pressed_.get());
      }
      return base;
    };
    if (const auto* picker = object.getComponent<kits::widgets::ColourPicker>(); picker && picker->enabled())
      drawPicker(list, *picker, e);
    // Without the icon font's glyphs no icon is used, so pictures that would have been icons alone
    // are drawn as panels.
    const std::optional<Icon> icon = fonts_.icons ? iconOf(object) : std::nullopt;
    // A picture that is only its icon (a lock, a medal) shows the icon alone, not a square.
    const bool iconOnly = icon && !object.getComponent<engine::Selectable>() && !isTargetGraphic(object);
    for (const engine::Image* image : object.getComponents<engine::Image>()) {
      // A filled image is drawn even under a lone icon, because its level tells the player
      // something the icon does not.
      if (!image->enabled() || (iconOnly && image->type != engine::ImageType::Filled)) continue;
      // A white image with a sprite gets the tone made from the sprite's name; any other colour
      // was chosen and is kept.
      const bool ownTone = image->sprite && isWhite(image->color);
      const engine::Color base =
          ownTone ? spriteTone(image->sprite.name).withAlpha(0.92f * image->color.a) : image->color;
      fillImage(list, e.rect, stateColor(*image, base), image->type, image->fillMethod, image->fillAmount(),
                static_cast<bool>(image->sprite), e.scale);
    }
    bool drawnContent = false;
    for (const engine::RawImage* raw : object.getComponents<engine::RawImage>()) {
      if (!raw->enabled()) continue;
      // A texture without pixels (a minimap, a picture) is a see-through panel over the view.
      const engine::Color c = raw->texture && isWhite(raw->color)
                                  ? spriteTone(raw->texture.name).withAlpha(0.35f * raw->color.a)
                                  : raw->color;
      fillImage(list, e.rect, c, engine::ImageType::Simple, engine::FillMethod::Horizontal, 1, false,
                e.scale);
      // The optional painter draws over the panel and reports whether it did; if so, the icon that
      // would only name the picture is left out.
      if (rawImagePainter_ && rawImagePainter_(list, *raw, e.rect)) drawnContent = true;
    }
    if (icon && !drawnContent) drawIcon(list, *icon, e, iconOnly);
    // A slider the scene gave no pictures would be invisible: it gets a plain track and handle.
    if (const auto* slider = object.getComponent<engine::Slider>();
        slider && !object.getComponent<engine::Image>() && !slider->fillRect && !slider->handleRect) {
      const float t = slider->normalizedValue();
      const float mid = (e.rect.y0 + e.rect.y1) * 0.5f;
      // Half the track's thickness: a slider 40 high at scale 1 gets 6, so a track of 12 with a
      // handle of radius 13.2. The floor of 2 keeps it visible in a tiny window.
      const float half = std::max(2.0f, std::min(e.rect.height() * 0.15f, 8.0f * e.scale));
      const engine::Color base =
          tinted(engine::Color{0.55f, 0.62f, 0.72f, 0.95f}, slider->interactable && slider->enabled(),
                 &object == hovered, &object == pressed_.get());
      const float x = e.rect.x0 + e.rect.width() * t;
      list.AddRectFilled(im(e.rect.x0, mid - half), im(e.rect.x1, mid + half),
                         toImU32(base.withAlpha(base.a * 0.3f)), half);
      list.AddRectFilled(im(e.rect.x0, mid - half), im(x, mid + half), toImU32(base), half);
      list.AddCircleFilled(im(x, mid), half * 2.2f,
                           toImU32(engine::Color::lerp(base, engine::Color::white, 0.5f)));
    }
    if (editing_ && &editing_->gameObject() == &object) {
      // The field being edited shows the typed text with a caret instead of its labels.
      if (const engine::Text* label = editing_->textComponent.get()) {
        // If the label is not laid out, for instance because it is hidden, the text is drawn in
        // the field's own rect.
        const UiElement* le = elementOf(label->gameObject());
        std::string shown = editBuffer_;
        // The caret changes twice a second: at 3.2 s the count is 6 and it shows, at 3.6 s it is 7
        // and it does not.
        if (static_cast<int>(ImGui::GetTime() * 2) % 2 == 0) shown += "|";
        drawText(list, *label, le ? *le : e, &shown, 1);
      }
      list.PopClipRect();
      continue;
    }
    for (const engine::Text* text : object.getComponents<engine::Text>()) {
      if (!text->enabled()) continue;
      // The labels of a field being edited are drawn by the field.
      bool ownedByEditedField = false;
      // Both the field's text label and its placeholder are held back, since they are usually
      // elements of their own and would show the old text under the typed one.
      if (editing_)
        ownedByEditedField = editing_->textComponent.get() == text || editing_->placeholder.get() == text;
      if (!ownedByEditedField) drawText(list, *text, e, nullptr, 1);
    }
    list.PopClipRect();
  }
  // Immediate-mode drawing goes over everything, in window pixels.
  if (const auto* gui = world.findSystem<engine::ImmediateGui>()) drawImmediate(*gui, list);
}

}  // namespace frontend
