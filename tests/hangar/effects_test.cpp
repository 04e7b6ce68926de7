// The hangar's presentation effects, each on a small object of its own, and the "loading"
// scene that takes the player from a race back to the hangar.
#include <gtest/gtest.h>

#include "engine/app/app_services.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "hangar/auto_type.hpp"
#include "hangar/button_animation.hpp"
#include "hangar/button_animation2.hpp"
#include "hangar/button_clicker.hpp"
#include "hangar/click_detector.hpp"
#include "hangar/image_sequence_texture_array.hpp"
#include "hangar/loading_progress.hpp"
#include "hangar/on_button_hover.hpp"
#include "hangar/rotate_image.hpp"
#include "hangar/scalling1.hpp"
#include "hangar/splash_loading.hpp"
#include "hangar/texture_open_close.hpp"
#include "kits/widgets/shine_effect.hpp"
#include "scenes/space/hangar_scene.hpp"

namespace {

using engine::GameObject;
using engine::World;

// Frames until `done` holds, at most `limit`; -1 when it never does.
template <class F>
int framesUntil(World& world, F done, int limit = 2000) {
  // The condition is tested after each frame, so one that already holds on entry still costs a
  // frame and gives 1, not 0.
  for (int frame = 1; frame <= limit; ++frame) {
    world.runFrame();
    if (done()) return frame;
  }
  // A timeout's -1 would satisfy an upper bound on its own, so callers here also check a lower
  // bound.
  return -1;
}

TEST(SplashLoading, FadesOutInOneAndAQuarterSecondsAndStays) {
  World world;
  auto& fade = world.createObject("Fade").addComponent<hangar::SplashLoading>();
  world.runFrame();
  EXPECT_FLOAT_EQ(fade.alpha, 1) << "nothing moves until fadenow";
  // The returned 0.8 is the fade speed in alpha per second, so a full fade takes 1 / 0.8 = 1.25
  // seconds. The argument is the direction, -1 towards clear.
  EXPECT_FLOAT_EQ(fade.beginFade(-1), 0.8f);
  fade.fadenow = true;
  // 1.2 s at 0.8 a second takes off 0.96 and leaves about 0.04. The next 0.07 s passes the 1.25 s
  // mark, and alpha must stop at 0 rather than go negative.
  world.runSeconds(1.2f);
  EXPECT_GT(fade.alpha, 0);
  world.runSeconds(0.07f);
  EXPECT_FLOAT_EQ(fade.alpha, 0);
  world.runSeconds(1);
  EXPECT_FLOAT_EQ(fade.alpha, 0);
  // Turning the direction round is enough to fade back in, as fadenow is not set again here. 0.625
  // s x 0.8 = 0.5, and the tolerance of 0.02 covers a frame's step of about 0.013.
  fade.beginFade(1);
  world.runSeconds(0.625f);
  EXPECT_NEAR(fade.alpha, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(fade.overlayColor().a, fade.alpha);
}

TEST(SplashLoading, IsCompleteLoadsTheHangarWhenReady) {
  World world;
  bool built = false;
  world.sceneRegistry().add("Hangar", [&](World&) { built = true; });
  auto& fade = world.createObject("Fade").addComponent<hangar::SplashLoading>();
  fade.isComplete();
  EXPECT_TRUE(fade.fadenow);
  EXPECT_EQ(fade.fadeDir, -1);
  const int frames = framesUntil(
      world, [&] { return built; }, 20);
  EXPECT_GT(frames, World::kAsyncLoadFrames) << "one frame's wait, then the background load";
  // Up to three frames beyond the load itself are accepted. The limit of 20 given above has to
  // stay larger than this bound, or a slow load would be reported as -1.
  EXPECT_LE(frames, World::kAsyncLoadFrames + 3);
  EXPECT_EQ(world.activeScene().name(), "Hangar");
}

TEST(LoadingScene, ShowsProgressAndOpensTheHangar) {
  World world;
  scenes::space::registerHangarScenes(world);
  world.time().setTimeScale(0);  // a race left from its pause menu
  world.loadSceneNow("loading");
  world.runFrame();
  // The scale went in as 0 and must be back at 1 by the end of the loading scene's first frame.
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
  auto* bar = world.find("LoadingBar")->getComponent<engine::Image>();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  float seen = 0;
  const int frames = framesUntil(world, [&] {
    // The bar belongs to the loading scene, so it is read only while that scene is active. Once
    // the hangar has replaced it, the pointer must not be followed.
    if (world.activeScene().name() == "loading") seen = std::max(seen, bar->fillAmount());
    return world.activeScene().name() == "Hangar";
  });
  // Half a second is 30 frames at 60 a second; the bound of 25 leaves some slack and also rejects
  // the -1 of a timeout.
  EXPECT_GT(frames, 25) << "the screen shows for half a second first";
  EXPECT_LT(frames, 60);
  EXPECT_FLOAT_EQ(seen, 1) << "the bar is full once the hangar is loaded";
}

TEST(ImageSequenceTextureArray, LoopsThroughTheFolderAboutEveryFortyMilliseconds) {
  World world;
  // The folder is registered before the player's first frame, by the end of which its three
  // pictures are loaded and the first is showing.
  hangar::addTextureFolder(world, "icone2", {{"a", 1, 1}, {"b", 1, 1}, {"c", 1, 1}});
  GameObject& o = world.createObject("Icon");
  auto& image = o.addComponent<engine::RawImage>();
  auto& player = o.addComponent<hangar::ImageSequenceTextureArray>();
  world.runFrame();
  EXPECT_EQ(player.textures.size(), 3u);
  EXPECT_EQ(image.texture.name, "a");
  std::string names;
  for (int i = 0; i < 24; ++i) {
    world.runFrame();
    names += image.texture.name;
  }
  // 60 frames a second: the 0.04 s wait ends in the third frame after the one that started it,
  // and the next picture shows from the frame after, so each holds four frames.
  EXPECT_EQ(names, "aaabbbbccccaaaabbbbcccca");
}

TEST(ImageSequenceTextureArray, AnEmptyFolderLeavesThePicture) {
  World world;
  GameObject& o = world.createObject("Icon");
  auto& image = o.addComponent<engine::RawImage>();
  image.texture = {"scene picture", 1, 1};
  o.addComponent<hangar::ImageSequenceTextureArray>();
  // No folder is registered in this world. Ten frames is longer than two four-frame holds, so a
  // player that did advance would have touched the picture by then.
  world.runFrames(10);
  EXPECT_EQ(image.texture.name, "scene picture");
}

TEST(AutoType, TypesOneCharacterAtATimeThenShowsNext) {
  World world;
  GameObject& next = world.createObject("Next");
  GameObject& o = world.createObject("Story");
  // Kept inactive while it is put together, because activation is what reads the label and starts
  // the typing; the text and NextBT must be in place first.
  o.setActive(false);
  auto& label = o.addComponent<engine::Text>();
  // The Å takes two bytes in UTF-8, so stepping by bytes would show half a character and add an
  // entry to the list below.
  label.text = "Hi Å!";
  auto& typer = o.addComponent<hangar::AutoType>();
  typer.NextBT = engine::Ref(&next);
  world.runFrame();
  o.setActive(true);
  // No frame has run since activation: switching the object on is itself what hides the next
  // button, stores the full message and cuts the label to its first character.
  EXPECT_FALSE(next.activeSelf());
  EXPECT_EQ(typer.message, "Hi Å!");
  EXPECT_EQ(label.text, "H");
  std::vector<std::string> seen{label.text};
  for (int i = 0; i < 30 && !next.activeSelf(); ++i) {
    world.runFrame();
    // Records changes rather than frames, so the order of the steps is checked but not their pace.
    if (label.text != seen.back()) seen.push_back(label.text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"H", "Hi", "Hi ", "Hi Å", "Hi Å!"}));
  EXPECT_TRUE(next.activeSelf());

  // An empty text shows the next button at once.
  GameObject& empty = world.createObject("Empty");
  empty.setActive(false);
  empty.addComponent<engine::Text>();
  GameObject& next2 = world.createObject("Next2");
  empty.addComponent<hangar::AutoType>().NextBT = engine::Ref(&next2);
  empty.setActive(true);
  EXPECT_TRUE(next2.activeSelf());
}

TEST(TextureOpenClose, BlinksTheSlotEveryThreeTenths) {
  World world;
  GameObject& o = world.createObject("Sign");
  auto& renderer = o.addComponent<engine::MeshRenderer>();
  auto& blink = o.addComponent<hangar::Texture_Open_Close>();
  blink.POS = 1;
  blink.New_Matirial = {engine::makeMaterial("On"), engine::makeMaterial("Off")};
  world.runFrame();
  // The test gives the renderer no materials, yet POS = 1 needs a second slot, so the list must
  // have grown to two.
  ASSERT_EQ(renderer.materialCount(), 2u);
  EXPECT_EQ(renderer.sharedMaterials()[1]->name, "On");
  // 0.32 s is just past the first swap at 0.3 s, and 0.3 s more brings it to 0.62 s, just past the
  // second at 0.6 s.
  world.runSeconds(0.32f);
  EXPECT_EQ(renderer.sharedMaterials()[1]->name, "Off");
  world.runSeconds(0.3f);
  EXPECT_EQ(renderer.sharedMaterials()[1]->name, "On");
}

TEST(RotateImage, TwoDegreesAFrameLeftWinning) {
  struct Case {
    bool left, right;
    float degrees;
  };
  for (const Case c :
       {Case{false, true, -2}, Case{true, false, 2}, Case{true, true, 2}, Case{false, false, 0}}) {
    World world;
    GameObject& o = world.createObject("Ring");
    auto& r = o.addComponent<hangar::Rotate_Image>();
    r.Left = c.left;
    r.Right = c.right;
    world.runFrames(10);
    float z = o.transform().localEulerAngles().z;
    // Euler angles come back from 0 to 360, so ten frames to the right read as 340; taking off 360
    // gives the signed -20 to compare.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, 10 * c.degrees, 1e-3) << c.left << c.right;
  }
}

TEST(Scalling1, PulsesBetweenItsBounds) {
  World world;
  GameObject& o = world.createObject("Hint");
  o.addComponent<hangar::Scalling1>();
  float lo = 10, hi = 0;
  int flips = 0;
  bool growing = false;
  float last = 1;
  for (int i = 0; i < 600; ++i) {
    world.runFrame();
    const float s = o.transform().localScale().x;
    EXPECT_FLOAT_EQ(o.transform().localScale().y, s);
    // A flip is a change between growing and not growing. The first frame is skipped because there
    // is no measured scale before it.
    if (i > 0 && (s > last) != growing) {
      growing = s > last;
      ++flips;
    }
    // The early frames are left out of the bounds, since the pulse starts from outside its range.
    if (i > 100) lo = std::min(lo, s), hi = std::max(hi, s);
    last = s;
  }
  EXPECT_GT(flips, 4);
  EXPECT_GE(hi, 1.2f);
  // The pulse turns after it has crossed a bound, so it may overshoot, but by less than 0.01 at
  // either end.
  EXPECT_LT(hi, 1.21f);
  EXPECT_LE(lo, 1.05f);
  EXPECT_GT(lo, 1.04f);
}

TEST(ButtonEffects, HoverFillSwapShineAndPress) {
  World world;
  engine::UiSystem& ui = world.ui();
  // ButtonAnimation: the parent's image fills at recoveryRate, then the inner image lights.
  GameObject& frame = world.createObject("Frame");
  auto& frameImage = frame.addComponent<engine::Image>();
  GameObject& button = world.createObject("Button", &frame);
  GameObject& inner = world.createObject("Inner");
  auto& innerImage = inner.addComponent<engine::Image>();
  auto& fill = button.addComponent<hangar::ButtonAnimation>();
  fill.inObj = engine::Ref(&inner);
  fill.recoveryRate = 2;
  world.runFrame();
  EXPECT_FALSE(innerImage.enabled());
  ui.pointerEnter(button);
  EXPECT_TRUE(frameImage.enabled());
  world.runSeconds(0.25f);
  // 0.25 s at a rate of 2 fills half. After 0.3 s more the sum is 0.55 x 2 = 1.1, past full, which
  // is when the inner image lights.
  EXPECT_NEAR(frameImage.fillAmount(), 0.5f, 0.05f);
  EXPECT_FALSE(innerImage.enabled());
  world.runSeconds(0.3f);
  EXPECT_TRUE(innerImage.enabled());
  ui.pointerExit(button);
  EXPECT_FALSE(frameImage.enabled());
  EXPECT_FALSE(innerImage.enabled());
  // The strength goes back to zero with the images, so the next hover fills from empty.
  EXPECT_FLOAT_EQ(fill.currStrength, 0);

  // ButtonAnimation2: swaps the two objects and pushes the title back.
  GameObject& swap = world.createObject("Swap");
  GameObject& a = world.createObject("In");
  GameObject& b = world.createObject("Right");
  GameObject& title = world.createObject("Title");
  title.transform().setLocalPosition({1, 2, 5});
  auto& two = swap.addComponent<hangar::ButtonAnimation2>();
  two.inObj = engine::Ref(&a);
  two.rightObj = engine::Ref(&b);
  two.title = engine::Ref(&title);
  world.runFrame();
  // The title was placed at z = 5; the component's first frame moves it to its resting depth of 0,
  // and hovering changes z while x stays at 1.
  EXPECT_FLOAT_EQ(title.transform().localPosition().z, 0);
  ui.pointerEnter(swap);
  EXPECT_TRUE(b.activeSelf());
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FLOAT_EQ(title.transform().localPosition().z, -20);
  EXPECT_FLOAT_EQ(title.transform().localPosition().x, 1);
  ui.pointerExit(swap);
  EXPECT_FALSE(b.activeSelf());
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FLOAT_EQ(title.transform().localPosition().z, 0);

  // onButtonHover: the shine follows the pointer; no career sound manager is fine.
  GameObject& shiny = world.createObject("Shiny");
  auto& shine = shiny.addComponent<kits::widgets::ShineEffect>();
  shiny.addComponent<hangar::onButtonHover>();
  EXPECT_FALSE(shine.shining());
  ui.pointerEnter(shiny);
  EXPECT_TRUE(shine.shining());
  world.runSeconds(0.3f);
  // The sweep is still under way after 0.3 s, so the exit below is tested on a shine that has to
  // be cut short.
  EXPECT_TRUE(shine.sweeping());
  EXPECT_GT(shine.position(), 0.2f);
  ui.pointerExit(shiny);
  EXPECT_FALSE(shine.shining());
  EXPECT_FALSE(shine.sweeping());

  // buttonClicker.
  GameObject& press = world.createObject("Press");
  press.addComponent<hangar::buttonClicker>();
  ui.pointerDown(press);
  EXPECT_FLOAT_EQ(press.transform().localScale().x, 1.4f);
  ui.pointerUp(press);
  // Release settles at 1.2, not at a scale of 1.
  EXPECT_FLOAT_EQ(press.transform().localScale().z, 1.2f);
}

}  // namespace

