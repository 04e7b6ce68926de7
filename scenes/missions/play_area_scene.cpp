/*
 * Builds the playable level when its scene loads: the hidden tracks, the car dressed from the
 * garage's saved choice, the HUD with its dialogs, the lighting and the autopilot. Apart from two
 * small UI listeners the code runs once, creating objects and joining them through engine::Ref
 * fields and through operation names that buttons call. buildPlayArea sets the order, since a step
 * often needs what an earlier one made: the vehicle's controller goes to dressCar and
 * buildInterface, and the camera made by dressCar goes to the flag at the start. Saved preferences
 * are read during the build, so what they choose here stays fixed until the scene is built again.
 */
#include "scenes/missions/play_area_scene.hpp"

#include <fmt/format.h>

#include <string>

#include "core/layers.hpp"
#include "core/scene_names.hpp"
#include "engine/animation/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "kits/vehicle/vehicle_controller.hpp"
#include "kits/widgets/scalling.hpp"
#include "missions/garage/garage_state.hpp"
#include "missions/garage/texture_change.hpp"
#include "missions/garage/texture_change_wheel_drive.hpp"
#include "missions/level/car_spoiler_animation.hpp"
#include "missions/level/continue_video.hpp"
#include "missions/level/first_time_tutorial.hpp"
#include "missions/level/level_manager.hpp"
#include "missions/level/play_area.hpp"
#include "missions/level/speed_bar.hpp"
#include "missions/level/steering_rotate.hpp"
#include "missions/level/suspence.hpp"
#include "missions/missions_keys.hpp"
#include "missions/objectives/arrow_look_target.hpp"
#include "missions/objectives/pickup_drop_info_txt.hpp"
#include "missions/obstacles/button_press_scale.hpp"
#include "missions/obstacles/image_open_close.hpp"
#include "missions/obstacles/scale_animation.hpp"
#include "missions/obstacles/ui_look.hpp"
#include "missions/obstacles/wheel_copy.hpp"
#include "missions/rewards/drift_coin_plus.hpp"
#include "missions/sound/sound_manager.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/missions/hud_pedal.hpp"
#include "scenes/missions/missions_autopilot.hpp"
#include "scenes/missions/missions_scenes.hpp"
#include "scenes/missions/play_area_tracks.hpp"
#include "scenes/missions/wheel_looks.hpp"

