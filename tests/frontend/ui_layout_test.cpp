/*
 * Checks where UI objects land on the window and in what order they are drawn. placeRect does the
 * arithmetic for a single rect, and layoutUi walks a world's canvases and returns a flat list,
 * back to front, of elements with pixel rects. Rect settings are bottom-up while PixelRect is
 * top-down, so each expected y is flipped. World-space canvases need a placer to be shown, and
 * canvases without any layout get rows made for them.
 */
#include "frontend/ui_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace {

using frontend::PixelRect;

// Anchors are fractions of the parent, and size is added to the span between them. Equal anchors
// therefore make size the full size, while anchors {0, 0} and {1, 1} with size zero fill the
// parent.
engine::RectTransform& rect(engine::GameObject& o, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                            engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
  auto& r = o.addComponent<engine::RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  r.pivot = pivot;
  return r;
}

// (x0, y0) is the top-left corner and (x1, y1) the bottom-right one, in window pixels.
void expectRect(const PixelRect& r, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(r.x0, x0, 0.01f);
  EXPECT_NEAR(r.y0, y0, 0.01f);
  EXPECT_NEAR(r.x1, x1, 0.01f);
  EXPECT_NEAR(r.y1, y1, 0.01f);
}

TEST(UiLayout, AnchorsPivotAndPositionPlaceTheRectFromTheBottomLeft) {
  // In the corner case the anchor is at (1920, 0) on the window; moving by (-80, -80) puts the
  // centre at (1840, 80), and half of 100 each way gives 1790 to 1890 and 30 to 130. In the
  // stretched case the -20 is scaled by 0.5 to -10, which leaves 5 pixels on each side.
  const PixelRect parent{0, 0, 1920, 1080};
  // Centred, 200 x 60, moved up 100: y grows downward on the window.
  expectRect(frontend::placeRect(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 60}, 1),
             860, 410, 1060, 470);
  // The top-right corner, 80 px in from each edge.
  expectRect(frontend::placeRect(parent, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, -80}, {100, 100}, 1), 1790, 30,
             1890, 130);
  // Stretched over the parent with a 10 px margin, at half scale.
  expectRect(frontend::placeRect(parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, 0.5f), 5, 5, 1915,
             1075);
  // Pivot at the bottom-left corner.
  expectRect(frontend::placeRect(parent, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1), 10, 1010, 110,
             1060);
}

TEST(UiLayout, CanvasesScaleToTheWindowAndDrawInSortingOrderOnlyWhenShown) {
  engine::World world;
  auto canvasObject = [&](const char* name, int order) -> engine::GameObject& {
    engine::GameObject& o = world.createObject(name);
    rect(o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    o.addComponent<engine::Canvas>().sortingOrder = order;
    return o;
  };
  // The upper canvas is created first, so creation order alone would give the wrong drawing order.
  engine::GameObject& top = canvasObject("Top", 5);
  engine::GameObject& bottom = canvasObject("Bottom", 1);
  engine::GameObject& box = world.createObject("Box", &bottom);
  rect(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {192, 108});
  box.addComponent<engine::Image>();
  engine::GameObject& hidden = world.createObject("Hidden", &top);
  rect(hidden, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Inactive but inside a shown canvas, so it must be missing from the list.
  hidden.setActive(false);
  world.runFrame();

  // A 1280 x 720 window scales the 1920 x 1080 layout by 2/3.
  EXPECT_NEAR(frontend::canvasScale(1280, 720), 2.0f / 3.0f, 1e-5f);
  const auto elements = frontend::layoutUi(world, 1280, 720);
  // A canvas is an element itself and comes before its children. The whole tree of the lower
  // canvas precedes the higher one.
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].object, &bottom);
  EXPECT_EQ(elements[1].object, &box);
  EXPECT_EQ(elements[2].object, &top);
  // 192 x 108 layout units at 2/3 are 128 x 72 pixels, hence 64 and 36 either side of the window's
  // centre.
  expectRect(elements[1].rect, 640 - 64, 360 - 36, 640 + 64, 360 + 36);

  // Disabling the Canvas component also hides Box, although both objects stay active.
  bottom.getComponent<engine::Canvas>()->setEnabled(false);
  const auto afterDisable = frontend::layoutUi(world, 1280, 720);
  ASSERT_EQ(afterDisable.size(), 1u);
  EXPECT_EQ(afterDisable[0].object, &top);
}

}  // namespace

