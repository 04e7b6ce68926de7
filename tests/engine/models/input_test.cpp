// Latched input: one-frame down and up flags, quick presses, touch phases, key-driven axes,
// the pointer and tilt.
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/world.hpp"

namespace {

using namespace engine;

// Samples the input every frame, as game code does in onFrame.
class Probe : public Component {
 public:
  struct Sample {
    bool keyDown, key, keyUp, buttonDown, button, buttonUp, back;
  };
  std::vector<Sample> samples;
  // The list below fills the struct by position, so the reads must stay in the order of the
  // fields.
  void onFrame() override {
    Input& in = world().input();
    samples.push_back({in.getKeyDown(KeyCode::Space), in.getKey(KeyCode::Space), in.getKeyUp(KeyCode::Space),
                       in.getButtonDown("Fire1"), in.getButton("Fire1"), in.getButtonUp("Fire1"),
                       in.backPressed()});
  }
};

// Members are initialised in the order they are declared, so world has to stay first: the others
// are references obtained from it. The probe exists before the test body runs and so records one
// sample for each frame.
struct InputTest : ::testing::Test {
  World world;
  Probe& probe = world.createObject("Probe").addComponent<Probe>();
  Input& input = world.input();
  ScriptedInput& device = input.scripted();
};

TEST_F(InputTest, PressedThisFrameHoldsForExactlyOneFrame) {
  // A frame with nothing pressed gives sample 0, the all-false first row of the expected table.
  world.runFrame();
  device.pressKey(KeyCode::Space);
  device.pressButton("Fire1");
  EXPECT_FALSE(input.getKey(KeyCode::Space)) << "changes show at the next latch";
  world.runFrames(3);
  device.releaseKey(KeyCode::Space);
  device.releaseButton("Fire1");
  world.runFrames(2);

  ASSERT_EQ(probe.samples.size(), 6u);
  // Each row is down, held, up for one frame. The run is 1 + 3 + 2 = 6 frames: idle, pressed, held
  // twice, released, idle. Key and button share the table because they are pressed and released
  // together.
  const std::vector<std::array<bool, 3>> expected = {{false, false, false}, {true, true, false},
                                                     {false, true, false},  {false, true, false},
                                                     {false, false, true},  {false, false, false}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const Probe::Sample& s = probe.samples[i];
    EXPECT_EQ(s.keyDown, expected[i][0]);
    EXPECT_EQ(s.key, expected[i][1]);
    EXPECT_EQ(s.keyUp, expected[i][2]);
    EXPECT_EQ(s.buttonDown, expected[i][0]);
    EXPECT_EQ(s.button, expected[i][1]);
    EXPECT_EQ(s.buttonUp, expected[i][2]);
  }
}

// Both changes arrive before the first frame. The press shows in sample 0, the release is put off
// to sample 1, and sample 2 is quiet. Without the delay, a press shorter than a frame would be
// lost.
TEST_F(InputTest, APressReleasedBeforeTheLatchStillCountsOneFrame) {
  device.pressKey(KeyCode::Space);
  device.releaseKey(KeyCode::Space);
  device.pressBack();
  world.runFrames(3);
  ASSERT_EQ(probe.samples.size(), 3u);
  EXPECT_TRUE(probe.samples[0].keyDown);
  EXPECT_TRUE(probe.samples[0].back);
  EXPECT_TRUE(probe.samples[1].keyUp);
  EXPECT_FALSE(probe.samples[1].key);
  EXPECT_FALSE(probe.samples[1].back);
  EXPECT_FALSE(probe.samples[2].keyUp);
}

TEST_F(InputTest, EachPressIsADownAlsoRightAfterAnotherOne) {
  // Two backs a frame apart, then a held key released and pressed again between two frames.
  device.pressBack();
  world.runFrame();
  device.pressBack();
  device.pressKey(KeyCode::Space);
  device.pressButton("Fire1");
  world.runFrame();
  // Space is held at the latch before and at the latch after, so comparing the two states would
  // show no change. Sample 2 must report a new down all the same.
  device.releaseKey(KeyCode::Space);
  device.pressKey(KeyCode::Space);
  device.releaseButton("Fire1");
  device.pressButton("Fire1");
  world.runFrame();
  device.pressKey(KeyCode::Space);  // already held: no new press
  world.runFrames(2);
  ASSERT_EQ(probe.samples.size(), 5u);
  // One entry per frame. Back is pressed before frames 0 and 1 and counts both times. Space and
  // Fire1 go down in frame 1 and again in frame 2, and the repeated press before frame 3 adds
  // nothing.
  const bool back[] = {true, true, false, false, false};
  const bool down[] = {false, true, true, false, false};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(probe.samples[i].back, back[i]);
    EXPECT_EQ(probe.samples[i].keyDown, down[i]);
    EXPECT_EQ(probe.samples[i].buttonDown, down[i]);
  }
  EXPECT_TRUE(probe.samples[4].key);
}

