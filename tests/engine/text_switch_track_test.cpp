// The text-switch timeline track: blended colour and size of the active clips, the heaviest
// clip's text, and the text as it was once the timeline stops.
#include "engine/animation/text_switch_track.hpp"

#include <gtest/gtest.h>

#include "engine/animation/timeline.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace {

TEST(TextSwitchTrack, BlendsColourAndSizeTakesTheHeaviestTextAndRestoresOnStop) {
  engine::World world;
  engine::GameObject& object = world.createObject("intro");
  auto& label = object.addComponent<engine::Text>();
  label.text = "before";
  label.color = engine::Color{0.5f, 0.5f, 0.5f, 1};
  label.fontSize = 20;
  auto& timeline = object.addComponent<engine::Timeline>();
  timeline.setDuration(10);
  auto& track = object.addComponent<engine::TextSwitchTrack>();
  track.timeline = engine::Ref<engine::Timeline>(&timeline);
  track.text = engine::Ref<engine::Text>(&label);
  // "Ready" fades out over 1..2 s while "Go" fades in over the same second.
  track.clips = {
      {.start = 0, .duration = 2, .easeOut = 1, .text = "Ready", .color = {1, 0, 0, 1}, .fontSize = 10},
      {.start = 1, .duration = 3, .easeIn = 1, .text = "Go", .color = {0, 1, 0, 1}, .fontSize = 30}};

  struct Case {
    double t;
    const char* text;
    engine::Color color;
    int size;
  };
  for (const Case& c : {Case{0.5, "Ready", {1, 0, 0, 1}, 10}, Case{1.25, "Ready", {0.75f, 0.25f, 0, 1}, 15},
                        Case{1.75, "Go", {0.25f, 0.75f, 0, 1}, 25}, Case{3, "Go", {0, 1, 0, 1}, 30}}) {
    track.evaluate(c.t);
    EXPECT_EQ(label.text, c.text) << c.t;
    EXPECT_NEAR(label.color.r, c.color.r, 1e-4f) << c.t;
    EXPECT_NEAR(label.color.g, c.color.g, 1e-4f) << c.t;
    EXPECT_EQ(label.fontSize, c.size) << c.t;
  }
  // Past every clip nothing changes; once the timeline stops the text is back as it was.
  track.evaluate(6);
  EXPECT_EQ(label.text, "Go");
  timeline.play();
  world.runSeconds(0.5f);
  EXPECT_EQ(label.text, "Ready");
  timeline.stop();
  world.runFrames(1);
  EXPECT_EQ(label.text, "before");
  EXPECT_EQ(label.color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(label.fontSize, 20);
}

}  // namespace
