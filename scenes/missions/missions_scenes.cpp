/*
 * Registers the menu and loading scenes and builds their object trees, wiring widgets to game
 * components by reference and by operation name. The menu build makes the sound and ads objects
 * first, then the Splash component, then the panels and dialogs whose references it stores in that
 * component. A press travels from a button to a named operation on the menu, the garage or the
 * free-coin offer. Construction order matters: a component must exist before a button is bound to
 * it, and the garage panel must be built before its free-coin button is copied.
 */
#include "scenes/missions/missions_scenes.hpp"

#include <string>

#include "core/scene_names.hpp"
#include "engine/animation/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "missions/free_coins/counter.hpp"
#include "missions/free_coins/enable_time_lbl.hpp"
#include "missions/free_coins/free_coin_video.hpp"
#include "missions/free_coins/video_ads_call.hpp"
#include "missions/garage/car_upgrade.hpp"
#include "missions/garage/selected_parter.hpp"
#include "missions/menu/loading_script.hpp"
#include "missions/menu/splash.hpp"
#include "missions/sound/sound_manager.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/missions/garage_panel.hpp"
#include "scenes/missions/play_area_scene.hpp"
#include "services/ads_facade.hpp"
#include "services/rate_us_share.hpp"

namespace scenes::missions {

using ::missions::Splash;

namespace {

// The rewarded-video placement of the free-coin offer.
constexpr const char* kFreeCoinPlacement = "missions_free_coins";

engine::Sprite sprite(const std::string& name) { return engine::Sprite::of(engine::Texture{name, 128, 128}); }

// Puts each sound on a child object of its own, so every channel has its own clip, loop flag and
// volume. The returned reference is to a component held by that child; callers wrap it in a Ref.
engine::AudioSource& channel(engine::World& world, const char* name, engine::GameObject& parent,
                             const char* clip, float length, bool loop = false) {
  auto& source = world.createObject(name, &parent).addComponent<engine::AudioSource>();
  source.clip = {clip, length};
  source.loop = loop;
  return source;
}

// A dialog: a hidden panel with a title.
engine::GameObject& dialog(engine::World& world, const char* name, engine::GameObject& canvas,
                           const char* title) {
  // The dialog covers the screen, dimming what is behind it: nothing there takes the pointer.
  engine::GameObject& panel = uiNode(world, name, &canvas, {{0, 0}, {1920, 1080}}, false);
  // Black at 45 percent opacity over the full 1920 by 1080 panel. The frame added next covers only
  // 600 by 360, so the dimming around it comes from this image.
  panel.addComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.45f};
  uiImage(world, std::string(name) + " Frame", &panel, "Dialog", {{0, 0}, {600, 360}});
  uiText(world, std::string(name) + " Title", &panel, title, {{0, 120}, {560, 60}}, 32);
  return panel;
}

// Binds the button to the menu component. A button that must reach the garage or the free-coin
// offer goes through uiButton directly and repeats the size if it should match these.
engine::Button& menuButton(engine::World& world, const std::string& name, engine::GameObject& parent,
                           const std::string& caption, Splash& menu, const std::string& operation,
                           engine::Vec2 at) {
  return uiButton(world, name, &parent, caption, &menu, operation, {}, Layout{at, {180, 56}});
}

}  // namespace

// Hands the two builders over as functions under their scene names; no object is created here.
void registerMissionsScenes(engine::World& world) {
  world.sceneRegistry().add(std::string(core::scene_names::MissionsMenu), buildSplash);
  world.sceneRegistry().add(std::string(core::scene_names::MissionsLoading), buildLoading);
  registerPlayAreaScene(world);
}