TEST_F(InputTest, NamedButtonsFollowTheirKeys) {
  device.pressKey(KeyCode::LeftControl);
  world.runFrame();
  EXPECT_TRUE(input.getButtonDown("Fire1"));
  device.pressMouse(0);  // a second key of the same button: no new "down"
  world.runFrame();
  EXPECT_TRUE(input.getButton("Fire1"));
  EXPECT_FALSE(input.getButtonDown("Fire1"));
  // Mouse button 0 still holds Fire1, so the button stays held and reports no up. It would go up
  // only with the last of its keys.
  device.releaseKey(KeyCode::LeftControl);
  world.runFrame();
  EXPECT_TRUE(input.getButton("Fire1"));
  EXPECT_FALSE(input.getButtonUp("Fire1"));
  // An unknown button name reads as not pressed.
  EXPECT_FALSE(input.getButton("Unknown"));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  const int finger = device.beginTouch({100, 200});
  world.runFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.getTouch(0).fingerId, finger);
  EXPECT_TRUE(input.getMouseButtonDown(0)) << "the first touch works the left button";
  world.runFrame();
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
  device.moveTouch(finger, {130, 190});
  world.runFrame();
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
  // The delta is the new position less the last one: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(30, -10));
  EXPECT_EQ(input.mousePosition(), Vec2(130, 190));
  // The axis is a tenth of the pointer's movement, so 30 pixels read as 3.
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 3);
  device.endTouch(finger);
  world.runFrame();
  // An ended touch stays in the list for one frame so that game code can see the Ended phase. The
  // frame after that drops it.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.getMouseButtonUp(0));
  world.runFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ATapShorterThanAFrameBeginsAndEnds) {
  const int a = device.beginTouch({10, 10});
  const int b = device.beginTouch({50, 50});
  EXPECT_NE(a, b);
  // Finger a is lifted before any frame has seen it. It still shows as Began first, and its end
  // waits for the next frame.
  device.endTouch(a);
  world.runFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
  world.runFrame();
  ASSERT_EQ(input.touchCount(), 2);
  // The touch still down now comes first and the ended one after it, so index 0 has passed from a
  // to b. Code that follows a finger must use fingerId, not the index.
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.getTouch(0).fingerId, b);
  EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(input.getTouch(1).fingerId, a);
  device.cancelTouch(b);
  world.runFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Canceled);
  world.runFrame();
  EXPECT_EQ(input.touchCount(), 0) << "a canceled touch does not end as well";
}

TEST_F(InputTest, KeyDrivenAxesRampWhileSetAxesAreImmediate) {
  device.pressKey(KeyCode::UpArrow);
  world.runFrames(6);  // 0.1 s at 3 units a second
  EXPECT_FLOAT_EQ(input.getAxisRaw("Vertical"), 1);
  EXPECT_NEAR(input.getAxis("Vertical"), 0.3f, 1e-4f);
  // At 3 units a second, 36 frames would reach 1.8, so this also checks that the ramp stops at 1.
  world.runFrames(30);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1);
  device.releaseKey(KeyCode::UpArrow);
  device.pressKey(KeyCode::DownArrow);
  world.runFrame();
  // The value drops from 1 to 0 at once and then ramps for one frame: 3 / 60 = 0.05 towards the
  // negative side. A plain ramp would still read 0.95.
  EXPECT_NEAR(input.getAxis("Vertical"), -0.05f, 1e-4f) << "a reversal snaps through zero";

  // DownArrow is still held here, so a reading of 0.4 shows that a set axis takes the place of its
  // keys.
  device.setAxis("Vertical", 0.4f);
  device.setAxis("Horizontal", -0.7f);
  world.runFrame();
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.4f);
  EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), -0.7f);
  // An axis that nothing has set or driven reads 0.
  EXPECT_FLOAT_EQ(input.getAxis("Nitro"), 0);
}

TEST_F(InputTest, TiltAndKeyNames) {
  // Before any tilt is set the reading is one unit along negative z.
  EXPECT_EQ(input.acceleration(), glm::vec3(0, 0, -1));
  device.setTilt({0.3f, -0.5f, -0.8f});
  world.runFrame();
  EXPECT_EQ(input.acceleration(), glm::vec3(0.3f, -0.5f, -0.8f));

  for (auto [name, key] : std::vector<std::pair<const char*, KeyCode>>{{"Escape", KeyCode::Escape},
                                                                       {"escape", KeyCode::Escape},
                                                                       {"e", KeyCode::E},
                                                                       {"1", KeyCode::Alpha1},
                                                                       {"UpArrow", KeyCode::UpArrow},
                                                                       {"Return", KeyCode::Return},
                                                                       {"Mouse0", KeyCode::Mouse0}}) {
    EXPECT_EQ(keyCodeFromName(name), key) << name;
    // The key is turned into its name and back. Keys are compared, not names, so "escape" passes
    // although the returned name may be spelled differently.
    EXPECT_EQ(keyCodeFromName(keyCodeName(key)), key);
  }
  // An unknown name gives an empty optional, not some default key.
  EXPECT_EQ(keyCodeFromName("Warp"), std::nullopt);
}

}  // namespace
