// Interface widgets: who a click reaches, toggle and slider listeners, text entry, pointer
// events and rich-text labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

// Records the calls that buttons make by name, and the pointer hooks it receives.
class Panel : public Component {
 public:
  // Named operations and pointer hooks append to this one list, so a test can check the order of
  // everything that reached the panel, and a size check proves that nothing extra arrived.
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
  void Sound(bool on) { calls.push_back(on ? "Sound on" : "Sound off"); }
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  // The names registered here are the strings that addCall and addDynamicCall pass below. Renaming
  // one means changing those calls as well.
  void registerOperations(Operations& ops) override {
    ops.add("Open", &Panel::Open);
    ops.add("Pick", &Panel::Pick);
    ops.add("Sound", &Panel::Sound);
    ops.add("Volume", &Panel::Volume);
  }
  void onPointerEnter() override { calls.push_back("enter"); }
  void onPointerExit() override { calls.push_back("exit"); }
  void onPointerDown() override { calls.push_back("down"); }
  void onPointerUp() override { calls.push_back("up"); }
};

// Members are built in declaration order, and each object needs the world and the parent declared
// before it. The button sits two levels down, Canvas, then Group, then Play, so a test can hide it
// through its parent or through the canvas. The panel is created outside that tree, so hiding the
// group leaves it shown.
struct UiTest : ::testing::Test {
  World world;
  GameObject& canvasObject = world.createObject("Canvas");
  Canvas& canvas = canvasObject.addComponent<Canvas>();
  GameObject& group = world.createObject("Group", &canvasObject);
  GameObject& buttonObject = world.createObject("Play", &group);
  Button& button = buttonObject.addComponent<Button>();
  Panel& panel = world.createObject("Panel").addComponent<Panel>();
  int clicks = 0;

  void SetUp() override {
    // Every test starts with this one counting listener on the button. A test that wants a handler
    // list of its own has to remove it first.
    button.onClick.addListener([this] { ++clicks; });
  }
};

TEST_F(UiTest, AClickReachesAButtonOnlyWhileInteractableEnabledAndShown) {
  struct Case {
    const char* name;
    std::function<void(UiTest&)> change;
    bool reaches;
  };
  const std::vector<Case> cases = {
      {"shown and interactable", [](UiTest&) {}, true},
      {"not interactable", [](UiTest& t) { t.button.interactable = false; }, false},
      {"button component disabled", [](UiTest& t) { t.button.setEnabled(false); }, false},
      {"its own object hidden", [](UiTest& t) { t.buttonObject.setActive(false); }, false},
      {"a parent hidden", [](UiTest& t) { t.group.setActive(false); }, false},
      {"the canvas above disabled", [](UiTest& t) { t.canvas.setEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one button, so all five switches go back to on before each change. Otherwise
    // the state left by one case would decide the result of the next.
    button.interactable = true;
    button.setEnabled(true);
    buttonObject.setActive(true);
    group.setActive(true);
    canvas.setEnabled(true);
    clicks = 0;
    c.change(*this);
    // Each case clicks twice, once on the button itself and once through the UI system, and both
    // routes must agree. An accepted case therefore counts 2 clicks, while a refused one returns
    // false and runs no listener.
    EXPECT_EQ(button.click(), c.reaches);
    EXPECT_EQ(world.ui().click(buttonObject), c.reaches);
    EXPECT_EQ(clicks, c.reaches ? 2 : 0);
  }
}

TEST_F(UiTest, ClickHandlersRunInOrderAndSkipDestroyedTargets) {
  Panel& other = world.createObject("Other").addComponent<Panel>();
  std::vector<std::string> order;
  button.onClick.removeAllListeners();
  button.onClick.addListener([&] { order.push_back("first"); });
  button.onClick.addCall(Ref<Component>(panel), "Open");
  button.onClick.addCall(Ref<Component>(other), "Open");
  button.onClick.addCall(Ref<Component>(panel), "Pick", Arg{3});
  // The size is read when the handler runs, not when it is added. "last 2" thus proves that Open
  // and Pick had both reached the panel before this handler, so listeners and named calls share
  // one order.
  button.onClick.addListener([&] { order.push_back("last " + std::to_string(panel.calls.size())); });

  ASSERT_TRUE(button.click());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "last 2"}));
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"Open", "Pick 3"}));
  EXPECT_EQ(other.calls, (std::vector<std::string>{"Open"}));

  // The reference to the destroyed panel must not be used after this. The click still succeeds
  // with a dead target in the middle of the list: Open and Pick run again, taking the surviving
  // panel from 2 calls to 4.
  world.destroy(other.gameObject());
  world.runFrame();
  ASSERT_TRUE(button.click());
  EXPECT_EQ(panel.calls.size(), 4u);
}

