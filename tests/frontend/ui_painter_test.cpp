// The interface worked through the pointer as the window works it: the input model's pointer
// and left button (a script's touch or the mouse), hit-tested against the laid-out widgets.
#include "frontend/ui_painter.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <glm/glm.hpp>

#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/immediate_gui.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "frontend/colour_picker_shape.hpp"
#include "kits/widgets/colour_picker.hpp"

namespace {

// Canvas pixels of a 1920 x 1080 layout; the window below is the same size (scale 1).
engine::GameObject& widget(engine::World& world, const char* name, engine::GameObject* parent,
                           engine::Vec2 centre, engine::Vec2 size) {
  engine::GameObject& o = world.createObject(name, parent);
  auto& r = o.addComponent<engine::RectTransform>();
  r.anchorMin = r.anchorMax = {0, 0};
  r.anchoredPosition = centre;
  r.sizeDelta = size;
  return o;
}

class UiPainterTest : public testing::Test {
 protected:
  void SetUp() override {
    canvas = &world.createObject("Canvas");
    auto& r = canvas->addComponent<engine::RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    canvas->addComponent<engine::Canvas>();

    engine::GameObject& b = widget(world, "Button", canvas, {200, 200}, {200, 100});
    b.addComponent<engine::Image>();
    button = &b.addComponent<engine::Button>();
    button->onClick.addListener([this] { ++clicks; });
    engine::GameObject& caption = widget(world, "Caption", &b, {100, 50}, {200, 100});
    caption.addComponent<engine::Text>().raycastTarget = false;

    engine::GameObject& t = widget(world, "Toggle", canvas, {600, 200}, {100, 100});
    t.addComponent<engine::Image>();
    toggle = &t.addComponent<engine::Toggle>();

    engine::GameObject& s = widget(world, "Slider", canvas, {1000, 200}, {400, 40});
    s.addComponent<engine::Image>();
    slider = &s.addComponent<engine::Slider>();
    slider->setMaxValue(10);
    engine::GameObject& fill = widget(world, "Fill", &s, {0, 0}, {0, 0});
    slider->fillRect = engine::Ref<engine::RectTransform>(fill.getComponent<engine::RectTransform>());

    engine::GameObject& f = widget(world, "Field", canvas, {200, 600}, {300, 60});
    f.addComponent<engine::Image>();
    field = &f.addComponent<engine::InputField>();
    field->onEndEdit.addListener([this](const std::string& text) { ended = text; });
    world.runFrame();
  }

  // One frame with the pointer at canvas pixels from the bottom-left, the left button as given.
  void frame(engine::Vec2 at, bool down) {
    auto& in = world.input().scripted();
    in.setPointer(at);
    down ? in.pressMouse(0) : in.releaseMouse(0);
    world.runFrame();
    painter.update(world, 1920, 1080);
  }
  void tap(engine::Vec2 at) {
    frame(at, true);
    frame(at, false);
  }

