/*
 * Builds the career menu in code: the camera with its display cars, one canvas of screens and
 * pop-ups, and the controls that call components by operation name. Small helpers make the UI
 * nodes, and one function per screen uses them. These functions share a Menu struct whose pointers
 * are filled in along the way, so buildCareerMenu must call them in an order where each pointer is
 * set before a later screen wires a button to it. A click either runs operations directly or first
 * goes through a PanelSwitch that shows and hides panels. The builders run through the world's
 * scene registry, where the last function puts them.
 */
#include "scenes/career/career_menu_scene.hpp"

#include <chrono>
#include <string>
#include <vector>

#include "career/car_game_manager.hpp"
#include "career/career_keys.hpp"
#include "career/career_sound_manager.hpp"
#include "career/levels_info.hpp"
#include "career/menu_manage_zu.hpp"
#include "career/ui_animation.hpp"
#include "core/layers.hpp"
#include "core/scene_names.hpp"
#include "core/tags.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/projector.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/wall_clock.hpp"
#include "engine/world.hpp"
#include "kits/racing/menu_controller.hpp"
#include "kits/widgets/colour_picker.hpp"
#include "kits/widgets/daily_rewards.hpp"
#include "kits/widgets/level_carousel.hpp"
#include "kits/widgets/shine_effect.hpp"
#include "kits/widgets/tween.hpp"
#include "paint_shop/brush_paint.hpp"
#include "paint_shop/car_rotate.hpp"
#include "paint_shop/decal_manage.hpp"
#include "paint_shop/get_asset_bundle.hpp"
#include "paint_shop/tex_mat_manager.hpp"
#include "paint_shop/texture_manager.hpp"
#include "scenes/career/daily_reward_status.hpp"
#include "scenes/career/decal_item_caption.hpp"
#include "scenes/career/loading_car_scene.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/panel_switch.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/common/stack_layout.hpp"
#include "services/rate_us_share.hpp"