namespace scenes::missions {

namespace {

using engine::Vec3;
using ::missions::PlayArea;

// Where every track starts: the origin, facing +z, the car a little above the ground.
constexpr Vec3 kStart{0, 0.8f, 0};

// The texture is described by its name and a fixed size of 128 by 128; no pixels are loaded by
// this code.
engine::Sprite sprite(const std::string& name) { return engine::Sprite::of(engine::Texture{name, 128, 128}); }

// Names count from 1 while the list counts from 0: materials("Sticker", 6) gives "Sticker 1" to
// "Sticker 6", with "Sticker 1" at index 0. A count of 0 gives an empty list.
std::vector<engine::MaterialPtr> materials(const char* prefix, int count) {
  std::vector<engine::MaterialPtr> list;
  for (int m = 1; m <= count; ++m) list.push_back(engine::makeMaterial(fmt::format("{} {}", prefix, m)));
  return list;
}

// --- the car's extras ---------------------------------------------------------------------------------

void dressCar(engine::World& world, engine::GameObject& car, kits::vehicle::VehicleController& controller) {
  // The box is 0.7 high and its centre sits 0.55 above the car's origin, so it spans 0.2 to 0.9
  // there. It is a child of the car and moves with it without further code.
  engine::GameObject& body =
      meshProp(world, "Car_Body", &car, engine::Mesh::box({1.8f, 0.7f, 4}, "Car Body"), engine::Color::white);
  body.transform().setLocalPosition({0, 0.55f, 0});
  // The body of the car the garage chose (its colliders are the same for all three).
  const int chosen = ::missions::clampCar(world.prefs().getInt(::missions::keys::SELECTED_CAR_INDEX));
  // Cars are numbered from 1 and the model array from 0, so car 1 takes entry 0. The clamp before
  // it matters: the saved number is used as an array index, and a value outside the range would
  // read past the array.
  body.getComponent<engine::MeshFilter>()->model =
      models::kMissionsCars[static_cast<std::size_t>(chosen - 1)];
  // Paint and sticker are two components of the same type on the same object, told apart by their
  // Color and Sticker flags. Code that asks the body for a single Texture_Change must check which
  // of the two it got.
  auto& paint = body.addComponent<::missions::Texture_Change>();
  paint.Color = true;
  paint.Car_Color = materials("Car Colour", 8);
  auto& sticker = body.addComponent<::missions::Texture_Change>();
  sticker.Sticker = true;
  sticker.Car_Color = materials("Sticker", 6);
  sticker.POS = 1;

  // These two materials are made once and shared by the four wheels, so a change to one of them
  // shows on every wheel that uses it.
  const auto driven = engine::makeMaterial("Wheel Driven", engine::Color{1, 0.5f, 0.1f, 1});
  const auto free = engine::makeMaterial("Wheel Free", engine::Color{0.3f, 0.3f, 0.3f, 1});
  for (int i = 0; i < 4; ++i) {
    // buildVehicle made the wheel colliders, and they are found by name here, which is why the car
    // must be built before it is dressed. A wheel that is not found is skipped, and the others
    // still get their looks.
    engine::GameObject* collider = car.transform().find(kits::vehicle::kWheelTags[i])
                                       ? &car.transform().find(kits::vehicle::kWheelTags[i])->gameObject()
                                       : nullptr;
    if (!collider) continue;
    collider->addComponent<::missions::Suspence>();
    // The wheel that is seen is a separate object from the wheel that carries the physics. It
    // starts at the collider's local position, which is the same place only while both are direct
    // children of the car; WheelCopy then gets the collider as its target.
    engine::GameObject& wheel =
        meshProp(world, fmt::format("{}_Model", kits::vehicle::kWheelTags[i]), &car,
                 engine::Mesh::box({0.3f, 0.7f, 0.7f}, "Wheel"), engine::Color::black);
    wheel.transform().setLocalPosition(collider->transform().localPosition());
    wheel.getComponent<engine::MeshFilter>()->model = models::kWheel;
    wheel.addComponent<::missions::WheelCopy>().target = engine::Ref(collider);
    addWheelLooks(wheel, i, driven, free);
  }

  engine::GameObject& steering =
      meshProp(world, "Steering_Wheel", &car, engine::Mesh::box({0.3f, 0.3f, 0.05f}, "Steering Wheel"),
               engine::Color::black);
  // Inside the cabin, in front of the driver's seat, under the roof of all three bodies.
  steering.transform().setLocalPosition({-0.4f, 0.68f, 0.3f});
  steering.addComponent<::missions::Steering_Rotate>();

  engine::GameObject& spoiler =
      meshProp(world, "Spoiler", &car, engine::Mesh::box({1.7f, 0.08f, 0.4f}, "Spoiler"),
               engine::Color{0.1f, 0.1f, 0.1f, 1});
  spoiler.transform().setLocalPosition({0, 1.05f, -1.8f});
  auto& clips = spoiler.addComponent<engine::Animation>();
  clips.addClip({"SP_Open", 0.5f});
  clips.addClip({"SP_Close", 0.5f});
  spoiler.addComponent<::missions::Car_Spoiler_Animation>();

  // The loop is set up but not started here. The controller receives the source and is the one
  // that has it to play.
  auto& engineSound = world.createObject("Engine_Sound", &car).addComponent<engine::AudioSource>();
  engineSound.clip = {"Car Engine", 4};
  engineSound.loop = true;
  controller.engineSound = engine::Ref(&engineSound);

  // The arrow over the car points at the live objective (zones and checkpoints are "LOOK_TAR").
  engine::GameObject& arrow =
      meshProp(world, "Target_Arrow", &car, engine::Mesh::box({0.3f, 0.1f, 1.2f}, "Arrow"),
               engine::Color{1, 0.9f, 0.1f, 1});
  arrow.transform().setLocalPosition({0, 2.2f, 0});
  arrow.addComponent<::missions::Arrow_Look_Target>();

  // As a child of the car the camera follows it without a script. It sits 4.5 above and 9 behind,
  // tilted 16 degrees down, so its line of sight reaches the height of the car's origin about 15.7
  // metres ahead of the camera, or 6.7 in front of the car. buildPlayArea looks this object up by
  // its name, so a rename here must be made there too.
  engine::GameObject& camera = world.createObject("Main Camera", &car);
  camera.setTag(std::string(engine::tags::MainCamera));
  camera.transform().setLocalPosition({0, 4.5f, -9});
  camera.transform().setLocalEulerAngles({16, 0, 0});
  camera.addComponent<engine::Camera>().fieldOfView = 60;
}

// --- heads-up display ---------------------------------------------------------------------------------

engine::Button& button(engine::World& world, const std::string& name, engine::GameObject& parent,
                       const std::string& caption, engine::Component& target, const std::string& operation,
                       engine::Vec2 at, engine::Vec2 size = {180, 56}) {
  // The operation travels as a string, so the compiler cannot check it: it has to match a name the
  // target component answers to. Renaming a method of the level means changing the strings in
  // buildInterface as well.
  return uiButton(world, name, &parent, caption, &target, operation, {}, Layout{at, size});
}

// Needs a button whose object carries an Image, because the result is dereferenced without a test.
// The level keeps such icons to show the state of a setting on the button itself.
engine::Image& iconOf(engine::Button& b) { return *b.gameObject().getComponent<engine::Image>(); }

// A held control of the car: pressing and releasing it call the controller with true and false.
engine::GameObject& pedal(engine::World& world, const std::string& name, engine::GameObject& parent,
                          const std::string& caption, kits::vehicle::VehicleController& car,
                          const std::string& op, engine::Vec2 at) {
  // The button gets no target and no operation, since a click is a single event and a pedal needs
  // both the press and the release. HudPedal supplies those two, using the car and the operation
  // name set below.
  engine::Button& b = uiButton(world, name, &parent, caption, nullptr, "", {}, Layout{at, {130, 130}});
  auto& hold = b.gameObject().addComponent<HudPedal>();
  hold.target = engine::Ref<engine::Component>(&car);
  hold.operation = op;
  b.gameObject().addComponent<::missions::Button_Press_Scale>();
  return b.gameObject();
}

// Builds the pedals and all three ways to steer, then shows the one the saved scheme asks for: 1
// is tilt, 2 is the left and right buttons, and any other number, 0 included, is the wheel. The
// hidden groups still exist, so exactly one of the three conditions must hold for a given number.
void buildControls(engine::World& world, engine::GameObject& hud, kits::vehicle::VehicleController& car) {
  const int scheme = world.prefs().getInt(::missions::keys::CONTROL_NO);
  // Positions count from the middle of a 1280 by 720 layout, with y upward. The gas pedal at x 560
  // is 130 wide, so it ends at 625, which leaves 15 to the right edge at 640.
  engine::GameObject& pedals = uiNode(world, "Pedals", &hud, {{0, 0}, {1280, 720}});
  pedal(world, "BT_Gas", pedals, "Gas", car, "Gas", {560, -250});
  pedal(world, "BT_Brake", pedals, "Brake", car, "Brake", {410, -270});
  pedal(world, "BT_Handbrake", pedals, "Hand brake", car, "Handbrake", {260, -280});

  engine::GameObject& buttons = uiNode(world, "Controls_Buttons", &hud, {{0, 0}, {1280, 720}}, scheme == 2);
  pedal(world, "BT_Left", buttons, "<", car, "Left", {-560, -260});
  pedal(world, "BT_Right", buttons, ">", car, "Right", {-400, -260});

  // One control scheme shows at a time: the wheel's group covers the HUD as the buttons' does.
  engine::GameObject& wheelGroup =
      uiNode(world, "Controls_Wheel", &hud, {{0, 0}, {1280, 720}}, scheme != 1 && scheme != 2);
  engine::GameObject& wheel = uiNode(world, "Steering_Slider", &wheelGroup, {{-480, -260}, {300, 130}});
  auto& slider = wheel.addComponent<engine::Slider>();
  slider.setMinValue(-1);
  slider.setMaxValue(1);
  // Zero, the middle of the range from -1 to 1, is set silently and before the listener is
  // attached, so building the slider does not steer the car.
  slider.setValueWithoutNotify(0);
  engine::Ref<kits::vehicle::VehicleController> driver(&car);
  // The listener outlives this function, so it holds its own copy of the Ref and tests it at each
  // change; with an empty Ref the slider moves and nothing is steered.
  slider.onValueChanged.addListener([driver](float v) {
    if (driver) driver->SteeringWheel(v);
  });
  uiText(world, "Tilt_Hint", &hud, "Tilt to steer", {{-460, -260}, {300, 40}})
      .gameObject()
      .setActive(scheme == 1);
}

// A number a player reads, with its caption on its left so it says what it counts.
engine::Text& captioned(engine::World& world, const std::string& name, engine::GameObject& parent,
                        const std::string& caption, engine::Vec2 at, engine::Vec2 size, int fontSize = 26) {
  // Both boxes are placed by their centres, so the caption moves left by half of each width plus a
  // gap of 10. For "Time_TXT" at x 0 and 140 wide that is 0 - 145 - 10 = -155: the caption ends at
  // -80 and the number begins at -70.
  const float captionWidth = 150;
  uiCaption(world, name + "_Caption", &parent, caption,
            {{at.x - (size.x + captionWidth) / 2 - 10, at.y}, {captionWidth, size.y}});
  return uiText(world, name, &parent, "", {at, size}, fontSize);
}

// Creates a hidden panel with a frame and a title and returns it for the caller to fill. Whatever
// is parented to it stays out of sight until the panel itself is switched on, so the buttons
// inside need no hiding of their own.
engine::GameObject& dialog(engine::World& world, const char* name, engine::GameObject& canvas,
                           const char* title) {
  engine::GameObject& panel = uiNode(world, name, &canvas, {{0, 0}, {640, 420}}, false);
  uiImage(world, std::string(name) + " Frame", &panel, "Dialog", {{0, 0}, {640, 420}});
  uiText(world, std::string(name) + " Title", &panel, title, {{0, 160}, {600, 60}}, 36);
  return panel;
}

// Creates each widget and stores a reference to it in the level's matching field, so the level can
// reach its texts, icons and dialogs without searching by name. A widget that is removed here
// leaves its field empty, so check how the level uses that field first.
void buildInterface(engine::World& world, PlayArea& level, kits::vehicle::VehicleController& car) {
  engine::GameObject& canvas = uiCanvas(world, "Canvas", nullptr, 0).gameObject();
  engine::GameObject& hud = uiNode(world, "HUD", &canvas, {{0, 0}, {1280, 720}});

  level.LVL_NO_TXT = engine::Ref(&uiText(world, "LVL_NO_TXT", &hud, "", {{-500, 320}, {240, 44}}, 30));
  level.Time_TXT = engine::Ref(&captioned(world, "Time_TXT", hud, "Time left", {0, 320}, {140, 50}, 40));
  auto& gauge = uiImage(world, "Speed_Bar", &hud, "Speed Gauge", {{560, -120}, {160, 160}});
  // A filled image shows only the part given by its fill amount, so the gauge starts empty at 0
  // and Speed_Bar has this image to work on.
  gauge.type = engine::ImageType::Filled;
  gauge.setFillAmount(0);
  gauge.gameObject().addComponent<::missions::Speed_Bar>();
  uiCaption(world, "Speed_Bar_Caption", &hud, "Speed", {{560, -25}, {160, 30}});

  // The track's map on the left, between the coins and the steering controls (the window draws
  // the lane and the car on it).
  engine::GameObject& minimap = uiNode(world, "minimap", &hud, {{-510, 40}, {220, 220}});
  // The map is a picture and not a control, so it is taken out of hit testing and does not swallow
  // touches.
  uiRawImage(world, "MinimapTrack", &minimap, "Minimap Missions", {{0, 0}, {220, 220}}).raycastTarget = false;

  // Coins of the level and the drift banner.
  engine::GameObject& coins = uiNode(world, "DriftCoin_Plus", &hud, {{-500, 270}, {240, 44}});
  auto& drift = coins.addComponent<::missions::DriftCoin_Plus>();
  drift.Coin_TXT = engine::Ref(&captioned(world, "Coin_TXT", coins, "Coins", {40, 0}, {120, 44}, 28));
  // The banner is a child of the HUD and not of the coin counter, so showing or hiding it leaves
  // the counter and the component on it alone.
  engine::GameObject& banner = uiNode(world, "Drift_Obj", &hud, {{0, 200}, {300, 60}}, false);
  uiText(world, "Drift_Title", &banner, "DRIFT", {{0, 20}, {300, 40}}, 30);
  drift.DriftCoin_TXT =
      engine::Ref(&uiText(world, "DriftCoin_TXT", &banner, "+0", {{0, -20}, {300, 40}}, 30));
  drift.Drift_Obj = engine::Ref(&banner);

  engine::GameObject& hints = uiNode(world, "PickupDrop_Info_TXT", &hud, {{0, 250}, {600, 40}});
  // The component sits on the parent, which stays active, while the two texts are hidden one by
  // one. Both texts occupy the same place, so they are readable only when shown one at a time.
  auto& info = hints.addComponent<::missions::PickupDrop_Info_TXT>();
  auto& pickText =
      uiText(world, "Pickup_TXT", &hints, "The passenger is walking to the car: wait", {{0, 0}, {600, 40}});
  pickText.gameObject().setActive(false);
  info.Pickup_TXT_Obj = engine::Ref(&pickText.gameObject());
  auto& dropText =
      uiText(world, "Drop_TXT", &hints, "Passenger dropped off: park in the green zone", {{0, 0}, {600, 40}});
  dropText.gameObject().setActive(false);
  info.Drop_TXT_Obj = engine::Ref(&dropText.gameObject());

  button(world, "BT_Pause", hud, "II", level, "BT_Pause", {580, 310}, {80, 80});
  button(world, "BT_CarHorn", hud, "Horn", level, "BT_CarHorn", {560, 40}, {120, 60});
  auto& mode = button(world, "BT_Mode_Change", hud, "Mode", level, "BT_Mode_Change", {560, 120}, {120, 60});
  level.Mode_Type = engine::Ref(&iconOf(mode));
  // The order is part of the meaning: entry 0 is the normal picture and entry 1 the sport one.
  level.Mode_Img = {sprite("Mode Normal"), sprite("Mode Sport")};
  // Nitro and Reset call the car's controller directly, unlike the buttons above, which go through
  // the level. The level still keeps a reference to the nitro button.
  auto& nitro = uiButton(world, "Nitro_BT", &hud, "Nitro", &car, "Nitro", {}, Layout{{420, -110}, {120, 80}});
  level.Nitro_BT = engine::Ref(&nitro);
  uiButton(world, "BT_Reset", &hud, "Reset", &car, "ResetCar", {}, Layout{{420, -20}, {120, 60}});
  buildControls(world, hud, car);

  // --- pause ----------------------------------------------------------------------------------------
  engine::GameObject& pause = dialog(world, "Pause_Can", canvas, "Paused");
  level.Pause_Can = engine::Ref(&pause);
  button(world, "BT_Resume", pause, "Resume", level, "BT_Resume", {0, 80});
  // Restart and Home occur in three dialogs. Their object names differ so that each can be found
  // by name, while the operation is the same string each time.
  button(world, "BT_Restart_Pause", pause, "Restart", level, "BT_Restart", {-200, 80});
  button(world, "BT_Home_Held", pause, "Home", level, "BT_Home", {200, 80});
  level.Sound = engine::Ref(&iconOf(button(world, "Sound_BT", pause, "Sound", level, "Sound_BT", {-100, 0})));
  level.Music = engine::Ref(&iconOf(button(world, "Music_BT", pause, "Music", level, "Music_BT", {100, 0})));
  level.Sound_ON = sprite("Sound On");
  level.Sound_OFF = sprite("Sound Off");
  level.Music_ON = sprite("Music On");
  level.Music_OFF = sprite("Music Off");
  uiText(world, "Suspension_Title", &pause, "Suspension", {{0, -70}, {300, 40}});
  // The list order is up, down, middle, which is not the order on the screen, where Middle stands
  // between High and Low. Code that picks a button by index depends on the list order.
  level.Suspencen_BT = {
      engine::Ref(&button(world, "BT_Susp_Up", pause, "High", level, "BT_Susp_Up", {-200, -130})),
      engine::Ref(&button(world, "BT_Susp_Down", pause, "Low", level, "BT_Susp_Down", {200, -130})),
      engine::Ref(&button(world, "BT_Susp_Middle", pause, "Middle", level, "BT_Susp_Middle", {0, -130}))};

  // --- level complete -------------------------------------------------------------------------------
  engine::GameObject& complete = dialog(world, "LVL_Complete_Can", canvas, "Level Complete");
  level.LVL_Complete_Can = engine::Ref(&complete);
  level.LVLComp_Track_TXT =
      engine::Ref(&uiText(world, "LVLComp_Track_TXT", &complete, "", {{0, 110}, {400, 40}}));
  level.LVLComp_Time_TXT =
      engine::Ref(&captioned(world, "LVLComp_Time_TXT", complete, "Time", {80, 60}, {200, 40}));
  level.LVLComp_TotalCoin_TXT =
      engine::Ref(&captioned(world, "LVLComp_TotalCoin_TXT", complete, "Reward", {80, 10}, {200, 40}, 34));
  auto& doubleCash =
      button(world, "DoubleCash_BT", complete, "Double reward", level, "BT_DoubleCash", {0, -60}, {260, 56});
  doubleCash.gameObject().addComponent<::missions::Scale_Animation>();
  level.DoubleCash_BT = engine::Ref(&doubleCash);
  button(world, "BT_Next", complete, "Next", level, "BT_Next", {200, -150})
      .gameObject()
      .addComponent<kits::widgets::Scalling>();
  button(world, "BT_Restart_Complete", complete, "Restart", level, "BT_Restart", {0, -150});
  button(world, "BT_Home_Complete", complete, "Home", level, "BT_Home", {-200, -150});

  // --- level failed ---------------------------------------------------------------------------------
  engine::GameObject& failed = dialog(world, "LVL_Failed_Can", canvas, "Level Failed");
  level.LVL_Failed_Can = engine::Ref(&failed);
  level.LVLFail_Time_TXT =
      engine::Ref(&captioned(world, "LVLFail_Time_TXT", failed, "Time left", {80, 100}, {200, 40}));
  // The button is made without a target because ContinueVideo lives on the button's own object,
  // which does not exist until this call returns. The call to ShowVideo is added once the
  // component is there.
  auto& watch = uiButton(world, "WatchVideo_BT", &failed, "Watch a video to continue", nullptr, "", {},
                         Layout{{0, 0}, {360, 60}});
  auto& video = watch.gameObject().addComponent<::missions::ContinueVideo>();
  watch.onClick.addCall(engine::Ref<engine::Component>(&video), "ShowVideo");
  watch.gameObject().addComponent<::missions::Scale_Animation>();
  level.WatchVideo_BT = engine::Ref(&watch);
  auto& blink = uiText(world, "Continue_Hint", &failed, "Continue where you crashed", {{0, 50}, {400, 36}});
  // The component and the text it works on share one object, and the reference to the text still
  // has to be given by hand.
  blink.gameObject().addComponent<::missions::Image_Open_Close>().TXT = engine::Ref(&blink);
  button(world, "BT_Restart_Failed", failed, "Restart", level, "BT_Restart", {120, -150});
  button(world, "BT_Home_Failed", failed, "Home", level, "BT_Home", {-120, -150});

  // --- rate prompt and tutorial ---------------------------------------------------------------------
  engine::GameObject& rate = dialog(world, "RateUS_Can", canvas, "Enjoying the game? Rate us!");
  level.RateUS_Can = engine::Ref(&rate);
  button(world, "BT_RateUS_YES", rate, "Rate now", level, "BT_RateUS_YES", {-200, -100});
  button(world, "BT_RateUS_Later", rate, "Later", level, "BT_RateUS_Later", {0, -100});
  button(world, "BT_RateUS_Never", rate, "Never", level, "BT_RateUS_Never", {200, -100});

  engine::GameObject& tutorialPanel =
      dialog(world, "Tutorial_Obj", canvas, "Park with all four wheels in the zone");
  // The tutorial component gets an object of its own, since the panel starts hidden and a
  // component on it would be hidden with it. The component holds the panel through Tutorial_Obj.
  auto& tutorial = world.createObject("FirstTime_Tutorial").addComponent<::missions::FirstTime_Tutorial>();
  tutorial.Tutorial_Obj = engine::Ref(&tutorialPanel);
  auto& ok = button(world, "BT_Tutorial_OK", tutorialPanel, "OK", tutorial, "Complete_Tutorial", {0, -120});
  ok.onClick.addCall(engine::Ref<engine::Component>(&tutorial), "BT_Sound");
  // The captured reference names the panel object in the world, not a local variable, so it stays
  // valid after this function returns. The button is a child of that panel and does not outlast
  // it.
  ok.onClick.addListener([&tutorialPanel] { tutorialPanel.setActive(false); });
}

// Hands the manager its two sky materials without applying either, then sets the ambient light and
// one directional sun that the tracks share.
void buildLook(engine::World& world, ::missions::Level_Manager& manager) {
  manager.Sky = {engine::makeMaterial("Sky Day", engine::Color{0.5f, 0.7f, 1, 1}),
                 engine::makeMaterial("Sky Dusk", engine::Color{0.9f, 0.6f, 0.4f, 1})};
  engine::renderSettings(world).ambientLight = engine::Color{0.5f, 0.5f, 0.55f, 1};
  engine::GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 1.1f;
}

}  // namespace

// The tracks and the car exist before the interface, because the widgets are bound to the car's
// controller and to the level as they are made. Moving buildInterface up would leave it nothing to
// bind to.
void buildPlayArea(engine::World& world) {
  core::layers::applyCollisionMatrix(world);
  // Comes before the tracks, as half of their coins are spawners that depend on this template.
  registerCoinTemplate(world);
  // Opened without the menu (a scenario, the sweep): the level brings the sound object itself.
  if (!::missions::Sound_Manager::findObject(world)) buildSoundObject(world);

  // The level manager first: the level controller starts after it and sets the time in force.
  engine::GameObject& managerObject = world.createObject("Level_Manager");
  auto& manager = managerObject.addComponent<::missions::Level_Manager>();
  // Tracks are added in the order of missionTracks, so entry 0 of Lvl_Track is level 1. They are
  // all built now and arrive switched off.
  for (const TrackDef& track : missionTracks()) manager.Lvl_Track.emplace_back(&buildTrack(world, track));
  buildLook(world, manager);

  engine::GameObject& car = kits::vehicle::buildVehicle(world, {.position = kStart});
  auto& controller = *car.getComponent<kits::vehicle::VehicleController>();
  dressCar(world, car, controller);

  engine::GameObject& levelObject = world.createObject("PlayArea");
  auto& level = levelObject.addComponent<PlayArea>();
  buildInterface(world, level, controller);

  // Labels over the parking zones face the camera.
  if (engine::GameObject* camera = car.transform().find("Main Camera")
                                       ? &car.transform().find("Main Camera")->gameObject()
                                       : nullptr) {
    // The flag has no parent, so it stays 4 metres left of the start and 6 ahead while the car
    // drives off. It is made only if the camera was found, because UILook needs that as its
    // target.
    engine::GameObject& flag =
        meshProp(world, "Start_Flag", nullptr, engine::Mesh::box({2, 1, 0.05f}, "Flag"),
                 engine::Color{0.9f, 0.1f, 0.1f, 1});
    flag.getComponent<engine::MeshFilter>()->model = models::kChequeredFlag;
    flag.transform().setPosition({-4, 3, 6});
    flag.addComponent<::missions::UILook>().target = engine::Ref(camera);
  }

  // The pilot is given the car's controller, the same one the pedals call, and nothing here tells
  // it to start.
  auto& pilot = world.createObject("MissionsAutopilot").addComponent<MissionsAutopilot>();
  pilot.car = engine::Ref(&controller);
}

// Stores the builder under the scene's name; no object is created until the scene is opened.
void registerPlayAreaScene(engine::World& world) {
  world.sceneRegistry().add(std::string(core::scene_names::MissionsPlay), buildPlayArea);
}

}  // namespace scenes::missions