  engine::World world;
  frontend::UiPainter painter{{}};
  engine::GameObject* canvas = nullptr;
  engine::Button* button = nullptr;
  engine::Toggle* toggle = nullptr;
  engine::Slider* slider = nullptr;
  engine::InputField* field = nullptr;
  int clicks = 0;
  std::string ended = "(none)";
};

TEST_F(UiPainterTest, APressAndReleaseOnAButtonClicksItOnce) {
  frame({200, 200}, false);
  EXPECT_EQ(world.ui().hovered(), &button->gameObject());
  tap({150, 180});
  EXPECT_EQ(clicks, 1);
  // Released elsewhere: no click. Not interactable: no click.
  frame({200, 200}, true);
  frame({900, 900}, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world.ui().hovered(), nullptr);
  button->interactable = false;
  tap({200, 200});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPainterTest, HiddenWidgetsAreNeitherHitNorClicked) {
  canvas->getComponent<engine::Canvas>()->setEnabled(false);
  tap({200, 200});
  EXPECT_EQ(clicks, 0);
  canvas->getComponent<engine::Canvas>()->setEnabled(true);
  button->gameObject().setActive(false);
  tap({200, 200});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPainterTest, TogglesFlipAndSlidersFollowTheDrag) {
  ASSERT_TRUE(toggle->isOn());
  tap({600, 200});
  EXPECT_FALSE(toggle->isOn());
  frame({1000, 200}, true);  // the middle of the slider
  EXPECT_NEAR(slider->value(), 5, 0.05f);
  frame({1150, 200}, true);  // dragged on, seven eighths across
  EXPECT_NEAR(slider->value(), 8.75f, 0.05f);
  frame({5000, 200}, true);  // past the end: held at the maximum
  EXPECT_FLOAT_EQ(slider->value(), 10);
  frame({5000, 200}, false);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
}

TEST_F(UiPainterTest, AFieldTakesTypedTextUntilConfirmedOrCancelled) {
  tap({200, 600});
  ASSERT_TRUE(painter.editing());
  painter.typeText("Novx");
  painter.backspace();
  painter.typeText("a");
  painter.confirmEdit();
  EXPECT_FALSE(painter.editing());
  EXPECT_EQ(field->text(), "Nova");
  EXPECT_EQ(ended, "Nova");
  tap({200, 600});
  painter.typeText("Zed");
  painter.cancelEdit();
  EXPECT_EQ(field->text(), "Nova");
  // A press elsewhere confirms.
  tap({200, 600});
  painter.typeText("!");
  tap({900, 900});
  EXPECT_EQ(field->text(), "Nova!");
}

TEST_F(UiPainterTest, AFieldWithNoPictureOfItsOwnIsPressedByItsRect) {
  // The pilot-name field: a field and its label, no graphic that takes the pointer.
  engine::GameObject& f = widget(world, "Name", canvas, {1200, 600}, {400, 60});
  auto& name = f.addComponent<engine::InputField>();
  engine::GameObject& label = widget(world, "Label", &f, {200, 30}, {400, 60});
  auto& text = label.addComponent<engine::Text>();
  text.raycastTarget = false;
  name.textComponent = engine::Ref(&text);
  world.runFrame();
  tap({1050, 600});
  ASSERT_TRUE(painter.editing());
  painter.typeText("Ace");
  painter.confirmEdit();
  EXPECT_EQ(name.text(), "Ace");
  EXPECT_EQ(text.text, "Ace");
}

TEST_F(UiPainterTest, AColourPickersRingSetsTheHueAndItsSquareTheShade) {
  engine::GameObject& p = widget(world, "Picker", canvas, {1500, 700}, {300, 300});
  auto& picker = p.addComponent<kits::widgets::ColourPicker>();
  world.runFrame();
  // Window pixels from the top-left to the input model's, from the bottom-left.
  const auto at = [](float x, float y) { return engine::Vec2{x, 1080 - y}; };
  const frontend::PickerShape shape = frontend::pickerShape({1350, 1080 - 850, 1650, 1080 - 550});
  float x = 0, y = 0;
  frontend::pickerHuePoint(shape, 240, x, y);  // blue on the ring
  tap(at(x, y));
  frontend::pickerShadePoint(shape, 1, 1, x, y);  // the square's strongest corner
  frame(at(x - 30, y + 30), true);
  frame(at(x + 50, y - 50), true);  // dragged past it: held at the edge
  frame(at(x + 50, y - 50), false);
  EXPECT_TRUE(picker.CurrentColor().approximately(engine::Color::blue, 0.02f))
      << picker.CurrentColor().describe();
  // The square's lower edge is black whatever the hue; the hue stays for the next shade.
  frontend::pickerShadePoint(shape, 0.5f, 0.01f, x, y);
  tap(at(x, y));
  EXPECT_TRUE(picker.CurrentColor().approximately(engine::Color::black, 0.02f));
  frontend::pickerShadePoint(shape, 1, 1, x, y);
  tap(at(x - 1, y + 1));
  EXPECT_GT(picker.CurrentColor().b, 0.95f);
  EXPECT_LT(picker.CurrentColor().r, 0.05f);
}

TEST_F(UiPainterTest, AnImmediateModeBoxKeepsPressesFromTheWidgetsBeneath) {
  auto& gui = world.system<engine::ImmediateGui>();
  // The button's middle at window (200, 880); a box over it, issued every frame as games do.
  struct Boxer : engine::Component {
    void onFrame() override { world().system<engine::ImmediateGui>().box({100, 820, 200, 120}); }
  };
  world.createObject("Boxer").addComponent<Boxer>();
  world.runFrame();
  ASSERT_FALSE(gui.frame().empty());
  tap({200, 200});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPainterTest, TheWheelScrollsAScrollViewsContentWithinItsRange) {
  engine::GameObject& view = widget(world, "View", canvas, {1500, 700}, {300, 200});
  view.addComponent<engine::Image>();
  auto& scroll = view.addComponent<engine::ScrollRect>();
  engine::GameObject& content = world.createObject("Content", &view);
  auto& rect = content.addComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1};
  rect.sizeDelta = {300, 500};
  scroll.content = engine::Ref<engine::RectTransform>(rect);
  scroll.horizontal = false;
  world.runFrame();
  frame({1500, 700}, false);
  painter.wheel(-2);  // two notches down
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 120);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 120.0f / 300.0f, 1e-4f);
  painter.wheel(-100);
  frame({1500, 700}, false);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 300);
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);

  // A drag downward brings the top back, and is no click on what it started on.
  engine::GameObject& row = widget(world, "Row", &content, {150, -50}, {300, 100});
  row.addComponent<engine::Image>();
  int rowClicks = 0;
  row.addComponent<engine::Button>().onClick.addListener([&] { ++rowClicks; });
  world.runFrame();
  frame({1500, 650}, true);
  frame({1500, 600}, true);
  frame({1500, 550}, true);
  frame({1500, 550}, false);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 200);
  EXPECT_EQ(rowClicks, 0);
}

}  // namespace