namespace scenes::career {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;
using Obj = Ref<GameObject>;

// The template's name, used both when registerDecalItem adds it and when buildPaintHud hands it to
// the sticker list. The two must stay the same text, which is why they share this constant.
constexpr std::string_view kDecalItem = "CareerDecalItem";
// Sizes both the painter's brush list and the sticker list in buildPaintHud. Both are filled from
// the same texture names in the same order, so one index means the same picture in each.
constexpr int kStickers = 6;

// The display cars' tints as set up in the scene (the first run takes car 0's).
const engine::Color kCarTints[4] = {engine::Color::white, engine::Color::fromBytes(230, 60, 40),
                                    engine::Color::fromBytes(40, 120, 220),
                                    engine::Color::fromBytes(240, 200, 40)};

// The size is the same nominal 512 by 512 for each name, so the size drawn on screen comes from
// the Layout and not from here.
engine::Texture texture(const std::string& name) { return engine::Texture{name, 512, 512}; }

// Canvas pixels of the 1920 x 1080 reference screen, from its centre.
constexpr Layout kFull{{0, 0}, {1920, 1080}};
// Pop-ups dim the screen behind them (nothing there takes the pointer while they show).
const engine::Color kDim{0, 0, 0, 0.5f};

// Both anchors are set to the same point, so sizeDelta is the real size in pixels and not a margin
// around a stretched rectangle. The object must already have a RectTransform, since the pointer is
// used unchecked.
void place(GameObject& o, const Layout& layout) {
  auto& rect = *o.getComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = layout.anchor;
  rect.anchoredPosition = layout.position;
  rect.sizeDelta = layout.size;
}

// The base of the UI helpers here: it puts the object on the UI layer, gives it a rectangle and
// places it. An inactive node is switched off last, once it is placed, and callers go on adding
// components and children to it while it is off.
GameObject& node(World& w, std::string name, GameObject* parent, const Layout& layout = kFull,
                 bool active = true) {
  GameObject& o = w.createObject(std::move(name), parent);
  o.setLayer(core::layers::UI);
  o.addComponent<engine::RectTransform>();
  place(o, layout);
  if (!active) o.setActive(false);
  return o;
}

// Text does not take the pointer, because most labels lie on top of a button or beside a control
// and would otherwise catch the click meant for it.
engine::Text& label(World& w, std::string name, GameObject* parent, std::string text, const Layout& layout,
                    int fontSize = 30) {
  auto& t = node(w, std::move(name), parent, layout).addComponent<engine::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.alignment = engine::TextAnchor::MiddleCenter;
  t.raycastTarget = false;
  return t;
}

// A caption left of the figure or control it names.
engine::Text& caption(World& w, std::string name, GameObject* parent, std::string text,
                      const Layout& layout) {
  // Right alignment makes the text end next to its control whatever its length. The sound volume
  // caption, for example, is centred at -230 and 300 wide, so it ends at -80, and its slider
  // begins at 170 - 210 = -40.
  engine::Text& t = label(w, std::move(name), parent, std::move(text), layout, 28);
  t.alignment = engine::TextAnchor::MiddleRight;
  return t;
}

// The picture keeps the engine's default for taking the pointer. Callers that use it as decoration
// over or near controls switch raycastTarget off themselves.
engine::Image& image(World& w, std::string name, GameObject* parent, const std::string& sprite,
                     const Layout& layout) {
  auto& i = node(w, std::move(name), parent, layout).addComponent<engine::Image>();
  i.sprite = engine::Sprite::of(texture(sprite));
  return i;
}

// A hidden pop-up over the whole screen with a backdrop box of `box` and a title at its top.
GameObject& popUp(World& w, std::string name, GameObject* parent, engine::Vec2 box, std::string title) {
  // The name is copied here and not moved, because the backdrop and the title below still build
  // their own names from it.
  GameObject& o = node(w, name, parent, kFull, false);
  o.addComponent<engine::Image>().color = kDim;
  auto& back = image(w, name + "Backdrop", &o, "Panel", {{0, 0}, box});
  back.raycastTarget = false;
  // The title's centre is 60 px under the top edge of the box: for the 800 px high upgrade box
  // that is y = 340. An empty title adds no label, as for the question pop-up, whose title is a
  // text the menu fills in and which buildPopUps makes.
  if (!title.empty())
    label(w, name + "Title", &o, std::move(title), {{0, box.y / 2 - 60}, {box.x - 80, 70}}, 40);
  return o;
}

// A button with its caption as child 0; `calls` run in order on a click.
struct Call {
  // May be null: button and navButton then leave the call out without a word. A component must
  // therefore exist before the buttons that call it are built, or the click will do nothing.
  engine::Component* target;
  std::string operation;
  engine::Arg arg = {};
};
// The caption is the first child added, and the level cards and the texture BUY button rely on
// finding it as child 0 to move it. Anything else put on the button has to be added after this
// returns.
engine::Button& button(World& w, std::string name, GameObject* parent, std::string caption,
                       const Layout& layout, const std::vector<Call>& calls = {}) {
  GameObject& o = node(w, name, parent, layout);
  auto& face = o.addComponent<engine::Image>();
  face.sprite = engine::Sprite::of(texture("Button"));
  auto& b = o.addComponent<engine::Button>();
  b.targetGraphic = Ref<engine::Graphic>(face);
  for (const Call& c : calls)
    if (c.target) b.onClick.addCall(Ref<engine::Component>(c.target), c.operation, c.arg);
  label(w, name + "Caption", &o, std::move(caption), {{0, 0}, layout.size}, 30);
  return b;
}

// A navigation button: shows and hides panels, then runs the given calls.
struct Switch {
  // The four lists are filled by position in the calls below, in the order show, hide, enable,
  // disable. A button that only disables components has to pass an empty third list, as the paint
  // screen's BACK does.
  std::vector<Obj> show;
  std::vector<Obj> hide;
  std::vector<Ref<engine::Component>> enable = {};
  std::vector<Ref<engine::Component>> disable = {};
};
engine::Button& navButton(World& w, std::string name, GameObject* parent, std::string caption,
                          const Layout& layout, Switch what, std::vector<Call> calls = {}) {
  // Built without its calls on purpose of order: a button runs its calls in the order they were
  // added, and the panel switch has to come before them.
  engine::Button& b = button(w, name, parent, std::move(caption), layout);
  auto& sw = b.gameObject().addComponent<PanelSwitch>();
  sw.show = std::move(what.show);
  sw.hide = std::move(what.hide);
  sw.enable = std::move(what.enable);
  sw.disable = std::move(what.disable);
  // Added ahead of the loop below, so the panels have already changed when the other operations
  // run. UPGRADE, for example, opens its pop-up first and then calls ShowUpgrade.
  b.onClick.addCall(Ref<engine::Component>(sw), "Apply");
  for (const Call& c : calls)
    if (c.target) b.onClick.addCall(Ref<engine::Component>(c.target), c.operation, c.arg);
  return b;
}

// A toggle (its check mark is child 0) with its caption to the right.
engine::Toggle& toggle(World& w, std::string name, GameObject* parent, std::string text, engine::Vec2 at,
                       bool on = true) {
  GameObject& o = node(w, name, parent, {at, {70, 70}});
  o.addComponent<engine::Image>().sprite = engine::Sprite::of(texture("Toggle"));
  auto& t = o.addComponent<engine::Toggle>();
  auto& check = image(w, name + "Check", &o, "Check", {{0, 0}, {46, 46}});
  t.graphic = Ref<engine::Graphic>(check);
  // Sets the starting state without raising the change event, so building the scene does not count
  // as the player flipping a switch.
  t.setIsOnWithoutNotify(on);
  // The caption is a sibling of the toggle, not a child, so the check mark stays the toggle's only
  // child. The box reaches 35 px right of its centre and the caption starts at 125 - 80 = 45,
  // which leaves a gap of 10 px.
  label(w, name + "Caption", parent, std::move(text), {at + engine::Vec2{125, 0}, {160, 50}}, 28).alignment =
      engine::TextAnchor::MiddleLeft;
  return t;
}

// The range differs by use: 400 for the car figures, 10 for the brush size and 1 for opacity and
// volume. The lower end stays at the component's default, and the starting value is set without
// raising the change event.
engine::Slider& slider(World& w, std::string name, GameObject* parent, float max, float value,
                       const Layout& layout) {
  auto& s = node(w, std::move(name), parent, layout).addComponent<engine::Slider>();
  s.setMaxValue(max);
  s.setValueWithoutNotify(value);
  return s;
}

// Adds the recipe for one row of the sticker list. The row has no parent when made, so whoever
// creates it must put it in the list. Its DecalData is added before the button's call, which needs
// it as a target, and so each row reports its own sticker when clicked.
void registerDecalItem(World& world) {
  world.addTemplate(std::string(kDecalItem), [](World& w) -> GameObject& {
    GameObject& item = node(w, "DecalItem", nullptr, {{0, 0}, {200, 60}});
    item.addComponent<engine::Image>();
    auto& data = item.addComponent<paint_shop::DecalData>();
    auto& b = item.addComponent<engine::Button>();
    b.onClick.addCall(Ref<engine::Component>(data), "DecalNumSend");
    label(w, "DecalItemCaption", &item, "Sticker", {{0, 0}, {200, 60}}, 26);
    item.addComponent<DecalItemCaption>();
    return item;
  });
}

// --- the scene's parts, each built by its own function ------------------------------------------

// What the menu's components refer to across its screens.
struct Menu {
  // The three references are bound when the struct is made. The pointers after them start as null,
  // own nothing, and are filled by the build functions, so a function may read only what an
  // earlier one has set.
  World& w;
  ::career::CarGameManager& menu;
  ::career::UiAnimation& ui;
  ::career::Menu_Manage_Zu* list = nullptr;
  GameObject* uiCamera = nullptr;
  // displayCars and bodies are filled together in buildPaintRig, so the same index in both is the
  // same car: the turning root here and its painted body below.
  std::vector<Obj> displayCars = {};
  std::vector<Obj> bodies = {};
  // The painter, texMat, decals and mainCanvas are set by buildPaintHud. Buttons on the home, car
  // and paint screens name them as targets, so that function has to run before those screens are
  // built.
  paint_shop::BrushPaint* painter = nullptr;
  paint_shop::TexMatManager* texMat = nullptr;
  paint_shop::DecalManage* decals = nullptr;
  engine::Canvas* mainCanvas = nullptr;
  // The menu canvas's screens and pop-ups.
  GameObject *canvas = nullptr, *home = nullptr, *levelSelect = nullptr, *carSelect = nullptr,
             *modify = nullptr, *upgrade = nullptr, *popup = nullptr, *setting = nullptr, *noEnough = nullptr,
             *username = nullptr, *touchpad = nullptr, *rateUs = nullptr, *finalhomeBackModify = nullptr,
             *finalHomeLevelSelect = nullptr, *daily = nullptr;
  // Entering the paint screen turns its canvas and the painter on; leaving turns them off.
  std::vector<Ref<engine::Component>> paintParts() const {
    // Call this only after buildPaintHud, since both pointers are null before it. The GARAGE and
    // PAINT buttons pass the result as their enable list and the paint screen's BACK as its
    // disable list, so the two parts go on and off together.
    return {Ref<engine::Component>(mainCanvas), Ref<engine::Component>(painter)};
  }
};

void buildLastingServices(World& w) {
  // The manager sits on the root and is given two child sources, one looping for music and one for
  // single sounds, so that starting an effect does not replace the music's clip.
  GameObject& soundRoot = w.createObject("CareerSoundManager");
  soundRoot.addComponent<engine::AudioSource>();
  auto& musicSource = w.createObject("Music", &soundRoot).addComponent<engine::AudioSource>();
  musicSource.loop = true;
  auto& soundSource = w.createObject("Sound", &soundRoot).addComponent<engine::AudioSource>();
  auto& soundManager = soundRoot.addComponent<::career::CareerSoundManager>();
  soundManager.music = musicSource;
  soundManager.sound = soundSource;
  soundManager.buttonSounds = {{"ButtonHover", 0.2f}, {"ButtonClick", 0.3f}};
  soundManager.backMusic = {{"CareerMenuTheme", 120.0f}, {"CareerRaceTheme", 150.0f}};
  soundManager.otherSounds = {{"Countdown", 3}, {"Go", 1},        {"Respawn", 1},   {"EngineIdle", 2},
                              {"EngineRev", 2}, {"CrowdClap", 3}, {"WinFanfare", 4}};
  // buildPopUps looks this object up by its name to wire the RATE button, so the name here and the
  // one there must match.
  w.createObject("RateUS_Share").addComponent<services::RateUS_Share>();
}

// The paint camera with its brush, and the four display cars.
void buildPaintRig(Menu& m) {
  // The cars get no position of their own, so all four stand at the origin, 6 units in front of
  // the camera. They share that spot, which is why just one of them may be active at a time.
  World& w = m.w;
  GameObject& uiCamera = w.createObject("UICamera");
  uiCamera.setTag(core::tags::MainCamera);
  uiCamera.transform().setPosition({0, 1.5f, -6});
  uiCamera.addComponent<engine::Camera>();
  // The brush must be the first object put under the camera: buildPaintHud takes the camera's
  // child 0 as the painter's brush. The paint sound is added under the camera later and so becomes
  // child 1.
  GameObject& brush = w.createObject("Brush", &uiCamera);
  brush.addComponent<engine::Projector>().material = engine::makeMaterial("Brush");
  m.uiCamera = &uiCamera;

  GameObject& carsRoot = w.createObject("Cars");
  for (int i = 0; i < 4; ++i) {
    GameObject& car = w.createObject("Car" + std::to_string(i + 1), &carsRoot);
    car.addComponent<kits::widgets::Tween>().id = std::string(paint_shop::TexMatManager::kTweenId);
    car.addComponent<paint_shop::CarRotate>();
    GameObject& body = w.createObject("Car" + std::to_string(i + 1) + "Body", &car);
    body.addComponent<engine::MeshRenderer>().setSharedMaterial(
        engine::makeMaterial("CarBody" + std::to_string(i + 1), kCarTints[i]));
    // Drawn as a car a little under its real size, raised to the middle of the view, so the whole
    // of it turns in sight over the screens' buttons; the brush's collider sits where it shows.
    constexpr engine::Vec3 kShownSize{1.5f, 0.9f, 3.4f};
    constexpr float kShownRaise = 1.3f;
    // The collider is raised by the same amount as the drawn mesh below. With a height of 0.9
    // around 1.3 it spans 0.85 to 1.75, which takes in the camera's height of 1.5. Change the size
    // or the raise for one and the brush would no longer hit where the car is drawn.
    body.addComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, kShownRaise, 0}, .size = kShownSize});
    auto shown = engine::Mesh::box(kShownSize, "Display Car");
    // The vertices are copied, lifted and written back. The bounds have to be worked out again
    // after that, as they would otherwise still describe the box at its old height.
    std::vector<engine::Vec3> raised = shown->vertices();
    for (engine::Vec3& v : raised) v.y += kShownRaise;
    shown->setVertices(std::move(raised));
    shown->recalculateBounds();
    body.addComponent<engine::MeshFilter>().sharedMesh = shown;
    // The models are picked by the same index as the tints and the names, so the model table needs
    // at least four entries in the order of the cars.
    body.getComponent<engine::MeshFilter>()->model = models::kCareerCars[static_cast<std::size_t>(i)];
    if (i != 0) car.setActive(false);
    m.displayCars.emplace_back(car);
    m.bodies.emplace_back(body);
  }
}

