// The scene fader: how many frames a fade takes, that a paused game holds it, and what it leaves
// behind.
#include "services/scene_fader.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world.hpp"

namespace {

using services::FadeDirection;
using services::SceneFader;

// The three channels differ so that a fade which disturbed or swapped them would be noticed. Alpha
// is 1 so that a finished fade in can be compared with the whole colour.
constexpr engine::Color kTint{0.1f, 0.2f, 0.3f, 1.0f};

// A fader object with its image, created inactive so a test decides when the fader is enabled.
struct FaderWorld {
  engine::World world;
  engine::GameObject& object = world.createObject("Fader");
  engine::Image& image = world.createObject("Image", &object).addComponent<engine::Image>();
  SceneFader& fader = object.addComponent<SceneFader>();

  explicit FaderWorld(float fps = 60, float fadeSpeed = 0.8f, bool withImage = true) {
    world.setFrameTime(1.0f / fps);
    image.color = kTint;
    // Speed and image are set before a test activates the object, because enabling the fader
    // starts its fade out at once.
    fader.fadeSpeed = fadeSpeed;
    if (withImage) fader.fadeOutUIImage = image;
    object.setActive(false);
    world.runFrames(3);  // a running app: the frame time is known when the fader is enabled
  }
  // Frames run until `done` holds, at most `limit`; -1 when it never does.
  template <class F>
  int framesUntil(F done, int limit = 1000) {
    // The condition is tested after each frame, so a result of 1 means that it held after the
    // first one. A condition that already holds still costs one frame.
    for (int frame = 1; frame <= limit; ++frame) {
      world.runFrame();
      if (done()) return frame;
    }
    return -1;
  }
};

TEST(SceneFader, FadeOutWhenEnabledTakesItsDurationInFrames) {
  struct Case {
    float fps;
    float fadeSpeed;
    int frames;
  };
  // Despite its name, fadeSpeed acts as a duration in seconds. At 60 fps, 0.8 gives 48 frames of
  // fading plus one in which the end is handled, so 49; at 30 fps it is 24 plus 1, and 2.0 at 60
  // fps gives 121. The tolerance of one frame absorbs rounding in the summed frame times.
  const Case cases[] = {{60, 0.8f, 49}, {30, 0.8f, 25}, {60, 0.4f, 25}, {60, 2.0f, 121}};
  for (const Case& c : cases) {
    FaderWorld w(c.fps, c.fadeSpeed);
    w.object.setActive(true);
    EXPECT_TRUE(w.image.enabled());
    EXPECT_TRUE(w.fader.isFading());
    const int frames = w.framesUntil([&] { return !w.image.enabled(); });
    EXPECT_NEAR(frames, c.frames, 1) << c.fps << " fps, fadeSpeed " << c.fadeSpeed;
    EXPECT_FALSE(w.fader.isFading());
    EXPECT_GE(w.image.color.a, 0.0f);
    // One step is largest in the 24-frame cases, 1/24 or about 0.042, so the limit of 0.05 leaves
    // room for an alpha one step short of clear.
    EXPECT_LT(w.image.color.a, 0.05f) << "the last step drew it nearly clear";
    EXPECT_EQ(w.image.color.withAlpha(1), kTint) << "red, green and blue stay as set";
  }
}

TEST(SceneFader, StandsStillAtTimeScaleZeroAndGoesOnWhenResumed) {
  FaderWorld w;
  w.world.time().setTimeScale(0);
  w.world.runFrame();  // the frame time seen at the enable is this paused frame's
  w.object.setActive(true);
  // At 60 fps these frames would cover ten seconds, far more than the 0.8 the fade needs, so only
  // the zero time scale can be holding it.
  w.world.runFrames(600);
  EXPECT_TRUE(w.fader.isFading()) << "resumed every frame, but with a frame time of 0";
  EXPECT_TRUE(w.image.enabled());
  EXPECT_FLOAT_EQ(w.image.color.a, 1.0f);
  w.world.time().setTimeScale(1);
  // The whole 49 frames are still to come, since no fading time was used up during the pause.
  EXPECT_NEAR(w.framesUntil([&] { return !w.image.enabled(); }), 49, 1);
}

TEST(SceneFader, FadeInShowsTheImageAndEndsOpaque) {
  FaderWorld w;
  w.object.setActive(true);
  w.framesUntil([&] { return !w.fader.isFading(); });
  ASSERT_FALSE(w.image.enabled());

  // The image is hidden after the fade out. startFade() itself enables it and sets alpha to 0, as
  // both are checked before another frame runs.
  w.fader.startFade(FadeDirection::In);
  EXPECT_TRUE(w.image.enabled()) << "shown before its first step";
  EXPECT_FLOAT_EQ(w.image.color.a, 0.0f);
  // After 20 of 48 steps alpha is about 0.42, inside the two limits, and 49 minus 20 leaves the 29
  // frames expected next.
  w.world.runFrames(20);
  EXPECT_GT(w.image.color.a, 0.3f);
  EXPECT_LT(w.image.color.a, 0.6f);
  EXPECT_NEAR(w.framesUntil([&] { return !w.fader.isFading(); }), 29, 1);
  EXPECT_TRUE(w.image.enabled());
  EXPECT_EQ(w.image.color, kTint);
}

TEST(SceneFader, NewFadeReplacesTheRunningOne) {
  FaderWorld w;
  w.object.setActive(true);
  w.world.runFrames(10);
  w.fader.startFade(FadeDirection::In);
  w.framesUntil([&] { return !w.fader.isFading(); });
  // The replaced fade out would have ended about 39 frames after the switch, so waiting this long
  // past the new fade's end would expose it.
  w.world.runFrames(60);
  EXPECT_TRUE(w.image.enabled()) << "the replaced fade-out never hides the image";
  EXPECT_FLOAT_EQ(w.image.color.a, 1.0f);
}

TEST(SceneFader, FadeAndLoadSceneLoadsOnlyAfterTheFade) {
  FaderWorld w;
  w.world.sceneRegistry().add("Next", [](engine::World&) {});
  w.object.setActive(true);
  w.framesUntil([&] { return !w.fader.isFading(); });
  ASSERT_TRUE(w.fader.call("FadeAndLoadScene", std::string("Next")));
  // Forty frames are fewer than the 48 of the fade, so the scene must not have changed yet. About
  // ten more bring the fade's 49 and one for the load.
  w.world.runFrames(40);
  EXPECT_NE(w.world.activeScene().name(), "Next");
  const int frames = w.framesUntil([&] { return w.world.activeScene().name() == "Next"; });
  EXPECT_NEAR(40 + frames, 50, 1) << "the fade's frames, then the load at the start of the next frame";
}

TEST(SceneFader, BadContentStillEndsTheFade) {
  {
    // A duration of zero is logged, and the fade still ends and hides the image within two frames.
    FaderWorld w(60, 0.0f);
    w.object.setActive(true);
    EXPECT_TRUE(w.world.log().contains("fadeSpeed 0", true));
    EXPECT_LE(w.framesUntil([&] { return !w.fader.isFading(); }), 2);
    EXPECT_FALSE(w.image.enabled());
  }
  {
    // Without an image there is nothing to draw, but the fade keeps its normal length, so whatever
    // waits for its end keeps its timing.
    FaderWorld w(60, 0.8f, false);
    w.object.setActive(true);
    EXPECT_TRUE(w.world.log().contains("no fadeOutUIImage", true));
    EXPECT_NEAR(w.framesUntil([&] { return !w.fader.isFading(); }), 49, 1);
  }
  {
    FaderWorld w;
    w.object.setActive(true);
    // The first fade must be over before the bad value is passed, or isFading() could still be
    // true because of it. The call by name returns true even though the value is refused.
    w.world.runFrames(60);
    EXPECT_TRUE(w.fader.call("Fade", 7));
    EXPECT_TRUE(w.world.log().contains("7 is not a fade direction", true));
    EXPECT_FALSE(w.fader.isFading());
  }
}

}  // namespace

