/*
 * Builds small canvases and checks what the layout checker reports about them: controls that
 * overlap, texts that are covered or cut off, and buttons with no face. One group of tests expects
 * exact findings, the others an empty list, so that sound layouts raise no false alarms. Hidden
 * panels are covered by visiting each panel state in turn and running the same check on it.
 * Positions are offsets from the parent's centre, followed by a size, and later siblings are drawn
 * over earlier ones.
 */
#include "frontend/layout_check.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "scenes/common/scene_kit.hpp"

namespace {

using scenes::Layout;
using scenes::uiButton;
using scenes::uiImage;
using scenes::uiNode;
using scenes::uiText;

// Each test gets a fresh world and canvas, while the fonts are shared by the whole suite.
class LayoutCheck : public testing::Test {
 protected:
  // Made once for the suite and deleted in TearDownTestSuite. The pointer has to be static, since
  // this runs before any fixture object exists.
  static void SetUpTestSuite() { fonts_ = new frontend::HeadlessFonts(); }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }
  void SetUp() override { root = &scenes::uiCanvas(world, "Canvas", nullptr, 0).gameObject(); }
  // Checks the world as it stands at 1280 by 720. The opened list names the panels that count as
  // open in the current state; it is empty for the plain scene.
  std::vector<std::string> check(const std::vector<const engine::GameObject*>& opened = {}) {
    return frontend::checkLayout(world, 1280, 720, fonts_->fonts(), opened);
  }
  // Every finding of every panel state, with its state.
  std::vector<std::string> checkAllStates() {
    std::vector<std::string> all;
    // The visitor opens the panels and calls back while they are open, so the check has to run
    // inside the callback. The state's name goes in front of each finding to tell apart equal
    // findings from different states.
    frontend::visitPanelStates(world, [&](const std::string& state, const auto& opened) {
      for (const std::string& f : check(opened)) all.push_back(fmt::format("[{}] {}", state, f));
    });
    return all;
  }

  engine::World world;
  engine::GameObject* root = nullptr;
  static frontend::HeadlessFonts* fonts_;
};

frontend::HeadlessFonts* LayoutCheck::fonts_ = nullptr;

TEST_F(LayoutCheck, ButtonsSideBySideAndTextsThatFitListNothing) {
  // Left covers x from -350 to -50 and Right from 50 to 350, which leaves a gap of 100.
  uiButton(world, "Left", root, "Left", nullptr, "", {}, {{-200, 0}, {300, 90}});
  uiButton(world, "Right", root, "Right", nullptr, "", {}, {{200, 0}, {300, 90}});
  uiText(world, "Title", root, "Garage", {{0, 300}, {600, 80}}, 48);
  EXPECT_EQ(check(), std::vector<std::string>{});
}