TEST_F(UiTest, ToggleListenersGetTheNewStateOncePerChange) {
  Toggle& toggle = world.createObject("Sound", &canvasObject).addComponent<Toggle>();
  std::vector<bool> heard;
  toggle.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
  // A dynamic call passes on the value of the event, so turning off arrives as "Sound off". The
  // addCall used for buttons carries a fixed argument instead.
  toggle.onValueChanged.addDynamicCall(Ref<Component>(panel), "Sound");
  ASSERT_TRUE(toggle.isOn());

  toggle.setIsOn(true);  // no change, no call
  EXPECT_TRUE(heard.empty());
  // From on, the click turns the toggle off and is heard as false. The user's setting to off is
  // accepted with true but changes nothing, so it stays silent. The user's setting to on is heard
  // as true, and the last change to off is made without notice. Two calls remain out of six steps.
  EXPECT_TRUE(toggle.click());
  toggle.setIsOn(false);  // already off
  EXPECT_TRUE(toggle.userSet(false));
  EXPECT_TRUE(toggle.userSet(true));
  toggle.setIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle.isOn());

  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"Sound off", "Sound on"}));

  toggle.interactable = false;
  EXPECT_FALSE(toggle.click());
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UiTest, ToggleCheckMarkFollowsTheState) {
  GameObject& object = world.createObject("Music", &canvasObject);
  Image& check = world.createObject("Check", &object).addComponent<Image>();
  Toggle* toggle = nullptr;
  world.build([&] {
    toggle = &object.addComponent<Toggle>();
    toggle->graphic = Ref<Graphic>(check);
    // The silent setter skips the listeners but not the picture: after the build the check mark is
    // already hidden.
    toggle->setIsOnWithoutNotify(false);
  });
  EXPECT_FALSE(check.enabled());
  toggle->setIsOn(true);
  EXPECT_TRUE(check.enabled());
}

TEST_F(UiTest, SliderClampsToItsRangeAndNotifiesOnlyOnChange) {
  struct Case {
    float min, max;
    bool whole;
    float set;
    float expected;
  };
  // Whole numbers go to the nearest one, 3.4 to 3 and 3.6 to 4, and the tie 2.5 goes down to 2.
  // Values outside the range, infinity included, end at the nearer limit.
  const std::vector<Case> cases = {
      {0, 1, false, 0.25f, 0.25f},
      {0, 1, false, 1.5f, 1.0f},
      {0, 1, false, -2, 0},
      {2, 10, true, 3.4f, 3},
      {2, 10, true, 3.6f, 4},
      {2, 10, true, 2.5f, 2},
      {2, 10, true, 11, 10},
      {-5, 5, false, -7, -5},
      {0, 1, false, std::numeric_limits<float>::infinity(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "range " << c.min << ".." << c.max << " set " << c.set);
    Slider& slider = world.createObject("Slider").addComponent<Slider>();
    // The maximum goes first because a new slider's range ends at 1, so a minimum of 2 would lie
    // above it for a moment.
    slider.setMaxValue(c.max);
    slider.setMinValue(c.min);
    slider.setWholeNumbers(c.whole);
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
  }

  Slider& slider = world.createObject("Volume").addComponent<Slider>();
  std::vector<float> heard;
  slider.onValueChanged.addListener([&](float v) { heard.push_back(v); });
  slider.onValueChanged.addDynamicCall(Ref<Component>(panel), "Volume");
  // The first 0.5 is heard, while its repeat and the NaN are not. The value then goes to 1, and
  // the smaller maximum pulls it to 0.75, which is reported like any other change. It now sits at
  // the end of the range, hence a normalized value of 1.
  slider.setValue(0.5f);
  slider.setValue(0.5f);
  slider.setValue(std::nanf(""));
  slider.setValue(7);         // clamped to 1
  slider.setValue(9);         // still 1: no change
  slider.setMaxValue(0.75f);  // the range shrinks under the value
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.75f}));
  EXPECT_EQ(panel.calls.size(), 3u);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
}