TEST(SceneFader, FadeAndLoadSceneByNameTakesItsDirection) {
  struct Case {
    std::string arg;
    bool opaqueAtLoad;  // In ends opaque, Out ends with the image hidden
  };
  // A direction can be given by name or number: Out equals 1 and In equals 0. A scene name alone
  // fades in.
  const Case cases[] = {
      {"Out Next", false}, {"1 Next", false}, {"In Next", true}, {"0 Next", true}, {"Next", true}};
  for (const Case& c : cases) {
    FaderWorld w;
    w.world.sceneRegistry().add("Next", [](engine::World&) {});
    w.object.setActive(true);
    w.framesUntil([&] { return !w.fader.isFading(); });
    // Start an Out fade from opaque: make the image opaque and shown first.
    w.image.setEnabled(true);
    ASSERT_TRUE(w.fader.call("FadeAndLoadScene", c.arg));
    w.world.runFrame();
    // After one frame alpha is at most about one step of 1/48 from where it began, near 0 for In
    // and near 1 for Out. The limits 0.1 and 0.9 therefore tell the directions apart.
    const float early = w.image.color.a;
    const int frames = w.framesUntil([&] { return w.world.activeScene().name() == "Next"; });
    EXPECT_NEAR(frames, 49, 2) << c.arg;
    if (c.opaqueAtLoad)
      EXPECT_LT(early, 0.1f) << c.arg << ": a fade in starts clear";
    else
      EXPECT_GT(early, 0.9f) << c.arg << ": a fade out starts opaque";
  }
}

TEST(SceneFader, FadeAndLoadSceneByNameRefusesABadDirection) {
  FaderWorld w;
  w.world.sceneRegistry().add("Next", [](engine::World&) {});
  w.object.setActive(true);
  w.framesUntil([&] { return !w.fader.isFading(); });
  EXPECT_TRUE(w.fader.call("FadeAndLoadScene", std::string("Sideways Next")));
  EXPECT_TRUE(w.world.log().contains("is not a fade and a scene", true));
  EXPECT_FALSE(w.fader.isFading());
  // A load after a fade would come at about frame 50, so 80 frames rule out one that is merely
  // delayed.
  w.world.runFrames(80);
  EXPECT_NE(w.world.activeScene().name(), "Next");
}