void buildSoundObject(engine::World& world) {
  engine::GameObject& sound = world.createObject(std::string(::missions::kSoundObjectName));
  auto& manager = sound.addComponent<::missions::Sound_Manager>();
  sound.addComponent<services::RateUS_Share>();
  sound.addComponent<::missions::Counter>();
  // The ads facade below gets the same constant. If the two differed, the offer would name one
  // placement and the facade another.
  sound.addComponent<::missions::FreeCoinVideo>().placementId = kFreeCoinPlacement;
  manager.BG_Sound = engine::Ref(&channel(world, "BG_Sound", sound, "Menu Theme", 90, true));
  manager.BT_Sound = engine::Ref(&channel(world, "BT_Sound", sound, "Click", 0.2f));
  manager.BT_Sound_2 = engine::Ref(&channel(world, "BT_Sound_2", sound, "Alert", 0.5f));
  manager.BT_Buy_Sound = engine::Ref(&channel(world, "BT_Buy_Sound", sound, "Purchase", 0.8f));
  manager.LVL_Complete = engine::Ref(&channel(world, "LVL_Complete", sound, "Level Complete", 3));
  manager.GAME_OVER = engine::Ref(&channel(world, "GAME_OVER", sound, "Game Over", 3));
  manager.Clock = engine::Ref(&channel(world, "Clock", sound, "Clock Alert", 1));
  manager.CarHorn = engine::Ref(&channel(world, "CarHorn", sound, "Car Horn", 0.6f));
  manager.Coin_Collect = engine::Ref(&channel(world, "Coin_Collect", sound, "Coin", 0.3f));
  auto& level = channel(world, "Playarea_BG", sound, "Level Theme A", 120, true);
  // The level theme is the one channel whose volume is set here: it starts at zero, while the menu
  // theme keeps its default.
  level.volume = 0;
  manager.Playarea_BG = engine::Ref(&level);
  // The first entry repeats the clip and length given to the Playarea_BG channel above, so a
  // change to that theme has to be made in both places.
  manager.Playarea_Clip = {{"Level Theme A", 120}, {"Level Theme B", 120}, {"Level Theme C", 120}};

  // The rewarded video of the free-coin offer comes from the app's ads facade.
  engine::GameObject& ads = world.createObject("AdsFacade");
  auto& facade = ads.addComponent<services::AdsFacade>();
  facade.Rewardvideoid = kFreeCoinPlacement;
  facade.istest_ad = true;
}

// The menu and the loading screen draw in their own look: a level's sky and light stay behind in
// the level (the render settings outlive the scene that set them).
void menuLook(engine::World& world) {
  engine::RenderSettings& look = engine::renderSettings(world);
  // The reference points at the world's own settings, so this assignment puts every field back to
  // its default, whatever the last scene changed. The skybox has to be set after it, or the reset
  // would wipe it.
  look = engine::RenderSettings{};
  look.skybox = engine::makeMaterial("Sky Missions Menu", engine::Color::fromBytes(18, 22, 40));
}