// The menu canvas and its screens, hidden but the home screen; pop-ups after the screens, so
// they draw over them.
void buildScreens(Menu& m) {
  World& w = m.w;
  GameObject& canvasObject = node(w, "Menu", nullptr, {{0, 0}, {0, 0}});
  // Replaces the point anchors that node() has just set with the two opposite corners. With a
  // sizeDelta of zero the canvas then takes its parent's full size, whatever that is.
  auto& rect = *canvasObject.getComponent<engine::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  canvasObject.addComponent<engine::Canvas>();
  m.canvas = &canvasObject;
  m.home = &node(w, "Home", &canvasObject);
  m.levelSelect = &node(w, "LevelSelect", &canvasObject, kFull, false);
  m.carSelect = &node(w, "CarSelect", &canvasObject, kFull, false);
  m.modify = &node(w, "MofifyCar", &canvasObject, kFull, false);
  m.upgrade = &popUp(w, "upgrade", &canvasObject, {1200, 800}, "Upgrade");
  // Shared by all the yes-or-no questions, so it gets no fixed title. Its title and text are
  // labels that buildPopUps hands to the menu.
  m.popup = &popUp(w, "popup", &canvasObject, {1000, 560}, "");
  m.setting = &popUp(w, "setting", &canvasObject, {1100, 760}, "Settings");
  m.noEnough = &popUp(w, "noEnoughCoins", &canvasObject, {800, 420}, "Not enough coins");
  m.username = &popUp(w, "usernameObj", &canvasObject, {1000, 560}, "Your name");
  // Holds the coin and star figures and is a panel of its own, active from the start along with
  // the home screen. Buttons that enter the paint screen hide it, and the way back out shows it
  // again.
  m.touchpad = &node(w, "touchpad", &canvasObject);
  m.rateUs = &popUp(w, "rateUsPanel", &canvasObject, {800, 420}, "Rate the game?");
  // Where the paint screen was opened from (the back key returns there).
  m.finalhomeBackModify = &node(w, "finalhomeBackModify", &canvasObject, kFull, false);
  // These two nodes draw nothing and serve as a pair of flags. GARAGE shows finalhomeBackModify
  // and hides this one, and PAINT on the car screen does the reverse, so after either button
  // exactly one is active.
  m.finalHomeLevelSelect = &node(w, "finalHomeLevelSelect", &canvasObject, kFull, false);
  m.daily = &popUp(w, "dailyRewards", &canvasObject, {1000, 560}, "Daily reward");
  // Neither starts by itself nor repeats, so the burst appears only when something plays it
  // through the menu's purchaseParticle.
  auto& particle = w.createObject("purchaseParticle").addComponent<engine::ParticleSystem>();
  particle.playOnAwake = false;
  particle.loop = false;
  m.menu.purchaseParticle = particle;

  // Coins and stars in the top-right corner of every screen but the paint screen, which shows
  // its own coins.
  caption(w, "coinsCaption", m.touchpad, "Coins", {{650, 490}, {180, 50}});
  // coinsText is a list because the coins are shown in two places. This is the first entry, and
  // buildPaintScreen adds the second for the paint screen's own figure.
  m.menu.coinsText.emplace_back(label(w, "coinsText", m.touchpad, "0", {{830, 490}, {180, 50}}, 32));
  caption(w, "totalstarCaption", m.touchpad, "Stars", {{650, 440}, {180, 50}});
  m.menu.totalstar = label(w, "totalstar", m.touchpad, "0", {{830, 440}, {180, 50}}, 32);
}