TEST_F(LayoutCheck, ListsWhatAPlayerCouldNotPressOrRead) {
  struct Case {
    const char* what;
    std::function<void(engine::World&, engine::GameObject*)> build;
    std::string finding;
  };
  const std::vector<Case> cases = {
      {"two buttons on one spot",
       [](engine::World& w, engine::GameObject* r) {
         // Buy covers x from -150 to 150 and Sell from -50 to 250, so they share a strip 200 wide.
         // Sell is created later and therefore lies on top.
         uiButton(w, "Buy", r, "Buy", nullptr, "", {}, {{0, 0}, {300, 90}});
         uiButton(w, "Sell", r, "Sell", nullptr, "", {}, {{100, 0}, {300, 90}});
       },
       "overlap: Canvas/Buy is under Canvas/Sell"},
      {"a field with no graphic under a button (it is hit by its own rect)",
       [](engine::World& w, engine::GameObject* r) {
         // The field covers x from -200 to 200 and the button starts at 50. With no image or text
         // to go by, the checker must use the node's own rect.
         uiNode(w, "Name", r, {{0, 0}, {400, 60}}).addComponent<engine::InputField>();
         uiButton(w, "Ok", r, "Ok", nullptr, "", {}, {{150, 0}, {200, 60}});
       },
       "overlap: Canvas/Name is under Canvas/Ok"},
      {"a label half under a box drawn after it",
       [](engine::World& w, engine::GameObject* r) {
         uiText(w, "Speed", r, "120 km/h", {{0, 0}, {300, 60}}, 40);
         // The dial starts at x = 20, so it hides the right part of a label box that runs from
         // -150 to 150.
         uiImage(w, "Dial", r, "Dial", {{120, 0}, {200, 200}});
       },
       "text covered: Canvas/Speed \"120 km/h\" is under Canvas/Dial"},
      {"a word wider than its box",
       [](engine::World& w, engine::GameObject* r) {
         // A single word offers no space to wrap at, so at size 40 it has to run out of a box 120
         // wide.
         uiText(w, "Stat", r, "AccelerationBack", {{0, 0}, {120, 40}}, 40);
       },
       "text leaves its box: Canvas/Stat \"AccelerationBack\""},
      {"a place the game fills later (a finishing place) under a label drawn after it",
       [](engine::World& w, engine::GameObject* r) {
         uiText(w, "Place", r, "", {{0, 0}, {200, 80}}, 40);
         uiText(w, "Level", r, "LEVEL : 1", {{-40, 0}, {260, 44}}, 28);
       },
       "text covered: Canvas/Place \"(filled later)\" is under Canvas/Level"},
      {"a button with a blank face",
       [](engine::World& w, engine::GameObject* r) {
         // Neither the empty caption nor the object's name yields anything to show.
         uiButton(w, "Swatch", r, "", nullptr, "", {}, {{0, 0}, {110, 50}});
       },
       "no face: Canvas/Swatch shows neither a caption nor an icon"},
      {"a label past the left edge",
       [](engine::World& w, engine::GameObject* r) {
         // The canvas is 1920 wide, so its left edge is at -960, while this box runs from -1100 to
         // -900.
         uiText(w, "Edge", r, "Edge", {{-1000, 0}, {200, 60}}, 40);
       },
       "text leaves the screen: Canvas/Edge \"Edge\""},
  };
  for (const Case& c : cases) {
    // A world for each case keeps one layout's findings out of the next.
    engine::World w;
    engine::GameObject* r = &scenes::uiCanvas(w, "Canvas", nullptr, 0).gameObject();
    c.build(w, r);
    const std::vector<std::string> found = frontend::checkLayout(w, 1280, 720, fonts_->fonts());
    ASSERT_FALSE(found.empty()) << c.what;
    // Only the first finding is compared, and only up to the expected length, so a case may list
    // more findings or add details after the expected words.
    EXPECT_EQ(found.front().substr(0, c.finding.size()), c.finding) << c.what;
  }
}

// Faces that read: a caption, an icon alone, a check box's label beside it; and an empty label
// clear of everything, and a field's empty text under its own placeholder.
TEST_F(LayoutCheck, ControlsThatSayWhatTheyDoAndPlacesLeftClearListNothing) {
  uiButton(world, "Buy", root, "Buy", nullptr, "", {}, {{-300, 0}, {200, 80}});
  // The caption is empty, so this button passes on its icon alone.
  uiButton(world, "PauseButton", root, "", nullptr, "", {}, {{0, 0}, {100, 100}});
  engine::GameObject& box = uiImage(world, "Spray", root, "Toggle", {{300, 0}, {60, 60}}).gameObject();
  box.addComponent<engine::Toggle>();
  // The box ends at x = 330 and the caption's area starts at 350. Aligning it left keeps the words
  // next to the box they explain.
  uiText(world, "SprayCaption", root, "Spray", {{420, 0}, {140, 50}}, 28).alignment =
      engine::TextAnchor::MiddleLeft;
  // Empty like the finishing place in the cases above, but nothing is drawn over it, so it is not
  // reported.
  uiText(world, "Place", root, "", {{0, 250}, {200, 80}}, 40);
  engine::GameObject& field = uiNode(world, "Name", root, {{0, -200}, {400, 60}});
  auto& input = field.addComponent<engine::InputField>();
  // The text and the placeholder share one rect, and the placeholder is drawn later. That would
  // count as a covered text anywhere else; here the two belong to the same field.
  input.textComponent = engine::Ref(&uiText(world, "NameText", &field, "", {{0, 0}, {400, 60}}, 28));
  input.placeholder =
      engine::Ref(&uiText(world, "NamePlaceholder", &field, "Your name", {{0, 0}, {400, 60}}, 28));
  EXPECT_EQ(check(), std::vector<std::string>{});
}

