// The interface worked through the pointer as the window works it: the input model's pointer
// and left button (a script's touch or the mouse), hit-tested against the laid-out widgets.
#include "frontend/ui_painter.hpp"

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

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
