/*
 * Builds the hangar scene in code: its scenery, screens, pop-ups and fader, and the references
 * through which SplashManager reaches them. buildHangarScene creates the listening components,
 * gathers them in a Wiring and hands that to one builder per group of screens. Each builder
 * creates nodes, ties buttons to operations by name and stores what it made in the SplashManager.
 * The order counts: the pop-up layer comes before the builders, and buildHome comes before
 * buildShipScreen, which completes the name panel's Cancel. Presses are not handled here, so
 * operation names and arguments must match what the listeners expect.
 */
#include "scenes/space/hangar_scene.hpp"

#include <array>
#include <string>

#include "core/scene_names.hpp"
#include "core/tags.hpp"
#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "hangar/balance_labels.hpp"
#include "hangar/canvas_method_listeners.hpp"
#include "hangar/level_select_screen.hpp"
#include "hangar/rotate_image.hpp"
#include "hangar/scalling1.hpp"
#include "hangar/space_select_screen.hpp"
#include "hangar/splash_manager.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/panel_switch.hpp"
#include "scenes/common/picture_caption.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/space/free_view_slide.hpp"
#include "scenes/space/loading_scene.hpp"
#include "scenes/space/space_sound_hub.hpp"
#include "services/ads_facade.hpp"
#include "services/scene_fader.hpp"

namespace scenes::space {

namespace {

using engine::GameObject;
using engine::Ref;
using hangar::SplashManager;

// Anchors as fractions of the parent, x from the left and y from the bottom, given as a Layout's
// third member. Positions count from the anchor, so {0, -80} at kTop lies 80 units below the top
// edge.
constexpr engine::Vec2 kTop{0.5f, 1};
constexpr engine::Vec2 kBottom{0.5f, 0};
constexpr engine::Vec2 kLeft{0, 0.5f};
constexpr engine::Vec2 kRight{1, 0.5f};
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kTopLeft{0, 1};
constexpr engine::Vec2 kTopRight{1, 1};
// Pop-ups cover the whole screen, so what lies under them takes no presses meant for them.
constexpr Layout kFullScreen{{0, 0}, {1920, 1080}};

// Ship prices in coins, in the race's ship order.
constexpr std::array<int, 4> kShipPrices = {10000, 60000, 150000, 300000};

// The size is the same nominal 256 by 256 for each name; the name is what tells pictures apart.
engine::Texture tex(const std::string& name) { return engine::Texture{name, 256, 256}; }
engine::Sprite sprite(const std::string& name) { return engine::Sprite::of(tex(name)); }

// The wiring of one scene build: the three channel entries buttons raise.
struct Wiring {
  // The references need the components to exist before a Wiring is made. The two pointers start
  // null and are filled in during the build: popups by buildHangarScene, nameCancel by buildHome.
  engine::World& world;
  SplashManager& splash;
  hangar::CanvasMethodListeners& canvas;
  hangar::SpaceSelectScreen& ships;
  hangar::LevelSelectScreen& planets;
  PanelSwitch* nameCancel = nullptr;
  /// Where pop-ups go: drawn over every screen.
  GameObject* popups = nullptr;

