// The menu widgets: pulse, tween by id, colour picker, carousel, shine, daily rewards.
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/widgets/colour_picker.hpp"
#include "kits/widgets/daily_rewards.hpp"
#include "kits/widgets/level_carousel.hpp"
#include "kits/widgets/scalling.hpp"
#include "kits/widgets/shine_effect.hpp"
#include "kits/widgets/tween.hpp"

namespace {

using namespace kits::widgets;

// Adds a T to a new object inside one build call and hands back a reference to it. The reference
// is into w, so each test declares its world first and keeps it for as long as it uses the widget.
template <class T>
T& make(engine::World& w, const char* name = "Widget") {
  T* out = nullptr;
  w.build([&] { out = &w.createObject(name).addComponent<T>(); });
  return *out;
}

TEST(Scalling, SwingsBetweenItsTurningPoints) {
  engine::World w;
  auto& pulse = make<Scalling>(w);
  // The starting values lie outside the expected swing on the wrong side, so the first sample
  // replaces both of them.
  float low = 10, high = 0;
  bool grew = false;
  for (int i = 0; i < 600; ++i) {
    w.runFrame();
    const float x = pulse.transform().localScale().x;
    low = std::min(low, x);
    high = std::max(high, x);
    // Latched with |=, because the flag may have turned back by the last frame.
    grew |= pulse.Scaling;
  }
  EXPECT_TRUE(grew);
  // Both turning points get a window instead of an exact value, as the scale is sampled once a
  // frame.
  EXPECT_GE(low, 1.0f);
  EXPECT_LE(low, 1.06f);
  EXPECT_GE(high, 1.2f);
  EXPECT_LE(high, 1.3f);
  EXPECT_EQ(pulse.transform().localScale().x, pulse.transform().localScale().z);
}

TEST(Tween, RestartsOnlyTheTweensWithTheId) {
  engine::World w;
  Tween* car = nullptr;
  Tween* other = nullptr;
  engine::GameObject* root = nullptr;
  w.build([&] {
    root = &w.createObject("Car");
    car = &root->addComponent<Tween>();
    car->id = "car";
    auto& child = w.createObject("Wheel", root);
    other = &child.addComponent<Tween>();
    other->id = "wheel";
    // Switched off so that the last check shows the search also reaches inactive children.
    child.setActive(false);
  });
  // The search covers the root and its children, yet counts only the matching id: one restart, and
  // the wheel's tween keeps its count of 0.
  EXPECT_EQ(restartTween(*root, "car"), 1);
  EXPECT_EQ(other->restarts(), 0);
  // No frame has run yet, so the restart itself must put the scale back to its start.
  EXPECT_EQ(root->transform().localScale(), car->from);
  w.runSeconds(1);
  EXPECT_FALSE(car->playing());
  EXPECT_EQ(root->transform().localScale(), car->to);
  EXPECT_EQ(restartTween(*root, "wheel"), 1);  // inactive ones too
}

TEST(ColourPicker, ParsesScriptColours) {
  struct Case {
    const char* text;
    std::optional<engine::Color> colour;
  };
  // Three numbers or six hex digits leave alpha at 1. A fourth number or pair sets it: 80 in hex
  // is 128, giving 128/255.
  const Case cases[] = {
      {"0 0 1", engine::Color{0, 0, 1, 1}},
      {"0.5 0.25 1 0.5", engine::Color{0.5f, 0.25f, 1, 0.5f}},
      {"#FF0000", engine::Color{1, 0, 0, 1}},
      {"#00ff0080", engine::Color{0, 1, 0, 128 / 255.0f}},
      {"1 2", std::nullopt},
      {"1 2 3 4 5", std::nullopt},
      {"red", std::nullopt},
      {"#GG0000", std::nullopt},
      {"nan 0 0", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = ColourPicker::parseColour(c.text);
    // An assertion, because the comparison below reads c.colour and needs both sides to agree that
    // there is one.
    ASSERT_EQ(got.has_value(), c.colour.has_value()) << c.text;
    if (got) {
      EXPECT_TRUE(got->approximately(*c.colour)) << c.text;
    }
  }
}

TEST(ColourPicker, ClampsAndNotifiesOncePerChange) {
  engine::World w;
  auto& picker = make<ColourPicker>(w);
  int changes = 0;
  picker.onValueChanged.addListener([&](engine::Color) { ++changes; });
  // Each channel is clamped to 0..1: 2 becomes 1 and -1 becomes 0.
  EXPECT_TRUE(picker.SetColour("2 -1 0.5"));
  EXPECT_EQ(picker.CurrentColor(), (engine::Color{1, 0, 0.5f, 1}));
  // The same colour as the clamped one, so no second notification is due.
  picker.setColour({1, 0, 0.5f, 1});
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(picker.SetColour("blue"));
  EXPECT_EQ(changes, 1);
  picker.setHsv(120, 1, 1);
  EXPECT_TRUE(picker.CurrentColor().approximately(engine::Color::green));
}

TEST(LevelCarousel, StartsOnItsItemAndStaysInRange) {
  engine::World w;
  LevelCarousel* carousel = nullptr;
  w.build([&] {
    carousel = &w.createObject("Carousel").addComponent<LevelCarousel>();
    carousel->itemCount = 15;
    carousel->startingItem = 40;
  });
  // Fifteen items have indices 0 to 14, so a start at 40 lands on 14.
  EXPECT_EQ(carousel->centre(), 14);
  int arrows = 0;
  carousel->onArrow.addListener([&] { ++arrows; });
  carousel->Right();
  EXPECT_EQ(carousel->centre(), 14);
  carousel->Left();
  EXPECT_EQ(carousel->centre(), 13);
  // The press at the right end moved nothing but still raised the event, hence two.
  EXPECT_EQ(arrows, 2);
  carousel->centreOn(-3);
  EXPECT_EQ(carousel->centre(), 0);
}

TEST(ShineEffect, SweepsOnlyWhileOn) {
  engine::World w;
  auto& shine = make<ShineEffect>(w);
  w.runSeconds(1);
  EXPECT_EQ(shine.position(), -1);
  shine.setShining(true);
  w.runSeconds(0.5f);
  EXPECT_GT(shine.position(), 0.3f);
  EXPECT_LT(shine.position(), 0.7f);
  w.runSeconds(2.1f);
  // 0.5 s and 2.1 s make 2.6 s of shining: two full sweeps and a third under way.
  EXPECT_EQ(shine.sweeps(), 2);
  shine.setShining(false);
  EXPECT_EQ(shine.position(), -1);
}

TEST(DailyRewards, SevenDaysThenOver) {
  engine::World w;
  auto& rewards = make<DailyRewards>(w);
  std::int64_t now = 19000 * 86400LL + 3600;
  // Captured by reference, so each step of the loop below moves the widget's clock by a day.
  rewards.now = [&now] { return now; };
  std::vector<int> paid;
  rewards.onClaim.addListener([&](int amount) { paid.push_back(amount); });
  for (int day = 0; day < 8; ++day, now += 86400) rewards.Claim();
  // Day n pays 500 times n up to 3500 on the seventh; the eighth claim starts again at 500.
  EXPECT_EQ(paid, (std::vector<int>{500, 1000, 1500, 2000, 2500, 3000, 3500, 500}));
}

}  // namespace