// Needs the paint parts to exist already, because GARAGE leads straight to the paint screen and
// calls texMat and decals after switching the panels.
void buildHome(Menu& m) {
  World& w = m.w;
  GameObject& home = *m.home;
  label(w, "homeTitle", &home, "Car Career", {{0, 330}, {900, 110}}, 72);
  // The display car sits in the middle: the main choices to its left, the others below.
  const auto left = [](float y) { return Layout{{-640, y}, {380, 90}}; };
  // The left column steps down by 110 px with buttons 90 px high, so 20 px stay free between them:
  // 150, 40, -70, -180. A further entry would go at -290, whose lower edge at -335 still clears
  // the bottom row's upper edge at -380.
  navButton(w, "playBtn", &home, "PLAY", left(150), {{Obj(*m.levelSelect)}, {Obj(home)}});
  navButton(w, "garageBtn", &home, "GARAGE", left(40),
            {{Obj(*m.modify), Obj(*m.finalhomeBackModify)},
             {Obj(home), Obj(*m.finalHomeLevelSelect), Obj(*m.touchpad)},
             m.paintParts()},
            {{m.texMat, "DecalDefaultTexture"}, {m.decals, "RefreshValue"}});
  navButton(w, "settingBtn", &home, "SETTINGS", left(-70), {{Obj(*m.setting)}, {}});
  navButton(w, "nameBtn", &home, "NAME", left(-180), {{Obj(*m.username)}, {}},
            {{&m.menu, "UserNameDefaultShow"}});
  const auto bottom = [](float x) { return Layout{{x, -420}, {280, 80}}; };
  navButton(w, "dailyRewardBtn", &home, "DAILY", bottom(-480), {{Obj(*m.daily)}, {}});
  // The number tells PopUpManage which button asked: 1 for MORE GAMES, 2 for QUIT and 4 for RATE
  // here, 3 for buying a car and 5 for buying a texture on the other screens. A new question needs
  // a number not yet in this set.
  button(w, "moreGamesBtn", &home, "MORE GAMES", bottom(-160), {{&m.menu, "PopUpManage", 1}});
  button(w, "rateBtn", &home, "RATE", bottom(160), {{&m.menu, "PopUpManage", 4}});
  button(w, "quitBtn", &home, "QUIT", bottom(480), {{&m.menu, "PopUpManage", 2}});
}

// The level list: a strip of level cards the list scrolls to the chosen one, seen through a
// window that hides the cards beyond it.
void buildLevelList(Menu& m, GameObject& managerObject) {
  // Creates the list component that buildSettings and buildPopUps use through m.list, so it has to
  // run before both of them.
  World& w = m.w;
  GameObject& levelSelect = *m.levelSelect;
  label(w, "levelSelectTitle", &levelSelect, "Choose a level", {{0, 430}, {800, 80}}, 52);
  m.menu.levelNumber = label(w, "levelNumber", &levelSelect, "LEVEL-1", {{0, 330}, {400, 60}}, 40);
  GameObject& view = node(w, "LevelView", &levelSelect, {{0, 40}, {1800, 300}});
  auto& window = view.addComponent<engine::ScrollRect>();
  window.horizontal = false;  // the carousel moves the strip; the view only frames it
  window.vertical = false;
  // The strip is 7600 px wide, so its edges lie 3800 px from its middle. Cards are 500 px apart
  // from -3500 on: level index 0 sits there, index 7 at 0 and index 14 at 3500. Index 15 would
  // reach 4190 and stick out of the strip, so more than 15 levels need a new width and offset.
  GameObject& levelBox = node(w, "LevelBox", &view, {{0, 0}, {7600, 300}});
  window.content = Ref<engine::RectTransform>(levelBox.getComponent<engine::RectTransform>());
  auto& list = managerObject.addComponent<::career::Menu_Manage_Zu>();
  m.list = &list;
  list.LevelBox = Ref<engine::RectTransform>(levelBox.getComponent<engine::RectTransform>());
  for (int i = 0; i < core::scene_names::CareerLevelCount; ++i) {
    const std::string n = std::to_string(i + 1);
    // The strip puts level i in the middle at 500 px a level.
    const Layout card{{500.0f * static_cast<float>(i) - 3500.0f, 0}, {380, 240}};
    // Made without calls, because the Tap target is a LevelsInfo that can be added only once the
    // button's object exists. The call follows at the end of the loop.
    engine::Button& b = button(w, "Level" + n, &levelBox, n, card);  // child 0: caption = level number
    GameObject& levelButton = b.gameObject();
    // Moves the number up from the card's centre to leave room for the type line. It now covers -5
    // to 85, while the type line below covers -100 to -40.
    place(levelButton.transform().child(0)->gameObject(), {{0, 40}, {200, 90}});
    levelButton.transform().child(0)->gameObject().getComponent<engine::Text>()->fontSize = 56;
    auto& info = levelButton.addComponent<::career::LevelsInfo>();
    // Counts from zero, unlike the number on the card and in the object names, which is one
    // higher.
    info.level = i;
    info.lvlnum = Obj(levelButton.transform().child(0)->gameObject());
    info.glow = node(w, "Level" + n + "Glow", &levelButton, {{0, 0}, {380, 240}}, false);
    // The lock in the card's corner, clear of its texts.
    GameObject& lock = node(w, "Level" + n + "Lock", &levelButton, {{150, 80}, {60, 60}});
    lock.addComponent<engine::Image>().sprite = engine::Sprite::of(texture("Lock"));
    // The lock lies over the card and must let the pointer through, so that a tap on it still
    // reaches the card's own button.
    lock.getComponent<engine::Image>()->raycastTarget = false;
    info.lockBG = lock;
    GameObject& holder = node(w, "Level" + n + "Info", &levelButton, {{0, -70}, {340, 60}});
    label(w, "Level" + n + "Type", &holder, "Race", {{0, 0}, {340, 60}}, 32);
    GameObject& bg = node(w, "Level" + n + "BG", &levelButton, {{0, 0}, {380, 240}});
    bg.addComponent<kits::widgets::ShineEffect>();
    info.mainBG = bg;
    b.onClick.addCall(Ref<engine::Component>(info), "Tap");
    // The same cards go into the list and into the menu's lvlObj in the same order, so a level's
    // index is good for both.
    list.Levels.emplace_back(levelButton);
    m.menu.lvlObj.levelObj.emplace_back(levelButton);
  }
  // The In and Out nodes have no size and no picture, so only their active state matters. Both
  // pairs on this screen start with In on and Out off.
  m.ui.LeveselectbackIn = node(w, "LeveselectbackIn", &levelSelect, {{0, 0}, {0, 0}});
  m.ui.LeveselectbackOut = node(w, "LeveselectbackOut", &levelSelect, {{0, 0}, {0, 0}}, false);
  auto& carousel =
      node(w, "levelCarousel", &levelSelect, {{0, 0}, {0, 0}}).addComponent<kits::widgets::LevelCarousel>();
  carousel.itemCount = core::scene_names::CareerLevelCount;
  // Read from the saved preferences while the scene is being built, so this is the map stored at
  // that moment. Changing the key later does not move the carousel from here.
  carousel.startingItem = w.prefs().getInt(::career::keys::LastPlayedMap);
  // The lasting sound manager, which is not this scene's copy after a return from a race.
  carousel.onArrow.addListener([&w] {
    // Looked up at each arrow press and not kept, and with no manager in the world the arrow
    // simply makes no sound.
    if (auto* sounds = w.instance<::career::CareerSoundManager>()) sounds->PlayButtonSound(0);
  });
  // The arrows call the carousel, so they come after it has been created.
  button(w, "carouselLeft", &levelSelect, "<", {{-440, -250}, {160, 100}}, {{&carousel, "Left"}});
  button(w, "carouselRight", &levelSelect, ">", {{440, -250}, {160, 100}}, {{&carousel, "Right"}});
  m.ui.carSelectionIn = node(w, "carSelectionIn", &levelSelect, {{0, 0}, {0, 0}});
  m.ui.carSelectionOut = node(w, "carSelectionOut", &levelSelect, {{0, 0}, {0, 0}}, false);
  navButton(w, "levelNextBtn", &levelSelect, "NEXT", {{0, -400}, {320, 100}},
            {{Obj(*m.carSelect), Obj(*m.touchpad)}, {Obj(levelSelect)}});
  navButton(w, "levelBackBtn", &levelSelect, "BACK", {{-780, 440}, {240, 90}},
            {{Obj(*m.home), Obj(*m.touchpad)}, {Obj(levelSelect)}});
}