// Immediate-mode drawing: the world's last frame of boxes and labels, drawn in window pixels
// through a draw list (read back here as vertices instead of pixels).
class ImmediateDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
  }
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  // Draws the world's interface into a fresh list; the vertices of `colour` inside `r`, and all.
  std::pair<int, int> verticesOf(engine::World& world, ImU32 colour, const engine::GuiRect& r) {
    frontend::UiPainter painter{frontend::UiFonts{}};
    painter.update(world, 1280, 720);
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    painter.draw(world, list, glm::mat4(1));
    int inside = 0;
    for (const ImDrawVert& v : list.VtxBuffer)
      if (v.col == colour && v.pos.x >= r.x - 1 && v.pos.x <= r.x + r.width + 1 && v.pos.y >= r.y - 1 &&
          v.pos.y <= r.y + r.height + 1)
        ++inside;
    return {inside, list.VtxBuffer.Size};
  }
};

TEST_F(ImmediateDrawTest, BoxesAreTintedByTheDrawingColourAndLabelsAreTextInTheirRect) {
  engine::World world;
  auto& gui = world.system<engine::ImmediateGui>();
  const engine::GuiRect box{0, 0, 180, 530};
  const engine::GuiRect label{300, 40, 200, 30};
  gui.setColor(engine::Color{1, 0, 0, 1});
  gui.box(box, {}, "box");
  gui.setColor(engine::Color{0, 1, 0, 1});
  gui.label(label, "Brush", "label");
  gui.setSkin("PaintSkin");
  world.runFrame();

  // The skin's panel multiplied by red: no green or blue in the fill.
  const ImU32 redPanel = IM_COL32(217, 0, 0, 191);
  const auto [boxVertices, all] = verticesOf(world, redPanel, box);
  EXPECT_GE(boxVertices, 4);
  // The label's glyphs in green, each inside the label's rect.
  const ImU32 green = IM_COL32(0, 255, 0, 255);
  const auto [labelVertices, all2] = verticesOf(world, green, label);
  EXPECT_GE(labelVertices, 5 * 4);
  const auto [anywhere, all3] = verticesOf(world, green, {0, 0, 1280, 720});
  EXPECT_EQ(anywhere, labelVertices);

  // A frame that issues nothing draws nothing.
  world.runFrame();
  EXPECT_EQ(verticesOf(world, redPanel, box).second, 0);
}