TEST_F(UiTest, SliderRefusesAPlayersDragWhenHidden) {
  Slider& slider = world.createObject("Music", &group).addComponent<Slider>();
  group.setActive(false);
  // A refused drag returns false and leaves the value at 0, so the same drag can be tried again
  // once the group is shown.
  EXPECT_FALSE(slider.userSet(0.5f));
  EXPECT_FLOAT_EQ(slider.value(), 0);
  group.setActive(true);
  EXPECT_TRUE(slider.userSet(0.5f));
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST_F(UiTest, InputFieldShowsItsTextOrThePlaceholderAndReportsEdits) {
  GameObject& object = world.createObject("Name", &canvasObject);
  Text& shown = world.createObject("Text", &object).addComponent<Text>();
  Text& hint = world.createObject("Placeholder", &object).addComponent<Text>();
  hint.text = "Enter your name";
  InputField* field = nullptr;
  world.build([&] {
    field = &object.addComponent<InputField>();
    field->textComponent = Ref<Text>(shown);
    field->placeholder = Ref<Text>(hint);
    field->characterLimit = 5;
  });
  EXPECT_TRUE(hint.enabled());

  std::vector<std::string> changes, ends;
  field->onValueChanged.addListener([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit.addListener([&](const std::string& t) { ends.push_back(t); });

  // The ë takes two bytes in UTF-8. Five code points give "Zoë R", which is six bytes long; a cut
  // after five bytes would lose the R.
  ASSERT_TRUE(field->userType("Zoë Racer"));  // cut after five code points, not bytes
  EXPECT_EQ(field->text(), "Zoë R");
  EXPECT_EQ(shown.text, "Zoë R");
  EXPECT_FALSE(hint.enabled());
  // Confirming reports the end of the edit even when the text is the same, so there are two ends
  // but one change.
  ASSERT_TRUE(field->userType("Zoë R"));  // confirmed again without a change
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë R"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Zoë R", "Zoë R"}));

  field->setText("");
  EXPECT_TRUE(hint.enabled());
  field->interactable = false;
  EXPECT_FALSE(field->userType("Max"));
  EXPECT_EQ(field->text(), "");
}

TEST_F(UiTest, PointerEventsReachEnabledComponentsOfAShownObject) {
  Panel& second = panel.gameObject().addComponent<Panel>();
  // Both panels sit on the same object, so an event sent to that object must skip the disabled one
  // and still reach the other.
  second.setEnabled(false);
  world.ui().setHovered(&panel.gameObject());
  world.ui().pointerDown(panel.gameObject());
  world.ui().pointerUp(panel.gameObject());
  world.ui().setHovered(nullptr);
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"enter", "down", "up", "exit"}));
  EXPECT_TRUE(second.calls.empty());

  panel.gameObject().setActive(false);
  world.ui().pointerDown(panel.gameObject());
  EXPECT_EQ(panel.calls.size(), 4u);
}

TEST(TextTest, RichTextTagsAreKeptAndStrippedOnlyForReading) {
  struct Case {
    const char* written;
    const char* plain;
  };
  // A color tag without a value is not an opening tag and stays as text, though its closing tag is
  // still removed. A known tag needs no partner to be stripped, and one without its closing
  // bracket is plain text.
  const std::vector<Case> cases = {
      {"<size=+50><color=\"white\">Go!</color></size>", "Go!"},
      {"<b>3</b> laps", "3 laps"},
      {"a < b and c > d", "a < b and c > d"},
      {"<color>not a tag</color>", "<color>not a tag"},
      {"<i>unclosed", "unclosed"},
      {"<size=20", "<size=20"},
  };
  for (const Case& c : cases) {
    Text text;
    text.text = c.written;
    EXPECT_EQ(text.text, c.written);
    EXPECT_EQ(text.plainText(), c.plain) << c.written;
  }
}

TEST(TextTest, ClockDigitsArePaddedToTheirWidthAndAppended) {
  struct Case {
    long long value;
    int width;
    const char* expected;
  };
  // The width is a minimum: 123 in width 2 keeps all its digits. The minus sign does not count
  // towards it, so -5 in width 3 becomes -005. The "t=" in front shows that the string is
  // extended, not replaced.
  const std::vector<Case> cases = {
      {0, 2, "t=00"}, {7, 3, "t=007"}, {59, 2, "t=59"}, {123, 2, "t=123"}, {-5, 3, "t=-005"}, {42, 0, "t=42"},
  };
  for (const Case& c : cases) {
    std::string out = "t=";
    engine::appendZeroPadded(out, c.value, c.width);
    EXPECT_EQ(out, c.expected) << c.value << " in " << c.width;
  }
}

TEST(ImageTest, FillAmountStaysBetweenZeroAndOne) {
  Image image;
  // NaN has to end at 0. It compares false with both limits, so a clamp made of comparisons alone
  // could let it through.
  for (auto [set, expected] :
       std::vector<std::pair<float, float>>{{0.3f, 0.3f}, {1.2f, 1}, {-0.1f, 0}, {std::nanf(""), 0}}) {
    image.setFillAmount(set);
    EXPECT_FLOAT_EQ(image.fillAmount(), expected) << set;
  }
}

TEST(ScrollRectTest, PositionIsClampedAndReportedOnChange) {
  World world;
  ScrollRect& scroll = world.createObject("Stickers").addComponent<ScrollRect>();
  int changes = 0;
  scroll.onValueChanged.addListener([&](Vec2) { ++changes; });
  scroll.setVerticalNormalizedPosition(1);  // already at the top
  // Both axes leave the range in one call, x going to 1 and y to 0, and the listener hears of it
  // once, not once for each axis.
  scroll.setNormalizedPosition({2, -1});
  EXPECT_EQ(scroll.normalizedPosition(), Vec2(1, 0));
  EXPECT_EQ(changes, 1);
}

}  // namespace