void buildCarSelect(Menu& m) {
  // Writes straight into texMat as well as using it as a call target, so buildPaintHud must have
  // run: a null pointer here would crash, not just drop a button's call.
  World& w = m.w;
  GameObject& carSelect = *m.carSelect;
  m.menu.nameOfCar = label(w, "nameOfCar", &carSelect, "", {{0, 430}, {800, 70}}, 48);
  m.texMat->numberOfCar = label(w, "numberOfCar", &carSelect, "Car 1 of 4", {{0, 360}, {240, 50}}, 32);
  // The car's figures down the left, each under its caption and over its gauge.
  const char* figures[4] = {"Acceleration", "Top speed", "Handling", "Nitro"};
  for (int i = 0; i < 4; ++i) {
    // Rows are 120 px apart: 250, 130, 10 and -110. In each the caption reaches 60 px above the
    // row's y and the gauge 50 px below it, so a row takes 110 px and 10 px remain before the
    // next.
    const float y = 250.0f - 120.0f * static_cast<float>(i);
    label(w, "carDetailsCaption" + std::to_string(i), &carSelect, figures[i], {{-780, y + 42}, {300, 36}},
          24);
    m.menu.cardata1.carDetails.emplace_back(
        label(w, "carDetails" + std::to_string(i), &carSelect, "", {{-780, y}, {300, 50}}, 30));
    // Starts at 0 with the same upper end of 400 as the gauges on the upgrade and paint screens,
    // so bar lengths can be compared between screens.
    m.menu.cardata1.carSlider.emplace_back(
        slider(w, "carSlider" + std::to_string(i), &carSelect, 400, 0, {{-780, y - 38}, {300, 24}}));
  }
  m.menu.handlingAlternative = label(w, "handlingAlternative", &carSelect, "", {{-780, -200}, {300, 50}}, 28);
  // Both arrows call ChangeCar, and the flag alone gives the direction: true from next, false from
  // back. The objects are also handed to texMat so that it can reach the arrows themselves.
  m.texMat->next =
      Obj(button(w, "next", &carSelect, ">", {{600, 0}, {140, 140}}, {{m.texMat, "ChangeCar", true}})
              .gameObject());
  // Sits at -560 and not at -600, because the figures' column ends at -780 + 150 = -630, exactly
  // where this 140 px wide arrow begins.
  m.texMat->back =
      Obj(button(w, "back", &carSelect, "<", {{-560, 0}, {140, 140}}, {{m.texMat, "ChangeCar", false}})
              .gameObject());
  const auto bottom = [](float x) { return Layout{{x, -420}, {280, 90}}; };
  // The counterpart of GARAGE on the home screen, with the two finalhome flags the other way round
  // and the same two calls after the switch. A change to how the paint screen is entered belongs
  // in both places.
  m.menu.modifyCar = navButton(w, "modifyCar", &carSelect, "PAINT", bottom(-300),
                               {{Obj(*m.modify), Obj(*m.finalHomeLevelSelect)},
                                {Obj(carSelect), Obj(*m.finalhomeBackModify), Obj(*m.touchpad)},
                                m.paintParts()},
                               {{m.texMat, "DecalDefaultTexture"}, {m.decals, "RefreshValue"}})
                         .gameObject();
  m.menu.upgradeCar = navButton(w, "upgradeCar", &carSelect, "UPGRADE", bottom(40), {{Obj(*m.upgrade)}, {}},
                                {{&m.menu, "ShowUpgrade"}})
                          .gameObject();
  // Goes through the painter's StartGame and not straight to a scene, just as START on the paint
  // screen does, so both ways into a race share one path.
  m.menu.playrace =
      button(w, "playrace", &carSelect, "RACE", {{620, -420}, {320, 100}}, {{m.painter, "StartGame"}})
          .gameObject();
  GameObject& parentBuyCar = node(w, "parentBuyCar", &carSelect, {{600, -300}, {500, 90}}, false);
  caption(w, "priceOfCarCaption", &parentBuyCar, "Coins", {{-180, 0}, {130, 50}});
  m.menu.priceOfCar = label(w, "priceOfCar", &parentBuyCar, "0", {{-30, 0}, {170, 60}}, 32);
  // Both panel lists are empty, so the switch changes nothing and the click only puts the buy
  // question.
  navButton(w, "buyCarBtn", &parentBuyCar, "BUY", {{160, 0}, {170, 80}}, {{}, {}},
            {{&m.menu, "PopUpManage", 3}});
  m.menu.parentBuyCar = parentBuyCar;
  m.texMat->carSelectBack =
      Obj(navButton(w, "carSelectBack", &carSelect, "BACK", bottom(-700),
                    {{Obj(*m.levelSelect)}, {Obj(carSelect)}}, {{m.texMat, "CarSelectToBackAd"}})
              .gameObject());
}

void buildUpgrade(Menu& m) {
  // The rows step by 100 px from 220 to -80, and the price line at -180 keeps the same step.
  // ugradeDetails and upgradeSlider are filled in one loop, so an index means the same figure in
  // both.
  World& w = m.w;
  GameObject& upgrade = *m.upgrade;
  // The figures in the order the menu fills them, each with what it is.
  const char* figures[4] = {"Acceleration (s)", "Top speed", "Handling", "Nitro"};
  for (int i = 0; i < 4; ++i) {
    const float y = 220.0f - 100.0f * static_cast<float>(i);
    caption(w, "ugradeDetailsCaption" + std::to_string(i), &upgrade, figures[i], {{-420, y}, {240, 60}});
    m.menu.ugradeDetails.emplace_back(
        label(w, "ugradeDetails" + std::to_string(i), &upgrade, "", {{-130, y}, {320, 80}}, 30));
    m.menu.upgradeSlider.emplace_back(
        slider(w, "upgradeSlider" + std::to_string(i), &upgrade, 400, 0, {{300, y}, {420, 24}}));
  }
  GameObject& coinsPopUp = node(w, "coinsPopUp", &upgrade, {{0, -180}, {600, 70}});
  caption(w, "updatePriceCaption", &coinsPopUp, "Price (coins)", {{-100, 0}, {300, 60}});
  m.menu.updatePrice = label(w, "updatePrice", &coinsPopUp, "0", {{150, 0}, {200, 60}}, 34);
  m.menu.coinsPopUp = coinsPopUp;
  // Takes exactly the same place as the price line above, so only one of the two may show. It
  // starts hidden, with the price visible.
  m.menu.upgradesDone =
      label(w, "upgradesDone", &upgrade, "Fully upgraded", {{0, -180}, {600, 70}}, 34).gameObject();
  m.menu.upgradesDone->setActive(false);
  m.menu.upgradeBt =
      button(w, "upgradeBt", &upgrade, "UPGRADE", {{-180, -300}, {300, 90}}, {{&m.menu, "LetsUpgrade"}})
          .gameObject();
  navButton(w, "closeUpgrade", &upgrade, "CLOSE", {{180, -300}, {300, 90}}, {{}, {Obj(upgrade)}});
}