namespace {

TEST(UiLayout, AWorldSpaceCanvasIsPlacedWhereThePlacerSaysUnderTheScreenCanvases) {
  engine::World world;
  engine::GameObject& screen = world.createObject("Screen");
  rect(screen, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  screen.addComponent<engine::Canvas>();
  engine::GameObject& label = world.createObject("Label");
  rect(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50});
  label.addComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
  engine::GameObject& name = world.createObject("Name", &label);
  // Anchored from 0 to 0.5 across and over the full height, so it covers the left half of whatever
  // rect the label gets.
  rect(name, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
  world.runFrame();

  // Without a placer the label is not drawn (it belongs to the scene's camera).
  EXPECT_EQ(frontend::layoutUi(world, 1280, 720).size(), 1u);
  // The placer returns the canvas's rect in window pixels, or an empty optional to leave it out.
  // Here it gives 400 x 100 pixels to a 200 x 50 label.
  const auto elements = frontend::layoutUi(world, 1280, 720, [](const engine::Canvas&) {
    return std::optional<PixelRect>(PixelRect{100, 100, 500, 200});
  });
  ASSERT_EQ(elements.size(), 3u);
  // The label was created after the screen canvas but is drawn first, so the screen's UI covers
  // it.
  EXPECT_EQ(elements[0].object, &label);
  expectRect(elements[0].rect, 100, 100, 500, 200);
  EXPECT_FLOAT_EQ(elements[0].scale, 2);             // 200 canvas units over 400 pixels
  // Half of the 400 pixels from x 100 ends at 300; children are laid out inside the placed rect.
  expectRect(elements[1].rect, 100, 100, 300, 200);  // the left half
  EXPECT_EQ(elements[2].object, &screen);
  // Out of view: left out.
  EXPECT_EQ(
      frontend::layoutUi(world, 1280, 720, [](const engine::Canvas&) { return std::optional<PixelRect>(); })
          .size(),
      1u);
}

}  // namespace

namespace {

// A canvas whose scene placed no rect: without the window's own rows every widget would sit
// at the middle, one over the other.
TEST(UiLayout, ACanvasWithoutALayoutFlowsItsWidgetsInRowsThatDoNotOverlap) {
  engine::World world;
  engine::GameObject& canvas = world.createObject("Menu");
  // The RectTransforms in this test keep their default values, which is what makes the canvas
  // count as having no layout.
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  engine::GameObject& home = world.createObject("Home", &canvas);
  home.addComponent<engine::RectTransform>();
  std::vector<engine::GameObject*> buttons;
  for (int i = 0; i < 9; ++i) {
    engine::GameObject& b = world.createObject("Button" + std::to_string(i), &home);
    b.addComponent<engine::RectTransform>();
    b.addComponent<engine::Image>();
    b.addComponent<engine::Button>();
    // The caption is a child of the button, so it should share the button's rect and not take a
    // place of its own in the rows.
    engine::GameObject& caption = world.createObject("Caption" + std::to_string(i), &b);
    caption.addComponent<engine::RectTransform>();
    caption.addComponent<engine::Text>();
    buttons.push_back(&b);
  }
  // One button in the middle is switched off to show that hidden widgets are left out.
  buttons[4]->setActive(false);
  engine::GameObject& coins = world.createObject("Coins", &canvas);
  coins.addComponent<engine::RectTransform>();
  coins.addComponent<engine::Text>();
  world.runFrame();

  const auto elements = frontend::layoutUi(world, 1280, 720);
  // Gives null for an object that was not laid out. The pointer leads into elements, so it is
  // valid only while that list is unchanged.
  auto find = [&](const engine::GameObject& o) -> const frontend::UiElement* {
    for (const auto& e : elements)
      if (e.object == &o) return &e;
    return nullptr;
  };
  EXPECT_EQ(find(*buttons[4]), nullptr);
  std::vector<PixelRect> shown;
  for (engine::GameObject* b : buttons) {
    if (!b->activeSelf()) continue;
    const frontend::UiElement* e = find(*b);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->autoLaid);
    // A default rect is 100 units wide, about 67 pixels at this window's scale of 2/3, so more
    // than 100 pixels means the rows chose the width.
    EXPECT_GT(e->rect.width(), 100);
    EXPECT_GE(e->rect.x0, 0);
    EXPECT_LE(e->rect.x1, 1280);
    EXPECT_GE(e->rect.y0, 0);
    // Together with the checks above, this keeps the eight shown buttons wholly inside the window.
    EXPECT_LE(e->rect.y1, 720);
    // Its caption fills it.
    const frontend::UiElement* caption = find(b->transform().child(0)->gameObject());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->rect, e->rect);
    shown.push_back(e->rect);
  }
  // Takes each pair once. Rects may touch along an edge, since their intersection then has no
  // width or no height.
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_TRUE(shown[i].intersect(shown[j]).width() == 0 || shown[i].intersect(shown[j]).height() == 0)
          << i << " overlaps " << j;
  // The panel after the buttons' panel starts below them.
  const frontend::UiElement* coinsElement = find(coins);
  ASSERT_NE(coinsElement, nullptr);
  // y grows downward, so starting at or past every button's y1 means lying below them all.
  for (const PixelRect& r : shown) EXPECT_GE(coinsElement->rect.y0, r.y1);
}

TEST(UiLayout, ACanvasWithALayoutKeepsItsDefaultRectsWhereTheyAre) {
  engine::World world;
  engine::GameObject& canvas = world.createObject("Hud");
  rect(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  canvas.addComponent<engine::Canvas>();
  engine::GameObject& placed = world.createObject("Placed", &canvas);
  // This one explicit rect, with its canvas's own, is enough to keep the automatic rows away from
  // its sibling.
  rect(placed, {0, 1}, {0, 1}, {100, -100}, {200, 100});
  engine::GameObject& centred = world.createObject("Centred", &canvas);
  centred.addComponent<engine::RectTransform>();
  centred.addComponent<engine::Image>();
  world.runFrame();
  const auto elements = frontend::layoutUi(world, 1920, 1080);
  // The canvas, Placed and Centred, in that order; Placed is listed although it has nothing to
  // draw.
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_FALSE(elements[2].autoLaid);
  // At 1920 x 1080 the scale is 1, so the default 100 x 100 rect spans 50 either side of the
  // centre at (960, 540).
  expectRect(elements[2].rect, 910, 490, 1010, 590);
}

}  // namespace
