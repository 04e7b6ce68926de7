/*
 * Builds the car models and widgets of the car-select panel and fills the garage's references to
 * them. The models hang directly under the panel, while the widgets are split between a garage
 * view and a customisation view. A button holds a target and an operation name, so presses go to
 * the garage, or to the menu for moving on and back. The garage's lists are filled by appending in
 * number order, so item 1 sits at index 0, and changing the order of the loops or push calls would
 * change which item an index means.
 */
#include "scenes/missions/garage_panel.hpp"

#include <string>

#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "missions/garage/car_upgrade.hpp"
#include "missions/garage/color_bt_scale.hpp"
#include "missions/garage/texture_change.hpp"
#include "missions/garage/texture_change_wheel_drive.hpp"
#include "missions/menu/splash.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/missions/wheel_looks.hpp"

namespace scenes::missions {

using ::missions::CAR_UPGRADE;

namespace {

// The callers vary only the name; the size is fixed at 128 by 128.
engine::Sprite sprite(const std::string& name) { return engine::Sprite::of(engine::Texture{name, 128, 128}); }

// Binds the target to the garage, so buttons that call the menu use uiButton directly. Operations
// that need no argument are given an empty one.
engine::Button& button(engine::World& world, const std::string& name, engine::GameObject& parent,
                       const std::string& caption, CAR_UPGRADE& garage, const std::string& operation,
                       engine::Arg arg, engine::Vec2 at, engine::Vec2 size = {160, 50}) {
  return uiButton(world, name, &parent, caption, &garage, operation, std::move(arg), Layout{at, size});
}

// The coin balance with its caption, top right.
engine::Ref<engine::Text> balance(engine::World& world, const std::string& name, engine::GameObject& view) {
  // The caption spans x from 310 to 450 and the amount from 450 to 610, so they meet without
  // overlapping.
  uiCaption(world, name + "Caption", &view, "Coins", {{380, 320}, {140, 40}});
  // Each view gets its own text from this helper, so the garage holds two balances to keep in
  // step.
  return engine::Ref(&uiText(world, name, &view, "0", {{530, 320}, {160, 40}}));
}

// A car model with its body (colour and sticker slots) and four wheels that show the drive type.
// The caption a button was built with (its child 0), for the garage to keep up to date.
engine::Ref<engine::Text> captionOf(engine::Button& b) {
  // Relies on the caption staying the first child. A button without children gives an empty
  // reference rather than a null access.
  engine::Transform* caption = b.gameObject().transform().child(0);
  return engine::Ref(caption ? caption->gameObject().getComponent<engine::Text>() : nullptr);
}

// Here n counts from 1 and must stay within kMissionsCars, which is read at n - 1. The box mesh
// and the two wheel materials come from the caller and are shared by the cars.
engine::GameObject& carModel(engine::World& world, engine::GameObject& panel, int n,
                             const engine::MeshPtr& box, const engine::MaterialPtr& driven,
                             const engine::MaterialPtr& free) {
  engine::GameObject& car = world.createObject("Car_" + std::to_string(n), &panel);
  car.transform().setPosition({0, 0, 10});
  engine::GameObject& shell = world.createObject("Body", &car);
  shell.addComponent<engine::MeshFilter>().sharedMesh = box;
  shell.getComponent<engine::MeshFilter>()->model = models::kMissionsCars[static_cast<std::size_t>(n - 1)];
  shell.addComponent<engine::MeshRenderer>();
  std::vector<engine::MaterialPtr> colours;
  for (int m = 1; m <= 6; ++m)
    colours.push_back(engine::makeMaterial("Car " + std::to_string(n) + " Colour " + std::to_string(m)));
  // The body carries two Texture_Change components, told apart by their Color and Sticker flags. A
  // lookup by type alone does not say which of them it means.
  auto& paint = shell.addComponent<::missions::Texture_Change>();
  paint.Color = true;
  paint.Car_Color = colours;
  std::vector<engine::MaterialPtr> stickers;
  for (int m = 1; m <= 6; ++m) stickers.push_back(engine::makeMaterial("Sticker " + std::to_string(m)));
  auto& sticker = shell.addComponent<::missions::Texture_Change>();
  sticker.Sticker = true;
  // The sticker materials go into the same Car_Color field that holds the paints in the other
  // component. POS is set to 1 here, while the paint's keeps its default.
  sticker.Car_Color = stickers;
  sticker.POS = 1;
  const char* names[4] = {"FL", "FR", "RL", "RR"};
  const engine::Vec3 places[4] = {
      {-0.8f, -0.3f, 1.4f}, {0.8f, -0.3f, 1.4f}, {-0.8f, -0.3f, -1.4f}, {0.8f, -0.3f, -1.4f}};
  // One index reads both arrays and is passed on to addWheelLooks, so the order FL, FR, RL, RR has
  // to agree in all three. For example, i = 2 is RL, at x -0.8 and z -1.4.
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& wheel = world.createObject(std::string(names[i]) + "_Wheel", &car);
    // Placed relative to the car, so the wheels follow when the car is moved or turned.
    wheel.transform().setLocalPosition(places[i]);
    wheel.addComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::box({0.3f, 0.7f, 0.7f}, "Wheel");
    wheel.getComponent<engine::MeshFilter>()->model = models::kWheel;
    wheel.addComponent<engine::MeshRenderer>();
    addWheelLooks(wheel, i, driven, free);
  }
  // Done last, so cars 2 and 3 are complete before they are hidden and need only be activated. Car
  // 1 is the one showing at the start.
  if (n != 1) car.setActive(false);
  return car;
}

}  // namespace