// Fills the menu component while building the tree: each panel or dialog is created, stored in its
// field, then given its buttons. A new panel needs both the node and the field assignment, as the
// component reaches the panels through these references.
void buildSplash(engine::World& world) {
  menuLook(world);
  buildSoundObject(world);

  engine::GameObject& cameraObject = world.createObject(std::string(Splash::kObjectName));
  cameraObject.addComponent<engine::Camera>();
  // Created before any panel, because the buttons below are bound to this component by reference.
  auto& menu = cameraObject.addComponent<Splash>();

  engine::GameObject& canvas = uiCanvas(world, "Canvas", nullptr, 0).gameObject();

  // --- title panel --------------------------------------------------------------------------------
  engine::GameObject& title = uiNode(world, "Splash_Obj", &canvas, {{0, 0}, {1280, 720}});
  menu.Splash_Obj = engine::Ref(&title);
  uiText(world, "Title", &title, "Driving Missions", {{0, 250}, {800, 80}}, 56);
  menuButton(world, "BT_Play_Click", title, "Play", menu, "BT_Play_Click", {0, 0});
  menuButton(world, "BT_Setting", title, "Settings", menu, "BT_Setting", {-400, -280});
  menuButton(world, "BT_Quit", title, "Quit", menu, "BT_Quit", {400, -280});
  menuButton(world, "BT_RateUS", title, "Rate", menu, "BT_RateUS", {-200, -280});
  menuButton(world, "BT_MoreGame", title, "More Games", menu, "BT_MoreGame", {0, -280});
  menuButton(world, "BT_Share", title, "Share", menu, "BT_Share", {200, -280});
  // The field takes the button's Image rather than the button, and the caption is left empty. The
  // sprites for both states are assigned a few lines down.
  menu.Sound = engine::Ref(menuButton(world, "Sound_BT", title, "", menu, "Sound_BT", {-550, 300})
                               .gameObject()
                               .getComponent<engine::Image>());
  menu.Music = engine::Ref(menuButton(world, "Music_BT", title, "", menu, "Music_BT", {-350, 300})
                               .gameObject()
                               .getComponent<engine::Image>());
  menu.Sound_ON = sprite("Sound On");
  menu.Sound_OFF = sprite("Sound Off");
  menu.Music_ON = sprite("Music On");
  menu.Music_OFF = sprite("Music Off");
  menu.Sound_ON2 = sprite("Sound On 2");
  menu.Sound_OFF2 = sprite("Sound Off 2");
  menu.Music_ON2 = sprite("Music On 2");
  menu.Music_OFF2 = sprite("Music Off 2");

  // The free-coin offer: a video button, its icon and the time left while it is locked.
  engine::GameObject& freeCoins = uiNode(world, "FreeCoins", &title, {{450, 150}, {300, 200}});
  // The offer's parts are gathered over the rest of this function: the icon's animation here, and
  // the two free-coin buttons only after the garage panel has been built.
  auto& videoCall = freeCoins.addComponent<::missions::Video_ADS_Call>();
  auto& videoButton = uiButton(world, "FreeCoin_BT2", &freeCoins, "Free 500", &videoCall, "Video_To_FreeCoin",
                               {}, {{0, 0}, {220, 60}});
  // The same press asks the rewarded video to show (looked up on the persistent "SOUND" object).
  videoButton.onClick.addListener([&world] {
    // The video is looked up at each press, so no pointer from build time can go stale, and a
    // press that finds none shows nothing. The lambda holds the world by reference, so the world
    // must outlive the button.
    if (auto* video = ::missions::FreeCoinVideo::find(world)) video->ShowVideo();
  });
  auto& icon = uiImage(world, "Video_IMG", &freeCoins, "Video Icon", {{-140, 0}, {50, 50}});
  auto& pulse = icon.gameObject().addComponent<engine::Animation>();
  pulse.addClip({"Video_Pulse", 1, true});
  // Despite its name, this field receives the Animation on the icon's object, not the Image.
  videoCall.Video_IMG = engine::Ref(&pulse);
  auto& label = uiText(world, "Enable_Time_Lbl", &freeCoins, "", {{0, -60}, {200, 40}});
  auto& lock = label.gameObject().addComponent<::missions::Enable_Time_Lbl>();
  auto& lockCaption =
      uiCaption(world, "Enable_Time_Caption", &freeCoins, "Free again in", {{-200, -60}, {180, 40}});
  // The caption starts inactive and the lock component gets a reference to its object, while the
  // time label starts with empty text.
  lockCaption.gameObject().setActive(false);
  lock.Caption_Obj = engine::Ref(&lockCaption.gameObject());

  // --- car-select panel with the garage -------------------------------------------------------------
  engine::GameObject& carSelect = uiNode(world, "CarSelect_Obj", &canvas, {{0, 0}, {1280, 720}}, false);
  menu.CarSelect_Obj = engine::Ref(&carSelect);
  // The garage component sits on a root object rather than inside the car-select panel, which is
  // only one of its users: the partner arrows and both purchase dialogs below are bound to it as
  // well.
  engine::GameObject& garageObject = world.createObject("Garage");
  auto& garage = garageObject.addComponent<::missions::CAR_UPGRADE>();
  // Must run before garage.FreeCoin_BT is read below. That field is copied, not followed, so a
  // button assigned to the garage later would not reach the free-coin offer.
  buildGaragePanel(world, carSelect, garage, menu);
  // The garage's free-coin button and the title's one are the same offer, locked together.
  videoCall.FreeCoin_BT = garage.FreeCoin_BT;
  videoCall.FreeCoin_BT2 = engine::Ref(&videoButton);

  // --- partner-select panel with the levels ---------------------------------------------------------
  engine::GameObject& partners = uiNode(world, "PartnerSelect_Obj", &canvas, {{0, 0}, {1280, 720}}, false);
  menu.PartnerSelect_Obj = engine::Ref(&partners);
  engine::GameObject& figures = uiNode(world, "Partners", &partners, {{0, 200}, {300, 200}});
  auto& parter = figures.addComponent<::missions::Selected_Parter>();
  // The partner buttons store the choice, then the figure follows it.
  for (const char* side : {"BT_Partner_Prev", "BT_Partner_Next"}) {
    // The same string serves as the button's object name and as the garage operation it calls.
    // Wrapping it in a string_view compares characters instead of pointers. The next button gets
    // ">" at x 500, the other "<" at x -500.
    const bool next = std::string_view(side) == "BT_Partner_Next";
    auto& press = uiButton(world, side, &partners, next ? ">" : "<", &garage, side, {},
                           {{next ? 500.0f : -500.0f, 200}, {100, 50}});
    press.onClick.addCall(engine::Ref<engine::Component>(&parter), "Show");
  }
  // Figures are stored in order, so Partner_1 is at index 0 and Partner_3 at index 2. They share
  // one position, which is why only the first starts active.
  for (int p = 1; p <= 3; ++p) {
    auto& figure = uiImage(world, "Partner_" + std::to_string(p), &figures, "Partner " + std::to_string(p),
                           {{0, 0}, {200, 200}});
    if (p != 1) figure.gameObject().setActive(false);
    parter.All_Character.emplace_back(&figure.gameObject());
  }
  for (int n = 1; n <= Splash::kLevelCount; ++n) {
    // Five buttons a row, 240 apart: level 1 sits at x -480 and level 5 at 480, then level 6 wraps
    // to -480 on the row at y -130. There are only two row heights, so an eleventh level would
    // land on top of level 6.
    const float x = -480.0f + 240 * static_cast<float>((n - 1) % 5);
    const float y = (n <= 5) ? 0.0f : -130.0f;
    // The operation name carries the level number, so the menu has to answer to each of these
    // names up to kLevelCount.
    auto& level = menuButton(world, "BT_Level_" + std::to_string(n), partners, "Level " + std::to_string(n),
                             menu, "BT_Level_" + std::to_string(n), {x, y});
    // LVL_BTN and Lock_Obj grow together in this loop, so index n - 1 in both belongs to level n.
    // Skipping one of the two for some level would shift every later pair. The lock image is a
    // child of its button and moves with it.
    menu.LVL_BTN.emplace_back(&level);
    menu.Lock_Obj.emplace_back(
        &uiImage(world, "Lock_" + std::to_string(n), &level.gameObject(), "Lock", {{70, 0}, {36, 36}})
             .gameObject());
  }
  menuButton(world, "BT_PartnerSelect_Back", partners, "Back", menu, "BT_PartnerSelect_Back", {-500, -300});

  // --- dialogs ------------------------------------------------------------------------------------
  engine::GameObject& settings = dialog(world, "Setting_Obj", canvas, "Settings");
  menu.Setting_Obj = engine::Ref(&settings);
  // The object has its own name, Sound_BT2, but calls the same Sound_BT operation as the title's
  // button, so both switches run the same code. The music pair works the same way.
  menu.Sound2 = engine::Ref(menuButton(world, "Sound_BT2", settings, "Sound", menu, "Sound_BT", {-120, 0})
                                .gameObject()
                                .getComponent<engine::Image>());
  menu.Music2 = engine::Ref(menuButton(world, "Music_BT2", settings, "Music", menu, "Music_BT", {120, 0})
                                .gameObject()
                                .getComponent<engine::Image>());
  menuButton(world, "BT_Setting_Close", settings, "Close", menu, "BT_Setting_Close", {0, -120});

  engine::GameObject& quit = dialog(world, "Quit_Obj", canvas, "Quit the game?");
  menu.Quit_Obj = engine::Ref(&quit);
  menuButton(world, "BT_Quit_YES", quit, "Yes", menu, "BT_Quit_YES", {-120, -100});
  menuButton(world, "BT_Quit_NO", quit, "No", menu, "BT_Quit_NO", {120, -100});

  engine::GameObject& notEnough = dialog(world, "NotEnough_Obj", canvas, "Not enough coins");
  menu.NotEnough_Obj = engine::Ref(&notEnough);
  menuButton(world, "BT_NotEnough_Close", notEnough, "OK", menu, "BT_NotEnough_Close", {0, -100});

  engine::GameObject& buy = dialog(world, "BuyConfirm_Obj", canvas, "Buy this item?");
  menu.BuyConfirm_Obj = engine::Ref(&buy);
  // Yes goes to the garage and No to the menu, hence the direct uiButton call. Its 180 by 56 size
  // repeats the one in menuButton so that the pair matches.
  uiButton(world, "BT_Modify_BUY_YES", &buy, "Yes", &garage, "BT_Modify_BUY_YES", {},
           {{-120, -100}, {180, 56}});
  menuButton(world, "BT_Buy_Dialog_Close", buy, "No", menu, "BT_Buy_Dialog_Close", {120, -100});

  engine::GameObject& carBuy = dialog(world, "Car_Buy_Conform", canvas, "Buy this car?");
  menu.Car_Buy_Conform = engine::Ref(&carBuy);
  auto& yes =
      uiButton(world, "BT_BUYCAR", &carBuy, "Yes", &garage, "BT_BUYCAR", {}, {{-120, -100}, {180, 56}});
  // Yes carries two operations: the garage's purchase and the same menu close that No runs.
  yes.onClick.addCall(engine::Ref<engine::Component>(&menu), "BT_CAR_Buy_Dialog_Close");
  menuButton(world, "BT_CAR_Buy_Dialog_Close", carBuy, "No", menu, "BT_CAR_Buy_Dialog_Close", {120, -100});
}

// Builds no sound object of its own, since the one the menu brings persists across scenes.
void buildLoading(engine::World& world) {
  menuLook(world);
  engine::GameObject& canvas = uiCanvas(world, "Canvas", nullptr, 0).gameObject();
  uiText(world, "Loading_TXT", &canvas, "Loading...", {{0, 80}, {400, 60}}, 40);
  engine::GameObject& bar = uiNode(world, "Loading_Slider", &canvas, {{0, 0}, {800, 40}});
  auto& slider = bar.addComponent<engine::Slider>();
  // The slider's maximum is the loading script's own full count, so the script's count and the bar
  // share one scale. Changing the constant rescales both.
  slider.setMaxValue(::missions::Loading_Script::kFullCount);
  // The bar only displays progress; the player must not be able to drag it.
  slider.interactable = false;
  engine::GameObject& screen = world.createObject("Loading");
  auto& loading = screen.addComponent<::missions::Loading_Script>();
  loading.Loading_Slider = engine::Ref(&slider);
}

}  // namespace scenes::missions