// The paint screen's menu part: textures, the buy button, figures, modes and the way out.
void buildPaintScreen(Menu& m) {
  // Gives settingToggles its six places and fills the last two, so it must run before
  // buildSettings, which assigns the first four by index.
  World& w = m.w;
  GameObject& modify = *m.modify;
  caption(w, "coinsTextShopCaption", &modify, "Coins", {{-90, 490}, {180, 50}});
  m.menu.coinsText.emplace_back(label(w, "coinsTextShop", &modify, "0", {{90, 490}, {180, 50}}, 32));
  auto& textures = m.uiCamera->addComponent<paint_shop::TextureManager>();
  // The left edge stays clear for the brush box the painter draws there.
  const float column = -520;
  // The widest items in this column are 300 px, so they begin at -520 - 150 = -670 and leave 290
  // px free up to the screen's left edge at -960.
  label(w, "levelTextCaption", &modify, "Newest level", {{column, 482}, {300, 34}}, 24);
  textures.levelText = label(w, "levelText", &modify, "LEVEL-1", {{column, 440}, {300, 50}}, 30);
  for (int t = 0; t < 4; ++t) {
    // Captions and names count from 1, while TextureNumber and the lock and glow lists count from
    // 0: TEXTURE 1 sends 0. The rows lie at 360, 280, 200 and 120, and BUY follows at 40 with the
    // same step.
    const std::string n = std::to_string(t + 1);
    GameObject& texButton = button(w, "tex" + n + "Btn", &modify, "TEXTURE " + n,
                                   {{column, 360.0f - 80.0f * static_cast<float>(t)}, {280, 70}},
                                   {{&textures, "TextureNumber", t}})
                                .gameObject();
    textures.lockObj.emplace_back(node(w, "lock" + n, &texButton, {{0, 0}, {280, 70}}, false));
    textures.glow.emplace_back(node(w, "glow" + n, &texButton, {{0, 0}, {280, 70}}, false));
  }
  GameObject& textBuy =
      button(w, "textBuy", &modify, "BUY", {{column, 40}, {280, 80}}, {{&m.menu, "PopUpManage", 5}})
          .gameObject();
  // Shifts the word BUY to the left half, where it covers -130 to -10, so that the price can take
  // -10 to 130 on the same 280 px button.
  place(textBuy.transform().child(0)->gameObject(), {{-70, 0}, {120, 70}});
  label(w, "texPrice", &textBuy, "0", {{60, 0}, {140, 70}}, 30);  // child 1: the price
  textBuy.setActive(false);
  textures.textBuy = textBuy;
  textures.newLevelUnlockPref = node(w, "newLevelUnlockPref", &modify, {{0, 0}, {0, 0}}, false);
  // The car's figures down the right, each under its caption and over its gauge.
  const char* details[] = {"detailTop", "detailHandling", "detailNitro"};
  const char* captions[] = {"Top speed", "Handling", "Nitro"};
  for (int i = 0; i < 3; ++i) {
    const float y = 370.0f - 105.0f * static_cast<float>(i);
    label(w, std::string(details[i]) + "Caption", &modify, captions[i], {{640, y + 40}, {300, 34}}, 24);
    // This list has no acceleration, so index 0 is the top speed here, while on the car and
    // upgrade screens index 0 is acceleration and top speed is index 1. Do not share indices
    // between them.
    textures.carDetails.emplace_back(label(w, details[i], &modify, "", {{640, y}, {300, 50}}, 30));
    textures.carSliders.emplace_back(
        slider(w, std::string(details[i]) + "Slider", &modify, 400, 0, {{640, y - 38}, {300, 24}}));
  }
  m.menu.playBtDecal =
      button(w, "playBtDecal", &modify, "START", {{720, -440}, {300, 90}}, {{m.painter, "StartGame"}})
          .gameObject();
  m.ui.buyButtonModify = node(w, "buyButtonModify", &modify, {{0, 0}, {0, 0}}, false);
  // The mode sent to SelectMode is the number on the button, counted from 1. The three stand at
  // -200, 40 and 280, 20 px apart.
  for (int k = 1; k <= 3; ++k)
    button(w, "mode" + std::to_string(k) + "Btn", &modify, "MODE " + std::to_string(k),
           {{-200.0f + 240.0f * static_cast<float>(k - 1), -330}, {220, 70}}, {{m.painter, "SelectMode", k}});
  // Leaving the paint screen keeps the car's paint, as leaving for the race does, and ends a
  // texture preview on the car's own texture.
  navButton(w, "modifyBack", &modify, "BACK", {{-120, -440}, {220, 80}},
            {{Obj(*m.home), Obj(*m.touchpad)}, {Obj(modify)}, {}, m.paintParts()},
            {{m.decals, "Last"}, {&m.menu, "SetColor"}, {&textures, "checkForBuyButton"}});
  // All six places are made here, though only 4 and 5 are filled now. Places 0 to 3 stay empty
  // until buildSettings runs, and without this resize its assignments would write past the end of
  // the list.
  m.menu.settingToggles.resize(6);
  m.menu.settingToggles[4] = Ref<engine::Toggle>(toggle(w, "paintToggle", &modify, "Paint", {-330, -150}));
  m.menu.settingToggles[5] =
      Ref<engine::Toggle>(toggle(w, "decalToggle", &modify, "Stickers", {-330, -230}, false));
}