// The lists on the garage are appended to and not cleared first, so this must run once for each
// garage; a second call would double the entries and shift what their indices mean.
void buildGaragePanel(engine::World& world, engine::GameObject& panel, CAR_UPGRADE& garage,
                      ::missions::Splash& menu) {
  // --- car models ---------------------------------------------------------------------------------
  const engine::MeshPtr box = engine::Mesh::box({1.8f, 0.6f, 4}, "Car Box");
  // Made once for all three cars: their twelve wheels share these two materials, orange for driven
  // and dark grey for free.
  const auto driven = engine::makeMaterial("Driven Wheel", engine::Color{1, 0.5f, 0, 1});
  const auto free = engine::makeMaterial("Free Wheel", engine::Color{0.2f, 0.2f, 0.2f, 1});
  // Car 1 lands at index 0 of All_Car, and the detail sprites on the next line follow the same
  // order.
  for (int n = 1; n <= 3; ++n) garage.All_Car.emplace_back(&carModel(world, panel, n, box, driven, free));
  for (int n = 1; n <= 3; ++n) garage.Car_Detail_Texture.push_back(sprite("Car Detail " + std::to_string(n)));
  for (int i = 1; i <= 5; ++i) {
    garage.CAR_1_IMG.push_back(sprite("Car 1 Swatch " + std::to_string(i)));
    garage.CAR_2_IMG.push_back(sprite("Car 2 Swatch " + std::to_string(i)));
    garage.CAR_3_IMG.push_back(sprite("Car 3 Swatch " + std::to_string(i)));
  }

  // --- garage view --------------------------------------------------------------------------------
  engine::GameObject& view = uiNode(world, "Garage_View", &panel, {{0, 0}, {1280, 720}});
  // The garage view takes index 0 of Modify_ON_OFF; the customisation view is appended further
  // down and takes index 1.
  garage.Modify_ON_OFF.emplace_back(&view);
  garage.Coin_TXT = balance(world, "Coin_TXT", view);
  garage.Car_Detail_IMG =
      engine::Ref(&uiImage(world, "Car_Detail_IMG", &view, "Car Detail 1", {{-450, -100}, {260, 140}}));
  button(world, "BT_CAR_Prev", view, "<", garage, "BT_CAR_Prev", {}, {-500, 0});
  button(world, "BT_CAR_Next", view, ">", garage, "BT_CAR_Next", {}, {500, 0});

  // The price and the Buy button share this parent, so the one reference in CarBuy_Obj covers
  // both.
  engine::GameObject& buy = uiNode(world, "CarBuy_Obj", &view, {{0, -90}, {400, 80}}, false);
  garage.CarBuy_Obj = engine::Ref(&buy);
  garage.CarPrice_TXT = engine::Ref(&uiText(world, "CarPrice_TXT", &buy, "3500", {{-100, 0}, {150, 40}}));
  button(world, "BT_BUYCAR_Confirm_Check", buy, "Buy", garage, "BT_BUYCAR_Confirm_Check", {}, {100, 0});

  // Next and Back are operations of the menu, so they bypass the button helper. The garage still
  // keeps the Next object and its arrow.
  auto& next =
      uiButton(world, "BT_NEXT", &view, "Next", &menu, "BT_CarSelect_NEXT", {}, {{500, -300}, {160, 50}});
  garage.BT_NEXT = engine::Ref(&next.gameObject());
  auto& arrow = uiImage(world, "NEXT_Arrow", &next.gameObject(), "Arrow", {{90, 0}, {40, 40}});
  auto& mover = arrow.gameObject().addComponent<engine::Animation>();
  mover.addClip({"Arrow_Move", 1, true});
  mover.playAutomatically = true;
  // What the garage holds here is the Animation component, not the arrow's object or image.
  garage.NEXT_Arrow = engine::Ref<engine::Component>(&mover);
  auto& modify = button(world, "Modify_BT", view, "Customise", garage, "BT_Modify_Open", {}, {300, -300});
  garage.Modify_BT = engine::Ref(&modify.gameObject());
  uiButton(world, "BT_CarSelect_Back", &view, "Back", &menu, "BT_CarSelect_Back", {},
           {{-500, -300}, {160, 50}});

  // The upgrades with their prices; what the last press did shows above them.
  const auto price = [](float coins) { return std::to_string(static_cast<int>(coins)); };
  // The price is read from the garage while building, so its values must be set before this call.
  // The cast drops fractions: 1500.9 would show as 1500. No reference to these three captions is
  // kept, unlike the items below.
  button(world, "BT_Upgrade_Engine", view, "Engine " + price(garage.Engine_Val), garage, "BT_Upgrade_Engine",
         {}, {-300, -220});
  button(world, "BT_Upgrade_Speed", view, "Speed " + price(garage.Speed_Val), garage, "BT_Upgrade_Speed", {},
         {-120, -220});
  button(world, "BT_Upgrade_Brake", view, "Brake " + price(garage.Brake_Val), garage, "BT_Upgrade_Brake", {},
         {60, -220});
  // Centred at x -120, the middle of the three upgrade buttons. It ends at y -185, and the buttons
  // start at -195.
  garage.Upgrade_TXT = engine::Ref(&uiText(world, "Upgrade_TXT", &view, "", {{-120, -165}, {560, 40}}, 24));
  // What each item costs, or whether it is on once owned: the garage rewrites these captions.
  CAR_UPGRADE::ItemLabels& labels = garage.Item_TXT;
  // Since labels is a reference, these assignments go straight into garage.Item_TXT. Centres 180
  // apart with buttons 160 wide leave gaps of 20.
  labels.awd = captionOf(button(world, "BT_DRIVE_AWD", view, "AWD", garage, "BT_DRIVE_AWD", {}, {-300, 250}));
  labels.fwd = captionOf(button(world, "BT_DRIVE_FWD", view, "FWD", garage, "BT_DRIVE_FWD", {}, {-120, 250}));
  labels.rwd = captionOf(button(world, "BT_DRIVE_RWD", view, "RWD", garage, "BT_DRIVE_RWD", {}, {60, 250}));
  labels.abs = captionOf(button(world, "BT_SS_ABS", view, "ABS", garage, "BT_SS_ABS", {}, {-300, 180}));
  labels.tcs = captionOf(button(world, "BT_SS_TCS", view, "TCS", garage, "BT_SS_TCS", {}, {-120, 180}));
  labels.esp = captionOf(button(world, "BT_SS_ESP", view, "ESP", garage, "BT_SS_ESP", {}, {60, 180}));
  labels.nitro =
      captionOf(button(world, "BT_NITRO_BUY", view, "Nitro", garage, "BT_NITRO_BUY", {}, {240, 180}));
  auto& control = button(world, "Control_BT", view, "Controls", garage, "Controll_Click", {}, {240, 250});
  // The garage keeps the button's Image rather than the button, next to its icons: tilt at index
  // 0, buttons at 1, wheel at 2.
  garage.Control_BT = engine::Ref(control.gameObject().getComponent<engine::Image>());
  for (const char* icon : {"Control Tilt", "Control Buttons", "Control Wheel"})
    garage.Control_IMG.push_back(sprite(icon));
  garage.FreeCoin_BT =
      engine::Ref(&button(world, "FreeCoin_BT", view, "Free 500", garage, "BT_FreeCoin", {}, {150, 320}));

  // --- customisation view -------------------------------------------------------------------------
  engine::GameObject& custom = uiNode(world, "Modify_View", &panel, {{0, 0}, {1280, 720}}, false);
  garage.Modify_ON_OFF.emplace_back(&custom);
  garage.Coin_TXT2 = balance(world, "Coin_TXT2", custom);
  auto& tabs = custom.addComponent<::missions::Color_BT_Scale>();
  const char* tabNames[3] = {"Colours", "Rims", "Stickers"};
  for (int t = 1; t <= 3; ++t) {
    // Each tab has an operation of its own, numbered like its object, instead of one operation
    // with an argument. Tabs 1, 2 and 3 are centred at x -200, 0 and 200.
    auto& tab = button(world, "Modify_BT_" + std::to_string(t), custom, tabNames[t - 1], garage,
                       "Modify_BT_" + std::to_string(t), {}, {-400.0f + 200 * static_cast<float>(t), 250});
    tabs.main_BT.emplace_back(&tab.gameObject());
  }
  // Swatches, rims and stickers in rows spaced wider than they are, so none overlaps the next.
  for (int m = 1; m <= CAR_UPGRADE::kColourCount; ++m) {
    // Swatch 1 is at -300 and swatch 3 at 0, so a row of five is centred. Buttons 110 wide leave
    // gaps of 40.
    const float x = -450.0f + 150 * static_cast<float>(m);
    // One operation serves every swatch, with m as its argument. That number counts from 1,
    // whereas the lists filled in this loop hold the same swatch at m - 1.
    auto& swatch = button(world, "Color_" + std::to_string(m), custom, "Colour " + std::to_string(m), garage,
                          "BT_Color_Buy_Select", m, {x, 100}, {110, 50});
    garage.Color_BOX.emplace_back(swatch.gameObject().getComponent<engine::Image>());
    // One selection mark (a tick over the swatch, clear of its caption) and one preview show at a
    // time; colour 1 to begin with.
    auto& mark = uiImage(world, "Color_Selected_" + std::to_string(m), &swatch.gameObject(), "Selected",
                         {{0, 42}, {30, 30}});
    mark.gameObject().setActive(m == 1);
    garage.Color_Selected.emplace_back(&mark.gameObject());
    engine::GameObject& tag =
        uiNode(world, "ColorPrice_" + std::to_string(m), &swatch.gameObject(), {{0, -40}, {80, 30}});
    garage.ColorPrice_Value.emplace_back(&tag);
    // A child of the tag, so hiding the tag hides the price with it.
    garage.Color_BUY_TXT_Value.emplace_back(&uiText(world, "Color_BUY_TXT_" + std::to_string(m), &tag, "0"));
    // The previews belong to the view, not to their swatches, and share one position, so two
    // active at once would cover each other.
    auto& preview = uiImage(world, "COLOR_OBJ_" + std::to_string(m), &custom,
                            "Colour Preview " + std::to_string(m), {{0, -40}, {300, 120}});
    preview.gameObject().setActive(m == 1);
    garage.COLOR_OBJ.emplace_back(&preview.gameObject());
  }
  button(world, "BT_Color_PREV", custom, "<", garage, "BT_Color_PREV", {}, {-500, 100});
  button(world, "BT_Color_NEXT", custom, ">", garage, "BT_Color_NEXT", {}, {500, 100});
  for (int m = 1; m <= CAR_UPGRADE::kRimCount; ++m) {
    // Item 1 is at -375 and item 6 at 375, which centres a row of six; a width of 140 leaves gaps
    // of 10.
    const float x = -525.0f + 150 * static_cast<float>(m);
    garage.Item_TXT.rims.push_back(
        captionOf(button(world, "Rim_" + std::to_string(m), custom, "Rim " + std::to_string(m), garage,
                         "BT_WheelRim_Buy_Select", m, {x, -150}, {140, 50})));
    // Stickers are made in the rims' loop, so there are as many of them as rims. A different
    // number would need a loop of its own.
    garage.Item_TXT.stickers.push_back(
        captionOf(button(world, "Sticker_" + std::to_string(m), custom, "Sticker " + std::to_string(m),
                         garage, "BT_Sticker_Buy_Select", m, {x, -220}, {140, 50})));
  }
  // These arrows stand further out than the colour ones. A sixth rim reaches x 445, and an arrow
  // 160 wide centred at 500 would begin at 420; at 560 it begins at 480.
  button(world, "BT_RIM_PREV", custom, "<", garage, "BT_RIM_PREV", {}, {-560, -150});
  button(world, "BT_RIM_NEXT", custom, ">", garage, "BT_RIM_NEXT", {}, {560, -150});
  button(world, "BT_STICKER_PREV", custom, "<", garage, "BT_STICKER_PREV", {}, {-560, -220});
  button(world, "BT_STICKER_NEXT", custom, ">", garage, "BT_STICKER_NEXT", {}, {560, -220});
  // Done calls the garage, as Customise does, and takes the place Back has in the other view.
  button(world, "BT_Modify_Close", custom, "Done", garage, "BT_Modify_Close", {}, {-500, -300});
}

}  // namespace scenes::missions