TEST_F(LayoutCheck, OpensHiddenPanelsOneAtATimeAndRestoresThem) {
  uiButton(world, "Play", root, "Play", nullptr, "", {}, {{0, -300}, {300, 90}});
  // A popup that opens over the play button without covering it whole.
  engine::GameObject& popup = uiNode(world, "Popup", root, {{0, -200}, {600, 300}});
  uiImage(world, "Frame", &popup, "Frame", {{0, 0}, {600, 300}});
  uiButton(world, "Close", &popup, "Close", nullptr, "", {}, {{0, -100}, {200, 60}});
  // Hidden from the start, so a plain check would not see the popup; the finding can only come
  // from the state that opens it.
  popup.setActive(false);
  const std::vector<std::string> found = checkAllStates();
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), "[Popup] overlap: Canvas/Play is under Canvas/Popup/Frame");
  // The visit must leave the popup hidden again, as it was found.
  EXPECT_FALSE(popup.activeSelf());
}

TEST_F(LayoutCheck, WhatLiesWhollyUnderAnOpenPanelOrAFadeIsOutOfPlay) {
  uiButton(world, "Play", root, "Play", nullptr, "", {}, {{0, 0}, {300, 90}});
  uiText(world, "Coins", root, "100 coins", {{0, 200}, {300, 60}}, 30);
  // A dialog whose backdrop takes the whole screen, with its own way out.
  engine::GameObject& dialog = uiNode(world, "Dialog", root, {{0, 0}, {1920, 1080}});
  // The backdrop is an image on the dialog itself and lets the scene show through, yet it still
  // puts Play and Coins out of play.
  dialog.addComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.6f};
  uiButton(world, "Back", &dialog, "Back", nullptr, "", {}, {{0, -400}, {200, 60}});
  dialog.setActive(false);
  // The scene's fade, half way through.
  uiImage(world, "Fade", root, "Black", {{0, 0}, {1920, 1080}}).color = engine::Color{0, 0, 0, 0.5f};
  // The fade is drawn last and covers everything, including the dialog's Back button, and still
  // nothing is reported in any state.
  EXPECT_EQ(checkAllStates(), std::vector<std::string>{});
}

TEST_F(LayoutCheck, APanelTakesThePlaceOfASiblingPageOfItsSize) {
  // Two pages of a menu, one shown at a time: their buttons are never on screen together.
  engine::GameObject& home = uiNode(world, "Home", root, {{0, 0}, {1920, 1080}});
  uiButton(world, "Start", &home, "Start", nullptr, "", {}, {{0, 0}, {300, 90}});
  engine::GameObject& shop = uiNode(world, "Shop", root, {{0, 0}, {1920, 1080}});
  // Buy has exactly the same rect as Start. If Shop were opened while Home stayed active, the two
  // would be reported as overlapping.
  uiButton(world, "Buy", &shop, "Buy", nullptr, "", {}, {{0, 0}, {300, 90}});
  shop.setActive(false);
  EXPECT_EQ(checkAllStates(), std::vector<std::string>{});
  // Home gives way while Shop is visited, so it has to be active again afterwards.
  EXPECT_TRUE(home.activeSelf());
}

}  // namespace