// The paint HUD ("main"), a canvas inside the paint screen, off until the screen opens: the
// colour picker, the brush's sliders and switches, the stickers and the clear and bake buttons.
void buildPaintHud(Menu& m) {
  // Runs after buildPaintRig and buildScreens, as it needs the camera, the cars and the paint
  // screen, and before the screens' own contents, as it creates the components their buttons call.
  World& w = m.w;
  GameObject& mainCanvasObject = node(w, "main", m.modify);
  auto& mainCanvas = mainCanvasObject.addComponent<engine::Canvas>();
  // Puts this inner canvas above the menu canvas that holds it, whose order is left at its
  // default, so the painting controls draw over the rest of the paint screen.
  mainCanvas.sortingOrder = 1;
  m.mainCanvas = &mainCanvas;
  auto& picker = node(w, "colourPicker", &mainCanvasObject, {{700, -60}, {380, 320}})
                     .addComponent<kits::widgets::ColourPicker>();
  caption(w, "opacityCaption", &mainCanvasObject, "Opacity", {{-760, -300}, {200, 44}});
  auto& opacity = slider(w, "opacity", &mainCanvasObject, 1, 1, {{-520, -300}, {260, 30}});
  caption(w, "brushSizeCaption", &mainCanvasObject, "Brush size", {{-760, -370}, {200, 44}});
  auto& brushSize = slider(w, "brushSize", &mainCanvasObject, 10, 1, {{-520, -370}, {260, 30}});
  // The three toggles are 240 px apart, which is just the room one takes with its caption: from 35
  // px left of its centre to 125 + 80 = 205 px right of it. A longer caption would run into the
  // next box.
  auto& everyFrameTog = toggle(w, "everyFrameTog", &mainCanvasObject, "Spray", {-900, -450}, true);
  auto& eraseTog = toggle(w, "eraseTog", &mainCanvasObject, "Erase", {-660, -450}, false);
  auto& randomTog = toggle(w, "randomTog", &mainCanvasObject, "Random", {-420, -450}, false);
  auto& frame = image(w, "frame", &mainCanvasObject, "Frame", {{470, -320}, {120, 120}});
  frame.raycastTarget = false;
  label(w, "stickersCaption", &mainCanvasObject, "Stickers", {{-250, 440}, {240, 50}}, 30);
  GameObject& scrollview = node(w, "scrollview", &mainCanvasObject, {{-250, 190}, {240, 440}});
  auto& scroll = scrollview.addComponent<engine::ScrollRect>();
  scroll.horizontal = false;
  GameObject& scrollContent = node(w, "scrollContent", &scrollview, {{0, 0}, {240, 440}});
  // The layout sits on the camera object and not on the list it arranges, so it has to be told
  // which list that is.
  auto& stack = m.uiCamera->addComponent<StackLayout>();
  stack.list = Obj(scrollContent);
  stack.itemSize = {220, 60};
  stack.spacing = 72;
  stack.top = 180;
  scroll.content = Ref<engine::RectTransform>(scrollContent.getComponent<engine::RectTransform>());

  auto& painter = m.uiCamera->addComponent<paint_shop::BrushPaint>();
  m.painter = &painter;
  painter.opacity = opacity;
  painter.brushSize = brushSize;
  painter.everyFrameTog = everyFrameTog;
  painter.eraseTog = eraseTog;
  painter.randomTog = randomTog;
  for (int i = 0; i < kStickers; ++i) painter.brushList.push_back(texture("Sticker" + std::to_string(i + 1)));
  painter.Brush = Obj(m.uiCamera->transform().child(0)->gameObject());
  auto& paintSound = w.createObject("paintSound", m.uiCamera).addComponent<engine::AudioSource>();
  paintSound.clip = {"SprayPaint", 0.4f};
  painter.paintSound = paintSound;
  painter.skin = "PaintSkin";
  painter.frame = frame;
  painter.colourPicker = picker;
  // The painter stays off until a button that opens the paint screen enables it through
  // paintParts, so strokes are not taken while another screen shows. Its canvas is switched off
  // the same way at the end of this function.
  painter.setEnabled(false);

  auto& texMat = m.uiCamera->addComponent<paint_shop::TexMatManager>();
  m.texMat = &texMat;
  // Copies the lists as they stand now, so buildPaintRig must have added all the cars by this
  // point. Cars added to the Menu struct later would not reach texMat.
  texMat.offroadCars = m.displayCars;
  texMat.TextureMainObj = m.bodies;
  // The textures live in four separate members, so an array of pointers lets one loop fill them.
  // With c = 1 and t = 2 it adds Car2Texture3 to car2 at index 2.
  std::vector<engine::Texture>* sets[4] = {&texMat.car1, &texMat.car2, &texMat.car3, &texMat.car4};
  for (int c = 0; c < 4; ++c)
    for (int t = 0; t < 4; ++t)
      sets[c]->push_back(texture("Car" + std::to_string(c + 1) + "Texture" + std::to_string(t + 1)));

  auto& decals = m.uiCamera->addComponent<paint_shop::DecalManage>();
  m.decals = &decals;
  for (int i = 0; i < kStickers; ++i)
    decals.decals.push_back(engine::Sprite::of(texture("Sticker" + std::to_string(i + 1))));
  decals.scrollview = scroll;
  decals.scrollContent = scrollContent;
  // Holds only the template's name, so registerDecalItem must have added a template under it
  // before the list makes its rows.
  decals.scrollItemPrefab = engine::Template{std::string(kDecalItem)};
  m.uiCamera->addComponent<paint_shop::GetAssetBundle>().frame = frame;

  button(w, "clearBtn", &mainCanvasObject, "CLEAR", {{160, -440}, {220, 80}}, {{&painter, "Clear"}});
  button(w, "bakeBtn", &mainCanvasObject, "BAKE", {{400, -440}, {220, 80}}, {{&painter, "Bake"}});
  // Only the canvas component is off: the object stays active, and the paint buttons turn the
  // component on through paintParts.
  mainCanvas.setEnabled(false);
}

// Settings: the sound, music, tilt and touch toggles, the volume sliders and the control choice.
void buildSettings(Menu& m) {
  World& w = m.w;
  GameObject& setting = *m.setting;
  ::career::Menu_Manage_Zu& list = *m.list;
  // The index is the meaning here: 0 sound, 1 music, 2 tilt, 3 touch, then 4 paint and 5 stickers
  // from buildPaintScreen. Touch starts off while tilt starts on.
  m.menu.settingToggles[0] = Ref<engine::Toggle>(toggle(w, "soundToggle", &setting, "Sound", {-380, 200}));
  m.menu.settingToggles[1] = Ref<engine::Toggle>(toggle(w, "musicToggle", &setting, "Music", {120, 200}));
  m.menu.settingToggles[2] = Ref<engine::Toggle>(toggle(w, "tiltToggle", &setting, "Tilt", {-380, 100}));
  m.menu.settingToggles[3] =
      Ref<engine::Toggle>(toggle(w, "touchToggle", &setting, "Touch", {120, 100}, false));
  // Stored in pairs, the on picture before the off one, so switch k has its pictures at 2k and 2k
  // + 1: music, with k = 1, uses 2 and 3. Touch has no pair, so k ends at 2.
  for (const char* sprite : {"SoundOn", "SoundOff", "MusicOn", "MusicOff", "TiltOn", "TiltOff"})
    m.menu.toggle_on_off.push_back(engine::Sprite::of(texture(sprite)));
  caption(w, "soundSliderCaption", &setting, "Sound volume", {{-230, -10}, {300, 50}});
  auto& soundSlider = slider(w, "soundSlider", &setting, 1, 1, {{170, -10}, {420, 30}});
  // Connected after slider() has set the starting value, so building the scene does not call
  // SoundChange.
  soundSlider.onValueChanged.addDynamicCall(Ref<engine::Component>(list), "SoundChange");
  caption(w, "musicSliderCaption", &setting, "Music volume", {{-230, -90}, {300, 50}});
  auto& musicSlider = slider(w, "musicSlider", &setting, 1, 1, {{170, -90}, {420, 30}});
  musicSlider.onValueChanged.addDynamicCall(Ref<engine::Component>(list), "MusicChange");
  list.sound = soundSlider;
  list.music = musicSlider;
  caption(w, "controlsCaption", &setting, "Controls", {{-400, -190}, {180, 50}});
  list.Tilt = image(w, "TiltImage", &setting, "Tilt", {{-250, -190}, {60, 60}});
  list.Touch = image(w, "TouchImage", &setting, "Touch", {{130, -190}, {60, 60}});
  list.Tilt->raycastTarget = false;
  list.Touch->raycastTarget = false;
  // The word is wrapped in std::string because C++ overload rules prefer turning a bare literal
  // into a bool over a string, and an Arg is built from bools elsewhere in this file.
  button(w, "tiltBtn", &setting, "TILT", {{-80, -190}, {220, 70}},
         {{&list, "SettingControls", std::string("Tilt")}});
  button(w, "touchBtn", &setting, "TOUCH", {{300, -190}, {220, 70}},
         {{&list, "SettingControls", std::string("Touch")}});
  navButton(w, "closeSetting", &setting, "CLOSE", {{0, -310}, {260, 80}}, {{}, {Obj(setting)}});
}