namespace {

TEST(ClickDetector, FollowsThePointerAndBurstsOnPress) {
  World world;
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  GameObject& follower = world.createObject("particle");
  GameObject& burst = world.createObject("emitter");
  // Inactive until playOnAwake is cleared, so that waking does not start the particles and spoil
  // the count of plays.
  burst.setActive(false);
  auto& particles = burst.addComponent<engine::ParticleSystem>();
  particles.playOnAwake = false;
  burst.setActive(true);
  auto& clicks = world.createObject("ClickDetector").addComponent<hangar::ClickDetector>();
  clicks.particle = engine::Ref(&follower);
  clicks.emitter = engine::Ref(&burst);
  // The two distances differ so that a mix-up between the follower's depth and the burst's would
  // show.
  clicks.distnace = 7;
  clicks.distFromCam = 12;
  // The middle of the screen lies on the camera's axis, so x stays 0 and z equals the distance in
  // front of the camera.
  const engine::Vec2 centre{world.app().screenWidth / 2.0f, world.app().screenHeight / 2.0f};
  world.input().scripted().setPointer(centre);
  world.runFrames(2);
  EXPECT_NEAR(follower.transform().position().z, 7, 1e-3);
  EXPECT_NEAR(follower.transform().position().x, 0, 1e-3);
  EXPECT_EQ(particles.playCount(), 0);
  world.input().scripted().pressMouse(0);
  world.runFrame();
  world.input().scripted().releaseMouse(0);
  EXPECT_NEAR(burst.transform().position().z, 12, 1e-3);
  EXPECT_EQ(particles.playCount(), 1);
  // The button is up during these frames, and neither the release nor the idle frames may start
  // another burst.
  world.runFrames(3);
  EXPECT_EQ(particles.playCount(), 1) << "once per press";
}

}  // namespace