  // Raises the one entry ButtonMethods on the canvas listener; the integer tells it which button
  // was pressed, so each button needs its own value.
  engine::Button& home(std::string name, GameObject* parent, std::string caption, int value, Layout layout) {
    return uiButton(world, std::move(name), parent, std::move(caption), &canvas, "ButtonMethods", value,
                    layout);
  }
  // Same scheme as home, but the ship screens' entry tells its buttons apart by a string. Two
  // buttons may share a string on purpose, as the arrows of the ship screen and of the free view
  // do.
  engine::Button& ship(std::string name, GameObject* parent, std::string caption, std::string value,
                       Layout layout) {
    return uiButton(world, std::move(name), parent, std::move(caption), &ships, "SpaceScreenMethodsHere",
                    std::move(value), layout);
  }
  engine::Button& planet(std::string name, GameObject* parent, std::string caption, std::string value,
                         Layout layout) {
    return uiButton(world, std::move(name), parent, std::move(caption), &planets,
                    "LevelSelectScreenListenerHere", std::move(value), layout);
  }
  // Skips the three listeners and names a SplashManager operation itself. Pass {} as arg for an
  // operation that takes none.
  engine::Button& direct(std::string name, GameObject* parent, std::string caption, std::string operation,
                         engine::Arg arg, Layout layout) {
    return uiButton(world, std::move(name), parent, std::move(caption), &splash, std::move(operation),
                    std::move(arg), layout);
  }
};

// Moves a button's caption (its child 0) within the button.
void placeCaption(engine::Button& button, const Layout& layout) {
  // Requires the caption to be child 0 and to carry a RectTransform, so pictures added to a button
  // must come after its caption. Position and size are applied; the layout's anchor is not.
  auto* rect = button.transform().child(0)->gameObject().getComponent<engine::RectTransform>();
  rect->anchoredPosition = layout.position;
  rect->sizeDelta = layout.size;
}

// A full-screen, hidden panel unless told otherwise. Pass active as true for a panel inside a
// screen that is itself shown and hidden, so that the parent's state alone decides.
GameObject& panel(engine::World& world, std::string name, GameObject* parent,
                  Layout layout = {{0, 0}, {1920, 1080}}, bool active = false) {
  GameObject& node = uiNode(world, std::move(name), parent, layout, true);
  node.addComponent<engine::Image>().sprite = sprite("Panel");
  if (!active) node.setActive(false);
  return node;
}

// Gives the object one Animation whose clips share a length in seconds. Clips are told apart by
// name, so the names here must match those used to play or compare them.
engine::Animation& clips(GameObject& object, std::initializer_list<const char*> names, float length) {
  auto& animation = object.addComponent<engine::Animation>();
  for (const char* n : names) animation.addClip({n, length, false});
  return animation;
}

// The image is both the switch's picture and the toggle's target graphic. No listener is attached;
// the caller adds its own once the toggle is in the wanted state.
engine::Toggle& switchWidget(engine::World& world, std::string name, GameObject* parent, Layout layout) {
  engine::Image& image = uiImage(world, std::move(name), parent, "Switch On", layout);
  auto& toggle = image.gameObject().addComponent<engine::Toggle>();
  toggle.targetGraphic = Ref<engine::Graphic>(image);
  return toggle;
}

// Creates the cameras, the light and the ships on their stand, and stores in the SplashManager the
// objects it works with. It needs no canvas, so it can run before the screens are built.
void buildScenery(engine::World& world, SplashManager& splash) {
  GameObject& camera = world.createObject("Main Camera");
  camera.setTag(core::tags::MainCamera);
  // Close to the turntable and looking down at the ship over it, so the ship sits in the clear
  // middle of the screens rather than behind their lower panels.
  camera.transform().setPositionAndRotation({0, 2.4f, -7.5f}, engine::fromEuler(10.5f, 0, 0));
  camera.addComponent<engine::Camera>().fieldOfView = 50;
  GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({40, -20, 0});
  sun.addComponent<engine::Light>().type = engine::LightType::Directional;

  GameObject& saturm =
      meshProp(world, "saturm", nullptr, engine::Mesh::box({6, 6, 6}, "Planet"), {0.9f, 0.7f, 0.4f, 1});
  saturm.getComponent<engine::MeshFilter>()->model = models::kRingedPlanet;
  saturm.transform().setPosition({12, 6, 30});
  GameObject& secondCam = world.createObject("secondCam");
  secondCam.transform().setPosition({0, 5, -20});
  secondCam.addComponent<engine::Camera>().depth = 1;
  GameObject& road =
      meshProp(world, "road", nullptr, engine::Mesh::box({8, 0.2f, 80}, "Road"), {0.2f, 0.2f, 0.25f, 1});
  splash.saturm = Ref(&saturm);
  splash.secondCam = Ref(&secondCam);
  splash.road = Ref(&road);

  // The stand and the four ship models, in the race's ship order.
  GameObject& stand = meshProp(world, "baseSpaceShip", nullptr, engine::Mesh::box({5, 0.4f, 5}, "Stand"),
                               {0.3f, 0.35f, 0.4f, 1});
  stand.getComponent<engine::MeshFilter>()->model = models::kTurntable;
  // The ships hang under one node on the stand: moving the stand carries them along, and the
  // single scaleAnim clip sits on their common parent instead of on each ship.
  GameObject& all = world.createObject("allSpaceShip", &stand);
  clips(all, {"scaleAnim"}, 0.4f);
  all.transform().setLocalPosition({0, 1, 0});
  const engine::Color colours[4] = {
      {0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1}, {0.3f, 0.9f, 0.5f, 1}};
  // Index i ties together the name, colour, model, place in spaceShips and price of a ship: i = 2
  // is "Ship-3", the third model, at 150000 coins. Reordering one list means reordering the
  // others. Just the first ship starts visible.
  for (int i = 0; i < 4; ++i) {
    GameObject& ship = meshProp(world, "Ship-" + std::to_string(i + 1), &all,
                                engine::Mesh::box({2, 0.6f, 3.5f}, "Hull"), colours[i]);
    ship.getComponent<engine::MeshFilter>()->model = models::kHoverShips[static_cast<std::size_t>(i)];
    ship.setActive(i == 0);
    splash.spaceShips.emplace_back(&ship);
  }
  splash.baseSpaceShip = Ref(&stand);
  splash.allSpaceShip = Ref(&all);
}

// Builds the home and settings screens on the given canvas, and the quit, name and notice panels
// on w.popups, which must be set by then. The home page is the one panel here that starts visible.
// It also leaves the name panel's Cancel switch in w.nameCancel for buildShipScreen.
void buildHome(Wiring& w, GameObject& canvas) {
  engine::World& world = w.world;
  SplashManager& s = w.splash;
  GameObject& home = panel(world, "HomePage", &canvas, {{0, 0}, {1920, 1080}}, true);
  uiText(world, "HomeTitle", &home, "Hover Hangar", {{0, -140}, {900, 120}, kTop}, 72);
  // The values passed to ButtonMethods are 2 for Start, 0 for Settings and 1 for the Back of the
  // settings panel. They follow the listener's numbering, not the order on screen.
  w.home("StartButton", &home, "Start", 2, {{0, 0}, {420, 110}, kCentre});
  w.home("SettingsButton", &home, "Settings", 0, {{0, -160}, {420, 110}, kCentre});
  s.HomePage = Ref(&home);

  GameObject& setting = panel(world, "Setting", &canvas);
  uiText(world, "SettingTitle", &setting, "Settings", {{0, 300}, {800, 100}, kCentre}, 56);
  uiText(world, "SoundOnOffCaption", &setting, "Sound", {{-200, 190}, {200, 50}, kCentre}, 30);
  uiText(world, "MusicOnOffCaption", &setting, "Music", {{200, 190}, {200, 50}, kCentre}, 30);
  engine::Toggle& sound = switchWidget(world, "SoundOnOff", &setting, {{-200, 120}, {160, 80}, kCentre});
  // Sound, music, tilt and touch share the operation SettingBoolSound and differ in the string
  // they pass. The string is fixed here, so it names the setting and not the switch's new state.
  sound.onValueChanged.addCall(Ref<engine::Component>(s), "SettingBoolSound", std::string("Sound"));
  engine::Toggle& music = switchWidget(world, "MusicOnOff", &setting, {{200, 120}, {160, 80}, kCentre});
  music.onValueChanged.addCall(Ref<engine::Component>(s), "SettingBoolSound", std::string("Music"));
  w.direct("TiltButton", &setting, "Tilt", "SettingBoolSound", std::string("Tilt"),
           {{-200, -40}, {300, 100}, kCentre});
  w.direct("TouchButton", &setting, "Touch", "SettingBoolSound", std::string("Touch"),
           {{200, -40}, {300, 100}, kCentre});
  w.home("CloseSettings", &setting, "Back", 1, {{0, -220}, {300, 100}, kCentre});
  s.Setting = Ref(&setting);
  s.SoundOnOff = Ref(sound.gameObject().getComponent<engine::Image>());
  s.MusicOnOff = Ref(music.gameObject().getComponent<engine::Image>());
  // onTex has the same name as the picture switchWidget gives a new switch; change the two
  // together, or a switch would start with a picture that is neither of these.
  s.onTex = tex("Switch On");
  s.offTex = tex("Switch Off");

  GameObject& quit = panel(world, "quit", w.popups, kFullScreen);
  uiText(world, "QuitQuestion", &quit, "Leave the hangar?", {{0, 100}, {700, 100}, kCentre}, 40);
  w.direct("QuitNo", &quit, "No", "QuitNo", {}, {{-160, -100}, {260, 100}, kCentre});
  w.direct("QuitYes", &quit, "Yes", "QuitYes", {}, {{160, -100}, {260, 100}, kCentre});
  s.quit = Ref(&quit);

  // The name panel: its first child carries the input field.
  GameObject& name = panel(world, "username", w.popups, kFullScreen);
  // The field is created before the title so that it becomes child 0 of the panel, although the
  // title stands above it on screen.
  GameObject& fieldNode = uiNode(world, "userNameInput", &name, {{0, 60}, {700, 100}, kCentre});
  fieldNode.addComponent<engine::Image>().sprite = sprite("Input Field");
  auto& field = fieldNode.addComponent<engine::InputField>();
  field.characterLimit = 24;
  // The typed text and the placeholder fill the same area, 10 units inside the field on each side
  // and 5 at top and bottom, so the hint stands where the typing will appear.
  field.textComponent = Ref(&uiText(world, "userNameText", &fieldNode, "", {{0, 0}, {680, 90}, kCentre}, 36));
  field.placeholder =
      Ref(&uiText(world, "userNamePlaceholder", &fieldNode, "Pilot name", {{0, 0}, {680, 90}, kCentre}, 36));
  uiText(world, "userNameTitle", &name, "Your pilot name", {{0, 200}, {700, 80}, kCentre}, 40);
  w.direct("NameOk", &name, "OK", "UserNameInputGet", {}, {{-160, -140}, {260, 100}, kCentre});
  // Cancel closes the panel and gives the ship screen back the choice Go hid.
  engine::Button& cancel =
      uiButton(world, "NameCancel", &name, "Cancel", nullptr, {}, {}, {{160, -140}, {260, 100}, kCentre});
  // The button was made without a target because its listener lives on the button itself and can
  // be added only once the button exists.
  w.nameCancel = &cancel.gameObject().addComponent<PanelSwitch>();
  // Only the hiding half can be set up here. The toggle that Cancel must show again is created
  // later, in buildShipScreen, which adds it to the show list.
  w.nameCancel->hide.emplace_back(&name);
  cancel.onClick.addCall(Ref<engine::Component>(*w.nameCancel), "Apply");
  s.username = Ref(&name);

  GameObject& notice = panel(world, "Notice", w.popups, kFullScreen);
  uiText(world, "NoticeText", &notice, "Welcome, pilot. Keep your ship above 30% health to race.",
         {{0, 60}, {800, 200}, kCentre}, 32);
  w.direct("NoticeOk", &notice, "OK", "NoticeShow", {}, {{0, -160}, {260, 100}, kCentre});
  s.Notice = Ref(&notice);
}

// A stat's gauge with its caption to the left; `x` is the gauge's centre.
engine::Image& bar(engine::World& world, const std::string& name, const std::string& caption,
                   GameObject& parent, float x, float y) {
  // The label is 250 wide and centred 280 to the left, so it ends at x - 155, just 5 units short
  // of the 300-wide gauge that starts at x - 150. Widening either means moving the label.
  uiCaption(world, name + "Label", &parent, caption, {{x - 280, y}, {250, 40}, kCentre}, 26);
  engine::Image& image = uiImage(world, name, &parent, "Bar", {{x, y}, {300, 30}, kCentre});
  // A horizontally filled image can show part of its width, which makes the picture a gauge. The
  // fill amount is not set here.
  image.type = engine::ImageType::Filled;
  image.fillMethod = engine::FillMethod::Horizontal;
  // Gauges only display a value, so they must not take presses meant for controls near or beneath
  // them.
  image.raycastTarget = false;
  return image;
}

// Builds the ship screen with its pop-ups and the free view's own buttons. Run it after buildHome:
// otherwise w.nameCancel is null and Cancel would not bring the select toggle back.
void buildShipScreen(Wiring& w, GameObject& canvas) {
  engine::World& world = w.world;
  SplashManager& s = w.splash;
  GameObject& screen = uiNode(world, "SpaceSelect", &canvas, {{0, 0}, {1920, 1080}}, true);
  // These clips must be added before FreeViewSlide is wired, since it fetches the Animation from
  // this object. "freeShow" has to equal FreeViewSlide::kSlideOut, or the controls would never be
  // hidden.
  clips(screen, {"freeShow", "freeShow_Reverse"}, 0.5f);
  screen.setActive(false);
  s.SpaceSelect = Ref(&screen);

  // What the free view hides; the rest stays for a look at the ship.
  GameObject& controls = uiNode(world, "shipControls", &screen, kFullScreen);
  auto& slide = screen.addComponent<FreeViewSlide>();
  slide.screen = Ref(screen.getComponent<engine::Animation>());
  slide.controls = Ref(&controls);
  GameObject& title = uiNode(world, "spaceShipName", &screen, {{0, -80}, {600, 120}, kTop});
  engine::Image& titlePicture =
      uiImage(world, "spaceShipTitle", &title, "Ship Title", {{0, 0}, {600, 120}, kCentre});
  s.spaceShipName = Ref(&title);
  auto& titleWords = title.addComponent<PictureCaption>();
  titleWords.image = Ref(&titlePicture);
  titleWords.text = Ref(&uiText(world, "spaceShipNameText", &title, "", {{0, 0}, {600, 120}, kCentre}, 48));
  // Counts from 1 because the pictures are named "Ship Title 1" to "Ship Title 4"; ship 1 still
  // lands at index 0 of the list. The same name goes into both lists so that each title picture
  // has its words.
  for (int i = 1; i <= 4; ++i) {
    s.spaceShipnameText.push_back(sprite("Ship Title " + std::to_string(i)));
    titleWords.titles.push_back({"Ship Title " + std::to_string(i), "Ship " + std::to_string(i)});
  }

  // Starts active because the whole screen is already hidden; it appears together with the screen.
  GameObject& price = panel(world, "priceBox", &screen, {{0, 300}, {500, 160}, kBottom}, true);
  clips(price, {"priceBox"}, 0.3f);
  uiCaption(world, "priceCaption", &price, "Coins", {{-80, 30}, {140, 60}, kCentre}, 28);
  s.priceText = Ref(&uiText(world, "priceText", &price, "", {{80, 30}, {200, 60}, kCentre}, 40));
  w.ship("PurchaseShip", &price, "Buy", "PurchaseShip", {{0, -40}, {260, 70}, kCentre});
  s.priceBox = Ref(&price);
  // Prices are copied in the same order as spaceShips, so one index serves both lists.
  s.priceList.assign(kShipPrices.begin(), kShipPrices.end());

  engine::Toggle& select =
      switchWidget(world, "select_selected", &controls, {{-420, 300}, {240, 90}, kBottom});
  uiText(world, "select_selectedCaption", &select.gameObject(), "Race with it", {{0, 0}, {240, 90}, kCentre},
         24);
  // The toggle is put in its off state silently and before its listener is attached, so that
  // building the scene does not count as the player choosing a ship.
  select.setIsOnWithoutNotify(false);
  select.onValueChanged.addDynamicCall(Ref<engine::Component>(s), "SelectedShipNext");
  s.select_selected = Ref(&select);
  // Completes the Cancel switch from buildHome: closing the name panel now also shows this toggle.
  // Without a switch there is nothing to complete, hence the null check.
  if (w.nameCancel) w.nameCancel->show.emplace_back(&select.gameObject());
  // The order matters to whoever indexes the pair: 0 is the picture for not chosen, 1 for chosen.
  s.selectS = {sprite("Not Chosen"), sprite("Chosen")};

  // This field keeps the Button component, while the neighbouring fields keep the button's
  // GameObject, hence no gameObject() call here.
  s.SpaceSelectCarrier = Ref(
      &w.ship("SpaceSelectCarrier", &controls, "Go", "CareerSpaceSelect", {{420, 300}, {240, 90}, kBottom}));
  s.maintainbt = Ref(
      &w.ship("maintainbt", &screen, "Maintain", "Maintain", {{-500, 150}, {260, 90}, kBottom}).gameObject());
  s.Upgradebt =
      Ref(&w.ship("Upgradebt", &screen, "Upgrade", "Upgrade", {{500, 150}, {260, 90}, kBottom}).gameObject());
  s.playBt = Ref(&w.ship("playBt", &controls, "Play", "Play", {{0, 150}, {300, 90}, kBottom}).gameObject());
  // leftArrow stands at the right edge, shows ">" and raises LeftChange; rightArrow mirrors it at
  // the left edge. The name follows the operation, not the place on screen, and the free view's
  // back_ pair does the same.
  s.leftArrow =
      Ref(&w.ship("leftArrow", &controls, ">", "LeftChange", {{-120, 0}, {120, 120}, kRight}).gameObject());
  s.rightArrow =
      Ref(&w.ship("rightArrow", &controls, "<", "RightChange", {{120, 0}, {120, 120}, kLeft}).gameObject());
  // With its centre 150 below the top and a height of 80, the button starts at 110, just under the
  // balances, which reach down to 100 in the same corner.
  s.video = Ref(
      &w.ship("video", &controls, "Free View", "Video", {{-120, -150}, {200, 80}, kTopRight}).gameObject());
  // Hangs on the canvas and not under shipControls, which is hidden in the free view, when this
  // button is needed. It shares its place with BackSpaceSelect, which is one of the hidden
  // controls.
  GameObject& backFree =
      w.ship("backBtFreeView", &canvas, "Back", "FreeViewBack", {{120, -60}, {200, 80}, kTopLeft})
          .gameObject();
  clips(backFree, {"buttonright", "buttonrighr_reverse"}, 0.5f);
  backFree.setActive(false);
  s.backBtFreeView = Ref(&backFree);
  w.ship("BackSpaceSelect", &controls, "Back", "BackSpaceSelect", {{120, -60}, {200, 80}, kTopLeft});
  engine::Image& strip =
      uiImage(world, "bottomTransparent", &screen, "Strip", {{0, 40}, {1920, 80}, kBottom});
  strip.raycastTarget = false;
  s.bottomTransparent = Ref(&strip.gameObject());

  // The stats clear of the "<" arrow at the left edge.
  GameObject& stats = panel(world, "aviator", &screen, {{500, 40}, {640, 360}, kLeft}, true);
  stats.getComponent<engine::Image>()->raycastTarget = false;
  // The gauges are centred at 90 to make room for their labels: a label then runs from -315 to -65
  // and the gauge from -60 to 240, inside the panel's 320 on either side. Rows are 60 apart.
  s.speedBack = Ref(&bar(world, "speedBack", "Speed", stats, 90, 120));
  s.handlingBack = Ref(&bar(world, "handlingBack", "Handling", stats, 90, 60));
  s.AccelerationBack = Ref(&bar(world, "AccelerationBack", "Acceleration", stats, 90, 0));
  s.ArmorBack = Ref(&bar(world, "ArmorBack", "Armor", stats, 90, -60));
  s.MachineGunBack = Ref(&bar(world, "MachineGunBack", "Machine gun", stats, 90, -120));
  s.aviator = Ref(&stats);

  GameObject& confirm = panel(world, "confirmBuy", w.popups, kFullScreen);
  uiText(world, "confirmBuyText", &confirm, "Buy this ship?", {{0, 80}, {700, 80}, kCentre}, 40);
  w.ship("ConfirmPurchaseButton", &confirm, "Buy", "ConfirmPurchase", {{-160, -80}, {260, 100}, kCentre});
  w.ship("CancelPurchaseButton", &confirm, "Cancel", "CancelPurchase", {{160, -80}, {260, 100}, kCentre});
  s.confirmBuy = Ref(&confirm);

  // The not-enough pop-up: its first child shows which balance is short.
  GameObject& notEnough = panel(world, "noEnoughtCoin", w.popups, kFullScreen);
  uiImage(world, "noEnoughtImage", &notEnough, "Not Enough", {{0, 60}, {600, 160}, kCentre});
  w.ship("NoCoinsButton", &notEnough, "OK", "NoCoins", {{0, -120}, {260, 100}, kCentre});
  s.noEnoughtCoin = Ref(&notEnough);
  // Index 0 is the picture for missing diamonds, index 1 the one for missing coins; the order has
  // to match the index used to pick one.
  s.noEnought = {sprite("Not Enough Diamonds"), sprite("Not Enough Coins")};

  GameObject& damage = panel(world, "shipDamage", w.popups, kFullScreen);
  uiText(world, "shipDamageText", &damage, "Your ship is too damaged to race. Repair it first.",
         {{0, 60}, {700, 160}, kCentre}, 32);
  w.direct("okSpaceShipDamage", &damage, "Repair", "okSpaceShipDamage", {}, {{0, -120}, {260, 100}, kCentre});
  s.shipDamage = Ref(&damage);

  // A bare node without a picture of its own. At 900 high in the middle of a 1080 screen it leaves
  // 90 units free at the top and at the bottom.
  GameObject& free = uiNode(world, "big_Touchpad", &canvas, {{0, 0}, {1920, 900}, kCentre});
  s.big_Touchpad = Ref(&free);
  // A second pair of arrows for the free view. They raise the same operations as the first pair
  // but hang on the canvas, so hiding shipControls does not take them away.
  s.back_leftChange = Ref(
      &w.ship("back_leftChange", &canvas, ">", "LeftChange", {{-100, 0}, {120, 120}, kRight}).gameObject());
  s.back_rightChange = Ref(
      &w.ship("back_rightChange", &canvas, "<", "RightChange", {{100, 0}, {120, 120}, kLeft}).gameObject());
}

// Builds one screen with two faces, the upgrade page and the repair strip, plus the upgrade
// pop-ups. Both faces are children of MainTain; the page starts active and the strip inactive.
void buildUpgradeScreen(Wiring& w, GameObject& canvas) {
  engine::World& world = w.world;
  SplashManager& s = w.splash;
  GameObject& screen = uiNode(world, "MainTain", &canvas, {{0, 0}, {1920, 1080}}, false);
  s.MainTain = Ref(&screen);
  // Pictures first, so the pages' controls draw over them.
  auto picture = [&](const char* name, const char* sprite, Layout layout) -> GameObject& {
    engine::Image& image = uiImage(world, name, &screen, sprite, layout);
    // These pictures are decoration, and without this they could take presses themselves.
    image.raycastTarget = false;
    return image.gameObject();
  };
  s.mainAreaMainTain = Ref(&picture("mainAreaMainTain", "Hangar Bay", {{0, 100}, {900, 500}, kCentre}));
  s.mainTainVideo = Ref(&picture("mainTainVideo", "Repair Bay", {{0, 80}, {600, 300}, kCentre}));
  s.bottomUpgrade = Ref(&picture("bottomUpgrade", "Upgrade Bar", {{0, 60}, {1920, 120}, kBottom}));

  GameObject& page = panel(world, "upgrade", &screen, {{0, 40}, {1000, 600}}, true);
  page.getComponent<engine::Image>()->raycastTarget = false;
  // The stats strings serve as node names and as the argument of the button, so they must stay as
  // the listener expects them. The captions are for the player and can be reworded; the two lists
  // are paired by index.
  const char* stats[5] = {"Speed", "Handling", "Acceleration", "Armor", "FireMachineGun"};
  const char* captions[5] = {"Speed", "Handling", "Acceleration", "Armor", "Machine gun"};
  // Row i lies at 200 - 100 * i, from 200 for Speed down to -200 for Machine gun. The gauges below
  // repeat these heights by hand, so a changed row must be changed there as well.
  for (int i = 0; i < 5; ++i)
    w.ship(std::string(stats[i]) + "Upgrade", &page, std::string("+ ") + captions[i], stats[i],
           {{330, 200 - 100.0f * i}, {280, 80}, kCentre});
  // At x = -20 the gauge ends at 130, which leaves 60 units before the upgrade button starting at
  // 190, and its label reaches back to -425, still within the page's 500.
  s.UpgradespeedBack = Ref(&bar(world, "UpgradespeedBack", "Speed", page, -20, 200));
  s.UpgradehandlingBack = Ref(&bar(world, "UpgradehandlingBack", "Handling", page, -20, 100));
  s.UpgradeAccelerationBack = Ref(&bar(world, "UpgradeAccelerationBack", "Acceleration", page, -20, 0));
  s.UpgradeArmorBack = Ref(&bar(world, "UpgradeArmorBack", "Armor", page, -20, -100));
  s.UpgradeMachineGunBack = Ref(&bar(world, "UpgradeMachineGunBack", "Machine gun", page, -20, -200));
  s.upgrade = Ref(&page);

  GameObject& repair = uiNode(world, "bottomMaintain", &screen, {{0, 140}, {1920, 260}, kBottom});
  uiCaption(world, "healthCaption", &repair, "Health", {{-110, 100}, {200, 60}, kCentre}, 30);
  s.healthText = Ref(&uiText(world, "healthText", &repair, "", {{90, 100}, {200, 60}, kCentre}, 36));
  // Each repair's price under its button, with the balance it is paid from.
  struct Repair {
    const char* name;
    const char* caption;
    const char* operation;
    float x;
  };
  // The columns are 450 apart and the buttons 360 wide, leaving gaps of 90. The prices below use
  // the first two x values again to stand under their buttons; the free repair has no price.
  for (const Repair& r : {Repair{"MainTainButton", "Repair (coins)", "MainTain", -450},
                          Repair{"FinishNowButton", "Finish now (diamonds)", "FinishNow", 0},
                          Repair{"FreeRepairButton", "Free repair (video)", "FreeRepair", 450}})
    w.ship(r.name, &repair, r.caption, r.operation, {{r.x, 0}, {360, 90}, kCentre});
  // Sets a price as two texts that meet: the figure is right-aligned and ends at x + 20, the unit
  // is left-aligned and starts at x + 32. The gap therefore stays 12 however many digits the
  // figure has. For coins at x = -450 that is -430 and -418.
  auto price = [&](const char* name, const char* unit, float x) {
    engine::Text& figure = uiText(world, name, &repair, "", {{x - 60, -75}, {160, 40}, kCentre}, 26);
    figure.alignment = engine::TextAnchor::MiddleRight;
    uiText(world, std::string(name) + "Unit", &repair, unit, {{x + 102, -75}, {140, 40}, kCentre}, 26)
        .alignment = engine::TextAnchor::MiddleLeft;
    return Ref(&figure);
  };
  s.repairCoinsText = price("repairCoinsText", "coins", -450);
  s.repairDiamondsText = price("repairDiamondsText", "diamonds", 0);
  // Hidden on its own, since the upgrade page is the face that starts visible.
  repair.setActive(false);
  s.bottomMaintain = Ref(&repair);
  w.ship("UpMainBack", &screen, "Back", "UpMainBack", {{120, -60}, {200, 80}, kTopLeft});

  GameObject& confirm = panel(world, "confirmUpgrade", w.popups, kFullScreen);
  uiText(world, "confirmUpgradeText", &confirm, "Upgrade for", {{0, 100}, {700, 60}, kCentre}, 36);
  s.upgradePriceText =
      Ref(&uiText(world, "upgradePriceText", &confirm, "", {{0, 30}, {400, 60}, kCentre}, 40));
  // Both answers go to the same operation: 1 confirms the upgrade and 0 declines it.
  w.direct("UpgradeYes", &confirm, "Yes", "UpgradeConfirm", 1, {{-160, -110}, {260, 100}, kCentre});
  w.direct("UpgradeNo", &confirm, "No", "UpgradeConfirm", 0, {{160, -110}, {260, 100}, kCentre});
  s.confirmUpgrade = Ref(&confirm);

  // Preview pop-ups, in the preview table's order; child 3 shows the figure, child 5 the new one.
  const char* previews[5] = {"speed", "acceleration", "handling", "armor", "firemachinegun"};
  for (int i = 0; i < 5; ++i) {
    // Unlike the full-screen pop-ups, this one covers 700 by 160 units, so the controls outside it
    // can still be pressed while it is shown.
    GameObject& popUp =
        panel(world, "aviatorUpgrade" + std::to_string(i), w.popups, {{0, 260}, {700, 160}, kCentre});
    // Creation order fixes the child numbers: title 0, icon 1, "Now" 2, the current figure 3,
    // "Next" 4, the new figure 5. Add further children after these, or the figures would be
    // written into the wrong texts.
    uiText(world, "aviatorTitle" + std::to_string(i), &popUp, previews[i], {{0, 50}, {600, 40}, kCentre}, 28);
    uiImage(world, "aviatorIcon" + std::to_string(i), &popUp, "Aviator", {{-280, 0}, {80, 80}, kCentre});
    uiText(world, "aviatorNowLabel" + std::to_string(i), &popUp, "Now", {{-150, 0}, {100, 40}, kCentre}, 24);
    uiText(world, "aviatorNow" + std::to_string(i), &popUp, "", {{-50, 0}, {100, 40}, kCentre}, 28);
    uiText(world, "aviatorNextLabel" + std::to_string(i), &popUp, "Next", {{80, 0}, {100, 40}, kCentre}, 24);
    uiText(world, "aviatorNext" + std::to_string(i), &popUp, "", {{180, 0}, {100, 40}, kCentre}, 28);
    s.aviatorUpgrade.emplace_back(&popUp);
  }

  GameObject& max = panel(world, "upgradeMaxPopUp", w.popups, kFullScreen);
  uiText(world, "upgradeMaxText", &max, "This stat is fully upgraded.", {{0, 60}, {700, 100}, kCentre}, 32);
  w.direct("MaxUpgradeOk", &max, "OK", "MaxUpgradeHide", {}, {{0, -120}, {260, 100}, kCentre});
  s.upgradeMaxPopUp = Ref(&max);
}

// Builds the list of planets and one level screen that serves whichever planet is picked. The
// lists filled in the first loop hold each planet's pictures under the planet's own index, ready
// for that shared screen.
void buildPlanetScreens(Wiring& w, GameObject& canvas) {
  engine::World& world = w.world;
  SplashManager& s = w.splash;
  GameObject& list = panel(world, "LevelSelect", &canvas);
  for (std::size_t i = 0; i < core::scene_names::Planets.size(); ++i) {
    const std::string planet(core::scene_names::Planets[i]);
    // Buttons are 300 wide and 360 apart, starting at -720. The one with i = 4 stands at 720 and
    // ends at 870, within the screen's 960; one more would be centred at 1080, off the screen.
    engine::Button& button = w.planet(planet + "Button", &list, planet, planet,
                                      {{-720 + 360.0f * static_cast<float>(i), 0}, {300, 300}, kCentre});
    // Moves the name to the button's foot, where it spans -145 to -95, so that it stays clear of
    // the planet picture, whose lower edge is at -75.
    placeCaption(button, {{0, -120}, {300, 50}});
    uiImage(world, planet + "Picture", &button.gameObject(), "Planet " + planet,
            {{0, 25}, {200, 200}, kCentre})
        .raycastTarget = false;
    // The first planet gets no lock, so lockedPlanet runs one behind the planets: its entry 0
    // belongs to planet 1, although the node is named lockedPlanet1.
    if (i > 0) {
      // The lock sits in the button's corner, clear of the planet's name.
      GameObject& lock = uiImage(world, "lockedPlanet" + std::to_string(i), &button.gameObject(), "Lock",
                                 {{110, 110}, {70, 70}, kCentre})
                             .gameObject();
      s.lockedPlanet.emplace_back(&lock);
    }
    s.planetImage.push_back(sprite("Planet " + planet));
    s.planetTitle.push_back(sprite("Title " + planet));
  }
  w.planet("PlanetSelectBack", &list, "Back", "PlanetSelectBack", {{120, -60}, {200, 80}, {0, 1}});
  s.LevelSelect = Ref(&list);

  GameObject& levels = panel(world, "PlanetSelect", &canvas);
  // The title and the planet picture below start out as Marcury's; the names have to be among
  // those gathered in the loop above for the captions to fit.
  engine::Image& planetTitle =
      uiImage(world, "nameOfPlanet", &levels, "Title Marcury", {{0, -90}, {600, 120}, kTop});
  s.nameOfPlanet = Ref(&planetTitle);
  auto& planetWords = levels.addComponent<PictureCaption>();
  planetWords.image = Ref(&planetTitle);
  planetWords.text = Ref(
      &uiText(world, "nameOfPlanetText", &planetTitle.gameObject(), "", {{0, 0}, {600, 120}, kCentre}, 48));
  // The key must be spelled exactly like the title sprites, "Title " and the planet's name,
  // because the words are listed by picture.
  for (const std::string_view planet : core::scene_names::Planets)
    planetWords.titles.push_back({"Title " + std::string(planet), std::string(planet)});
  s.planetImageSet =
      Ref(&uiImage(world, "planetImageSet", &levels, "Planet Marcury", {{-600, 0}, {500, 500}, kCentre}));
  uiCaption(world, "circleCaption", &levels, "Planet", {{-740, -300}, {160, 60}, kCentre}, 30);
  s.circleText = Ref(&uiText(world, "circleText", &levels, "01", {{-600, -300}, {120, 80}, kCentre}, 48));
  // Lays out one column per level, with level 1 at x = 0 and level 2 at x = 500, to the right of
  // the planet picture. Button, rewards and medals of a level share that x.
  for (int level = 0; level < 2; ++level) {
    const float x = level == 0 ? 0.0f : 500.0f;
    engine::Button& button =
        level == 0 ? w.planet("Level1Button", &levels, "Level 1", "Level1", {{x, 100}, {360, 160}, kCentre})
                   : w.planet("Level2Button", &levels, "Level 2", "Level2", {{x, 100}, {360, 160}, kCentre});
    uiText(world, "rewardCaption" + std::to_string(level), &levels, "Rewards (diamonds)",
           {{x, -10}, {360, 40}, kCentre}, 24);
    // The rewards of both levels go into one flat list, three places for level 1 and then three
    // for level 2. Level index 1 and place index 2 give rewardPrize5, at x = 500 - 120 + 240 =
    // 620.
    for (int place = 0; place < 3; ++place)
      s.rewardPrize.emplace_back(&uiText(world, "rewardPrize" + std::to_string(level * 3 + place), &levels,
                                         "", {{x - 120 + 120.0f * place, -60}, {110, 50}, kCentre}, 30));
    auto& placeholders = level == 0 ? s.level1Medals : s.level2Medals;
    const std::string prefix = "level" + std::to_string(level + 1);
    // The slots are 80 wide and 100 apart, centred on the column, so the outer two end 60 units
    // from its middle.
    for (int m = 0; m < 3; ++m)
      placeholders.emplace_back(&uiImage(world, prefix + "Medal" + std::to_string(m), &levels, "Medal Slot",
                                         {{x - 100 + 100.0f * m, -160}, {80, 80}, kCentre})
                                     .gameObject());
    // The medal is 120 wide and centred on the middle slot, so it covers that slot and just
    // touches the outer two. It is created after the slots in order to draw over them.
    GameObject& medal =
        uiRawImage(world, prefix + "Main", &levels, "Medal", {{x, -160}, {120, 120}, kCentre}).gameObject();
    (level == 0 ? s.level1Main : s.level2Main) = Ref(&medal);
    // Only level 2 can be shown as locked, so just its button and lock are kept. The lock is a
    // child of the button and goes wherever the button goes.
    if (level == 1) {
      s.Level2Button = Ref(&button);
      s.lockedLevel =
          Ref(&uiImage(world, "lockedLevel", &button.gameObject(), "Lock", {{-140, 0}, {60, 60}, kCentre})
                   .gameObject());
    }
  }
  // Textures and not sprites, because the medals are raw images. The list runs gold, silver,
  // bronze, so index 0 is first place.
  s.levelMedals = {tex("Medal Gold"), tex("Medal Silver"), tex("Medal Bronze")};
  w.planet("PlanetSelectLevel", &levels, "Back", "PlanetSelectLevel", {{120, -60}, {200, 80}, {0, 1}});
  s.PlanetSelect = Ref(&levels);
}

}  // namespace

// Assembles the scene when it is loaded. The helpers above depend on its order: components, the
// Wiring, the canvas layers, the screens, and last the fader.
void buildHangarScene(engine::World& world) {
  // The sound hub and the ads facade survive scene loads: only the first copy is kept.
  if (!world.find("SoundManager", true)) buildSpaceSoundHub(world);
  // The settings are applied only to a newly created facade; one that survived an earlier load
  // keeps its own.
  if (!world.find("AdsFacade", true)) {
    auto& ads = world.createObject("AdsFacade").addComponent<services::AdsFacade>();
    ads.Rewardvideoid = "hangar-free-repair";
    ads.istest_ad = true;
  }

  GameObject& root = world.createObject("SplashManager");
  auto& splash = root.addComponent<SplashManager>();
  GameObject& buttons = world.createObject("HangarButtons");
  // The three listeners share the HangarButtons object, apart from the SplashManager's. w.popups
  // is still null at this point and has to be set before the builders run.
  Wiring w{world, splash, buttons.addComponent<hangar::CanvasMethodListeners>(),
           buttons.addComponent<hangar::SpaceSelectScreen>(),
           buttons.addComponent<hangar::LevelSelectScreen>()};

  buildScenery(world, splash);
  engine::Canvas& canvas = uiCanvas(world, "HangarCanvas", nullptr, 0);
  // Screens first, then the pop-ups over them, then the balances over everything.
  GameObject& screens = uiNode(world, "screens", &canvas.gameObject(), kFullScreen);
  // Created after the screens so that it draws over them. The builders for home, ships and
  // upgrades hang their pop-ups here, which is why it cannot wait until they have run.
  w.popups = &uiNode(world, "popups", &canvas.gameObject(), kFullScreen);
  // Goes first: buildShipScreen needs the Cancel switch made here, and the decoration further down
  // hangs on the home page through splash.HomePage.
  buildHome(w, screens);
  buildShipScreen(w, screens);
  buildUpgradeScreen(w, screens);
  buildPlanetScreens(w, screens);
  // Home-screen decoration.
  uiImage(world, "HomeRing", splash.HomePage.get(), "Ring", {{0, 170}, {180, 180}, kCentre})
      .gameObject()
      .addComponent<hangar::Rotate_Image>();
  uiText(world, "HomeHint", splash.HomePage.get(), "Tap Start", {{0, -320}, {400, 60}, kCentre}, 30)
      .gameObject()
      .addComponent<hangar::Scalling1>();

  // The balances, over every screen in the top-right corner.
  GameObject& balances = uiNode(world, "balances", &canvas.gameObject(), {{-220, -55}, {400, 90}, kTopRight});
  // The component holds references to the two figures below; the "0" in each is a starting text
  // until a balance is written.
  auto& labels = balances.addComponent<hangar::BalanceLabels>();
  uiCaption(world, "coinsCaption", &balances, "Coins", {{-100, 22}, {180, 40}, kCentre}, 26);
  labels.coinsText = Ref(&uiText(world, "coinsText", &balances, "0", {{100, 22}, {200, 40}, kCentre}, 30));
  uiCaption(world, "diamondsCaption", &balances, "Diamonds", {{-100, -22}, {180, 40}, kCentre}, 26);
  labels.diamondsText =
      Ref(&uiText(world, "diamondsText", &balances, "0", {{100, -22}, {200, 40}, kCentre}, 30));

  // The fader reveals the hangar and darkens the screen before the race loads.
  engine::Canvas& fadeCanvas = uiCanvas(world, "FadeCanvas", nullptr, 100);
  engine::Image& fade =
      uiImage(world, "fadeOutUIImage", &fadeCanvas.gameObject(), "Black", {{0, 0}, {1920, 1080}, kCentre});
  // Starts fully opaque, so the screen is black at first and the fader has something to clear.
  fade.color = engine::Color{0, 0, 0, 1};
  // The image spans the whole screen and would otherwise take the presses meant for the hangar,
  // even when faded out.
  fade.raycastTarget = false;
  auto& fader = fadeCanvas.gameObject().addComponent<services::SceneFader>();
  fader.fadeOutUIImage = Ref(&fade);
  // Hands the fader to the SplashManager, which is the hangar's way to it; the screens hold no
  // reference of their own.
  splash.sceneFader = Ref(&fader);
}

// Ties the two scene names to their builder functions without building anything yet. It has to run
// before either scene is loaded by name.
void registerHangarScenes(engine::World& world) {
  world.sceneRegistry().add(std::string(core::scene_names::Hangar), buildHangarScene);
  world.sceneRegistry().add(std::string(core::scene_names::SpaceLoading), buildLoadingScene);
}

}  // namespace scenes::space