// The pop-ups: the menu's yes-or-no question, not enough coins, the name, rating and the daily
// reward.
void buildPopUps(Menu& m) {
  World& w = m.w;
  ::career::CarGameManager& menu = m.menu;
  // The order counts: entry 0 is the title and entry 1 the text beneath it. Both start empty.
  menu.moreGames.emplace_back(label(w, "popupTitle", m.popup, "", {{0, 170}, {900, 70}}, 40));
  menu.moreGames.emplace_back(label(w, "popupText", m.popup, "", {{0, 40}, {900, 140}}, 30));
  // YES has no panel switch, so it leaves closing the pop-up to SuccessResponse. NO does the
  // opposite: it hides the pop-up and calls nothing.
  button(w, "confirmBtn", m.popup, "YES", {{-170, -170}, {260, 90}}, {{&menu, "SuccessResponse"}});
  navButton(w, "cancelBtn", m.popup, "NO", {{170, -170}, {260, 90}}, {{}, {Obj(*m.popup)}});
  navButton(w, "closeNoEnough", m.noEnough, "OK", {{0, -110}, {260, 90}},
            {{Obj(*m.touchpad)}, {Obj(*m.noEnough)}});

  // Name entry: the field shows where to type.
  GameObject& nameField = node(w, "userName", m.username, {{0, 60}, {760, 100}});
  nameField.addComponent<engine::Image>().sprite = engine::Sprite::of(texture("Input Field"));
  auto& input = nameField.addComponent<engine::InputField>();
  // The typed text and the placeholder share one rectangle, so they would overlap if both showed
  // at once.
  input.textComponent = label(w, "userNameText", &nameField, "", {{0, 0}, {740, 90}}, 36);
  input.placeholder = label(w, "userNamePlaceholder", &nameField, "Enter your name", {{0, 0}, {740, 90}}, 36);
  menu.userName = input;
  caption(w, "placrHolderCaption", m.username, "Current name", {{-230, -40}, {300, 50}});
  menu.placrHolder = label(w, "placrHolder", m.username, "", {{130, -40}, {400, 50}}, 28);
  engine::Text& notice = label(w, "nameNotice", m.username, "", {{0, -100}, {760, 40}}, 26);
  notice.color = engine::Color::fromBytes(255, 120, 110);
  menu.nameNotice = notice;
  // A plain button, so the pop-up is not closed by the click itself and UserNameFinal is left to
  // deal with the typed name. SKIP next to it closes the pop-up through its switch and then sets
  // the default name.
  button(w, "nameOk", m.username, "OK", {{-170, -180}, {260, 90}}, {{&menu, "UserNameFinal"}});
  navButton(w, "nameDefault", m.username, "SKIP", {{170, -180}, {260, 90}},
            {{Obj(*m.touchpad)}, {Obj(*m.username)}}, {{&menu, "DefaultNameSet"}});

  // Relies on buildLastingServices having made the object, because the result of the search is
  // used without a check.
  auto* rateShare = w.find("RateUS_Share")->getComponent<services::RateUS_Share>();
  navButton(w, "rateNowBtn", m.rateUs, "RATE", {{-170, -100}, {260, 90}}, {{}, {Obj(*m.rateUs)}},
            {{m.list, "Rating"}, {rateShare, "User_RateUS_Click"}});
  navButton(w, "rateLaterBtn", m.rateUs, "LATER", {{170, -100}, {260, 90}}, {{}, {Obj(*m.rateUs)}});
  m.list->rateUsPanel = *m.rateUs;
  m.list->HomePanel = *m.home;

  auto& rewards = m.daily->addComponent<kits::widgets::DailyRewards>();
  // Days on the world's calendar clock, which tests and scripts move to play the days through.
  rewards.now = [world = &w] {
    // Gives whole seconds since the clock's epoch, with the fraction dropped. The clock is fetched
    // from the world on each call, so a moved clock is seen at once, and the world must outlive
    // this function object.
    return std::chrono::duration_cast<std::chrono::seconds>(
               world->global<engine::WallClock>().now().time_since_epoch())
        .count();
  };
  rewards.onClaim.addDynamicCall(Ref<engine::Component>(menu), "DailyRewardCoins");
  auto& status = m.daily->addComponent<DailyRewardStatus>();
  status.rewards = rewards;
  status.status = label(w, "dailyStatus", m.daily, "", {{0, 40}, {900, 180}}, 36);
  // Claiming leaves the pop-up open, where the status text can still be read. Only CLOSE hides it.
  button(w, "claimBtn", m.daily, "CLAIM", {{-170, -170}, {260, 90}}, {{&rewards, "Claim"}});
  navButton(w, "closeDaily", m.daily, "CLOSE", {{170, -170}, {260, 90}}, {{}, {Obj(*m.daily)}});
}

void buildCareerMenu(World& w) {
  core::layers::applyCollisionMatrix(w);
  applyCareerMenuLook(w);
  buildLastingServices(w);
  auto& kitMenu = w.createObject("MenuController").addComponent<kits::racing::MenuController>();
  GameObject& managerObject = w.createObject("CarGameManager");
  // The manager and the animation component share one object, to which buildLevelList also adds
  // the level list. Braces evaluate left to right, so the manager is added first.
  Menu m{w, managerObject.addComponent<::career::CarGameManager>(),
         managerObject.addComponent<::career::UiAnimation>()};
  m.menu.menuController = kitMenu;

  buildPaintRig(m);
  buildScreens(m);
  // The paint HUD first: the painter, textures and stickers it sets up are what the screens'
  // buttons call.
  buildPaintHud(m);
  buildHome(m);
  buildLevelList(m, managerObject);
  buildCarSelect(m);
  buildUpgrade(m);
  buildPaintScreen(m);
  buildSettings(m);
  buildPopUps(m);

  // --- references of the menu controller and the panels -------------------------------------------
  m.menu.popup = *m.popup;
  // These references are set at the end, once all the panels exist. They point to the same objects
  // the buttons' switches use, so the menu and the buttons act on one set of panels.
  m.menu.upgradePopup = *m.upgrade;
  m.menu.noEnoughCoins = *m.noEnough;
  m.menu.touchpad = *m.touchpad;
  m.menu.usernameObj = *m.username;

  m.ui.Home = *m.home;
  m.ui.LevelSelect = *m.levelSelect;
  m.ui.CarSelect = *m.carSelect;
  m.ui.MofifyCar = *m.modify;
  m.ui.upgrade = *m.upgrade;
  m.ui.popup = *m.popup;
  m.ui.setting = *m.setting;
  m.ui.UICamera = *m.uiCamera;
  // Takes the paint canvas's object, not the canvas component that paintParts turns on and off.
  m.ui.main = m.mainCanvas->gameObject();
  m.ui.touchPad = *m.touchpad;
  m.ui.finalhomeBackModify = *m.finalhomeBackModify;
  m.ui.finalHomeLevelSelect = *m.finalHomeLevelSelect;
}

}  // namespace

// Only stores the builders, so no object of either scene is made here. The sticker template is
// added along with them because the menu's sticker list refers to it by name.
void registerCareerMenuScenes(World& world) {
  registerDecalItem(world);
  world.sceneRegistry().add(std::string(core::scene_names::CareerMenu), buildCareerMenu);
  world.sceneRegistry().add(std::string(core::scene_names::CareerLoading), buildLoadingCar);
}

}  // namespace scenes::career
