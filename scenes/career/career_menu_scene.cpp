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
#include "scenes/career/loading_car_scene.hpp"
#include "scenes/career/panel_switch.hpp"
#include "services/rate_us_share.hpp"

namespace scenes::career {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;
using Obj = Ref<GameObject>;

constexpr std::string_view kDecalItem = "CareerDecalItem";
constexpr int kStickers = 6;

// The display cars' tints as set up in the scene (the first run takes car 0's).
const engine::Color kCarTints[4] = {engine::Color::white, engine::Color::fromBytes(230, 60, 40),
                                    engine::Color::fromBytes(40, 120, 220),
                                    engine::Color::fromBytes(240, 200, 40)};

engine::Texture texture(const std::string& name) { return engine::Texture{name, 512, 512}; }

GameObject& node(World& w, std::string name, GameObject* parent, bool active = true) {
  GameObject& o = w.createObject(std::move(name), parent);
  o.setLayer(core::layers::UI);
  o.addComponent<engine::RectTransform>();
  if (!active) o.setActive(false);
  return o;
}

engine::Text& label(World& w, std::string name, GameObject* parent, std::string text = {}) {
  auto& t = node(w, std::move(name), parent).addComponent<engine::Text>();
  t.text = std::move(text);
  t.raycastTarget = false;
  return t;
}

engine::Image& image(World& w, std::string name, GameObject* parent, const std::string& sprite) {
  auto& i = node(w, std::move(name), parent).addComponent<engine::Image>();
  i.sprite = engine::Sprite::of(texture(sprite));
  return i;
}

// A button with its caption as child 0; `calls` run in order on a click.
struct Call {
  engine::Component* target;
  std::string operation;
  engine::Arg arg = {};
};
engine::Button& button(World& w, std::string name, GameObject* parent, std::string caption,
                       const std::vector<Call>& calls = {}) {
  GameObject& o = node(w, name, parent);
  auto& face = o.addComponent<engine::Image>();
  face.sprite = engine::Sprite::of(texture("Button"));
  auto& b = o.addComponent<engine::Button>();
  b.targetGraphic = Ref<engine::Graphic>(face);
  for (const Call& c : calls)
    if (c.target) b.onClick.addCall(Ref<engine::Component>(c.target), c.operation, c.arg);
  label(w, name + "Caption", &o, std::move(caption));
  return b;
}

// A navigation button: shows and hides panels, then runs the given calls.
engine::Button& navButton(World& w, std::string name, GameObject* parent, std::string caption,
                          std::vector<Obj> show, std::vector<Obj> hide, std::vector<Call> calls = {},
                          std::vector<Ref<engine::Component>> enable = {},
                          std::vector<Ref<engine::Component>> disable = {}) {
  engine::Button& b = button(w, name, parent, std::move(caption));
  auto& sw = b.gameObject().addComponent<PanelSwitch>();
  sw.show = std::move(show);
  sw.hide = std::move(hide);
  sw.enable = std::move(enable);
  sw.disable = std::move(disable);
  b.onClick.addCall(Ref<engine::Component>(sw), "Apply");
  for (const Call& c : calls)
    if (c.target) b.onClick.addCall(Ref<engine::Component>(c.target), c.operation, c.arg);
  return b;
}

engine::Toggle& toggle(World& w, std::string name, GameObject* parent, bool on = true) {
  GameObject& o = node(w, name, parent);
  o.addComponent<engine::Image>().sprite = engine::Sprite::of(texture("Toggle"));
  auto& t = o.addComponent<engine::Toggle>();
  auto& check = image(w, name + "Check", &o, "Check");
  t.graphic = Ref<engine::Graphic>(check);
  t.setIsOnWithoutNotify(on);
  return t;
}

engine::Slider& slider(World& w, std::string name, GameObject* parent, float max, float value) {
  auto& s = node(w, std::move(name), parent).addComponent<engine::Slider>();
  s.setMaxValue(max);
  s.setValueWithoutNotify(value);
  return s;
}

void registerDecalItem(World& world) {
  world.addTemplate(std::string(kDecalItem), [](World& w) -> GameObject& {
    GameObject& item = node(w, "DecalItem", nullptr);
    item.addComponent<engine::Image>();
    auto& data = item.addComponent<paint_shop::DecalData>();
    auto& b = item.addComponent<engine::Button>();
    b.onClick.addCall(Ref<engine::Component>(data), "DecalNumSend");
    return item;
  });
}

void buildCareerMenu(World& w) {
  core::layers::applyCollisionMatrix(w);

  // --- lasting objects and services --------------------------------------------------------------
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

  w.createObject("RateUS_Share").addComponent<services::RateUS_Share>();
  auto& kitMenu = w.createObject("MenuController").addComponent<kits::racing::MenuController>();

  // --- paint camera, brush and display cars ------------------------------------------------------
  GameObject& uiCamera = w.createObject("UICamera");
  uiCamera.setTag(core::tags::MainCamera);
  uiCamera.transform().setPosition({0, 1.5f, -6});
  uiCamera.addComponent<engine::Camera>();
  GameObject& brush = w.createObject("Brush", &uiCamera);
  brush.addComponent<engine::Projector>().material = engine::makeMaterial("Brush");

  GameObject& carsRoot = w.createObject("Cars");
  std::vector<Obj> displayCars, bodies;
  for (int i = 0; i < 4; ++i) {
    GameObject& car = w.createObject("Car" + std::to_string(i + 1), &carsRoot);
    car.addComponent<kits::widgets::Tween>().id = std::string(paint_shop::TexMatManager::kTweenId);
    car.addComponent<paint_shop::CarRotate>();
    GameObject& body = w.createObject("Car" + std::to_string(i + 1) + "Body", &car);
    body.addComponent<engine::MeshRenderer>().setSharedMaterial(
        engine::makeMaterial("CarBody" + std::to_string(i + 1), kCarTints[i]));
    body.addComponent<engine::BoxCollider>();
    if (i != 0) car.setActive(false);
    displayCars.emplace_back(car);
    bodies.emplace_back(body);
  }

  // --- the menu controller's object --------------------------------------------------------------
  GameObject& managerObject = w.createObject("CarGameManager");
  auto& menu = managerObject.addComponent<::career::CarGameManager>();
  auto& ui = managerObject.addComponent<::career::UiAnimation>();
  menu.menuController = kitMenu;

  // --- the paint HUD canvas ("main"), off until the paint screen opens -------------------------
  GameObject& mainCanvasObject = node(w, "main", nullptr);
  auto& mainCanvas = mainCanvasObject.addComponent<engine::Canvas>();
  mainCanvas.sortingOrder = 1;
  auto& picker = node(w, "colourPicker", &mainCanvasObject).addComponent<kits::widgets::ColourPicker>();
  auto& opacity = slider(w, "opacity", &mainCanvasObject, 1, 1);
  auto& brushSize = slider(w, "brushSize", &mainCanvasObject, 10, 1);
  auto& everyFrameTog = toggle(w, "everyFrameTog", &mainCanvasObject, true);
  auto& eraseTog = toggle(w, "eraseTog", &mainCanvasObject, false);
  auto& randomTog = toggle(w, "randomTog", &mainCanvasObject, false);
  auto& frame = image(w, "frame", &mainCanvasObject, "Frame");
  GameObject& scrollview = node(w, "scrollview", &mainCanvasObject);
  auto& scroll = scrollview.addComponent<engine::ScrollRect>();
  scroll.horizontal = false;
  GameObject& scrollContent = node(w, "scrollContent", &scrollview);

  auto& painter = uiCamera.addComponent<paint_shop::BrushPaint>();
  painter.opacity = opacity;
  painter.brushSize = brushSize;
  painter.everyFrameTog = everyFrameTog;
  painter.eraseTog = eraseTog;
  painter.randomTog = randomTog;
  for (int i = 0; i < kStickers; ++i) painter.brushList.push_back(texture("Sticker" + std::to_string(i + 1)));
  painter.Brush = brush;
  auto& paintSound = w.createObject("paintSound", &uiCamera).addComponent<engine::AudioSource>();
  paintSound.clip = {"SprayPaint", 0.4f};
  painter.paintSound = paintSound;
  painter.skin = "PaintSkin";
  painter.frame = frame;
  painter.colourPicker = picker;
  painter.setEnabled(false);

  auto& texMat = uiCamera.addComponent<paint_shop::TexMatManager>();
  texMat.offroadCars = displayCars;
  texMat.TextureMainObj = bodies;
  std::vector<engine::Texture>* sets[4] = {&texMat.car1, &texMat.car2, &texMat.car3, &texMat.car4};
  for (int c = 0; c < 4; ++c)
    for (int t = 0; t < 4; ++t)
      sets[c]->push_back(texture("Car" + std::to_string(c + 1) + "Texture" + std::to_string(t + 1)));

  auto& decals = uiCamera.addComponent<paint_shop::DecalManage>();
  for (int i = 0; i < kStickers; ++i)
    decals.decals.push_back(engine::Sprite::of(texture("Sticker" + std::to_string(i + 1))));
  decals.scrollview = scroll;
  decals.scrollContent = scrollContent;
  decals.scrollItemPrefab = engine::Template{std::string(kDecalItem)};
  uiCamera.addComponent<paint_shop::GetAssetBundle>().frame = frame;

  button(w, "clearBtn", &mainCanvasObject, "CLEAR", {{&painter, "Clear"}});
  button(w, "bakeBtn", &mainCanvasObject, "BAKE", {{&painter, "Bake"}});
  mainCanvas.setEnabled(false);

  // --- the menu canvas -----------------------------------------------------------------------------
  GameObject& canvasObject = node(w, "Menu", nullptr);
  canvasObject.addComponent<engine::Canvas>();

  GameObject& home = node(w, "Home", &canvasObject);
  GameObject& levelSelect = node(w, "LevelSelect", &canvasObject, false);
  GameObject& carSelect = node(w, "CarSelect", &canvasObject, false);
  GameObject& modify = node(w, "MofifyCar", &canvasObject, false);
  GameObject& upgrade = node(w, "upgrade", &canvasObject, false);
  GameObject& popup = node(w, "popup", &canvasObject, false);
  GameObject& setting = node(w, "setting", &canvasObject, false);
  GameObject& noEnough = node(w, "noEnoughCoins", &canvasObject, false);
  GameObject& username = node(w, "usernameObj", &canvasObject, false);
  GameObject& touchpad = node(w, "touchpad", &canvasObject);
  GameObject& rateUs = node(w, "rateUsPanel", &canvasObject, false);
  // Where the paint screen was opened from (the back key returns there).
  GameObject& finalhomeBackModify = node(w, "finalhomeBackModify", &canvasObject, false);
  GameObject& finalHomeLevelSelect = node(w, "finalHomeLevelSelect", &canvasObject, false);
  GameObject& daily = node(w, "dailyRewards", &canvasObject, false);
  auto& particle = w.createObject("purchaseParticle").addComponent<engine::ParticleSystem>();
  particle.playOnAwake = false;
  particle.loop = false;

  // Coins and stars, shown on every panel.
  menu.coinsText.emplace_back(label(w, "coinsText", &touchpad, "0"));
  menu.coinsText.emplace_back(label(w, "coinsTextShop", &modify, "0"));
  menu.totalstar = label(w, "totalstar", &touchpad, "0");
  menu.handlingAlternative = label(w, "handlingAlternative", &carSelect);

  // Home.
  navButton(w, "playBtn", &home, "PLAY", {Obj(levelSelect)}, {Obj(home)});
  navButton(w, "settingBtn", &home, "SETTINGS", {Obj(setting)}, {});
  navButton(w, "garageBtn", &home, "GARAGE", {Obj(modify), Obj(finalhomeBackModify)},
            {Obj(home), Obj(finalHomeLevelSelect)},
            {{&texMat, "DecalDefaultTexture"}, {&decals, "RefreshValue"}},
            {Ref<engine::Component>(mainCanvas), Ref<engine::Component>(painter)});
  button(w, "moreGamesBtn", &home, "MORE GAMES", {{&menu, "PopUpManage", 1}});
  button(w, "rateBtn", &home, "RATE", {{&menu, "PopUpManage", 4}});
  button(w, "quitBtn", &home, "QUIT", {{&menu, "PopUpManage", 2}});
  navButton(w, "nameBtn", &home, "NAME", {Obj(username)}, {}, {{&menu, "UserNameDefaultShow"}});
  navButton(w, "dailyRewardBtn", &home, "DAILY", {Obj(daily)}, {});

  // Level list.
  GameObject& levelBox = node(w, "LevelBox", &levelSelect);
  auto& list = managerObject.addComponent<::career::Menu_Manage_Zu>();
  list.LevelBox = Ref<engine::RectTransform>(levelBox.getComponent<engine::RectTransform>());
  for (int i = 0; i < core::scene_names::CareerLevelCount; ++i) {
    const std::string n = std::to_string(i + 1);
    engine::Button& b = button(w, "Level" + n, &levelBox, n);  // child 0: caption = level number
    GameObject& levelButton = b.gameObject();
    auto& info = levelButton.addComponent<::career::LevelsInfo>();
    info.level = i;
    info.lvlnum = Obj(levelButton.transform().child(0)->gameObject());
    info.glow = node(w, "Level" + n + "Glow", &levelButton, false);
    info.lockBG = node(w, "Level" + n + "Lock", &levelButton);
    GameObject& holder = node(w, "Level" + n + "Info", &levelButton);
    label(w, "Level" + n + "Type", &holder, "Race");
    GameObject& bg = node(w, "Level" + n + "BG", &levelButton);
    bg.addComponent<kits::widgets::ShineEffect>();
    info.mainBG = bg;
    b.onClick.addCall(Ref<engine::Component>(info), "Tap");
    list.Levels.emplace_back(levelButton);
    menu.lvlObj.levelObj.emplace_back(levelButton);
  }
  menu.levelNumber = label(w, "levelNumber", &levelSelect, "LEVEL-1");
  GameObject& levelBackIn = node(w, "LeveselectbackIn", &levelSelect);
  GameObject& levelBackOut = node(w, "LeveselectbackOut", &levelSelect, false);
  auto& carousel = node(w, "levelCarousel", &levelSelect).addComponent<kits::widgets::LevelCarousel>();
  carousel.itemCount = core::scene_names::CareerLevelCount;
  carousel.startingItem = w.prefs().getInt(::career::keys::LastPlayedMap);
  // The lasting sound manager, which is not this scene's copy after a return from a race.
  carousel.onArrow.addListener([&w] {
    if (auto* sounds = w.instance<::career::CareerSoundManager>()) sounds->PlayButtonSound(0);
  });
  button(w, "carouselLeft", &levelSelect, "<", {{&carousel, "Left"}});
  button(w, "carouselRight", &levelSelect, ">", {{&carousel, "Right"}});
  GameObject& carSelectionIn = node(w, "carSelectionIn", &levelSelect);
  GameObject& carSelectionOut = node(w, "carSelectionOut", &levelSelect, false);
  navButton(w, "levelNextBtn", &levelSelect, "NEXT", {Obj(carSelect), Obj(touchpad)}, {Obj(levelSelect)});

  // Car selection.
  for (int i = 0; i < 4; ++i) {
    menu.cardata1.carDetails.emplace_back(label(w, "carDetails" + std::to_string(i), &carSelect));
    menu.cardata1.carSlider.emplace_back(slider(w, "carSlider" + std::to_string(i), &carSelect, 400, 0));
  }
  menu.nameOfCar = label(w, "nameOfCar", &carSelect);
  texMat.numberOfCar = label(w, "numberOfCar", &carSelect, "<size=12>1</size>");
  texMat.next = Obj(button(w, "next", &carSelect, ">", {{&texMat, "ChangeCar", true}}).gameObject());
  texMat.back = Obj(button(w, "back", &carSelect, "<", {{&texMat, "ChangeCar", false}}).gameObject());
  GameObject& modifyCarBtn =
      navButton(w, "modifyCar", &carSelect, "PAINT", {Obj(modify), Obj(finalHomeLevelSelect)},
                {Obj(carSelect), Obj(finalhomeBackModify)},
                {{&texMat, "DecalDefaultTexture"}, {&decals, "RefreshValue"}},
                {Ref<engine::Component>(mainCanvas), Ref<engine::Component>(painter)})
          .gameObject();
  GameObject& upgradeCarBtn =
      navButton(w, "upgradeCar", &carSelect, "UPGRADE", {Obj(upgrade)}, {}, {{&menu, "ShowUpgrade"}})
          .gameObject();
  GameObject& playRace = button(w, "playrace", &carSelect, "RACE", {{&painter, "StartGame"}}).gameObject();
  GameObject& parentBuyCar = node(w, "parentBuyCar", &carSelect, false);
  menu.priceOfCar = label(w, "priceOfCar", &parentBuyCar, "0");
  navButton(w, "buyCarBtn", &parentBuyCar, "BUY", {}, {}, {{&menu, "PopUpManage", 3}});
  texMat.carSelectBack = Obj(navButton(w, "carSelectBack", &carSelect, "BACK", {Obj(levelSelect)},
                                       {Obj(carSelect)}, {{&texMat, "CarSelectToBackAd"}})
                                 .gameObject());

  // Upgrades.
  for (int i = 0; i < 4; ++i) {
    menu.ugradeDetails.emplace_back(label(w, "ugradeDetails" + std::to_string(i), &upgrade));
    menu.upgradeSlider.emplace_back(slider(w, "upgradeSlider" + std::to_string(i), &upgrade, 400, 0));
  }
  GameObject& coinsPopUp = node(w, "coinsPopUp", &upgrade);
  menu.updatePrice = label(w, "updatePrice", &coinsPopUp, "0");
  GameObject& upgradeBt = button(w, "upgradeBt", &upgrade, "UPGRADE", {{&menu, "LetsUpgrade"}}).gameObject();
  navButton(w, "closeUpgrade", &upgrade, "X", {}, {Obj(upgrade)});

  // Paint screen: textures, buy button, figures, modes.
  auto& textures = uiCamera.addComponent<paint_shop::TextureManager>();
  for (int t = 0; t < 4; ++t) {
    const std::string n = std::to_string(t + 1);
    GameObject& texButton =
        button(w, "tex" + n + "Btn", &modify, "TEXTURE " + n, {{&textures, "TextureNumber", t}}).gameObject();
    textures.lockObj.emplace_back(node(w, "lock" + n, &texButton, false));
    textures.glow.emplace_back(node(w, "glow" + n, &texButton, false));
  }
  GameObject& textBuy = button(w, "textBuy", &modify, "BUY", {{&menu, "PopUpManage", 5}}).gameObject();
  label(w, "texPrice", &textBuy, "0");  // child 1: the price
  textBuy.setActive(false);
  textures.textBuy = textBuy;
  textures.levelText = label(w, "levelText", &modify, "LEVEL-0");
  textures.newLevelUnlockPref = node(w, "newLevelUnlockPref", &modify, false);
  for (const char* name : {"detailTop", "detailHandling", "detailNitro"}) {
    textures.carDetails.emplace_back(label(w, name, &modify));
    textures.carSliders.emplace_back(slider(w, std::string(name) + "Slider", &modify, 400, 0));
  }
  GameObject& playBtDecal =
      button(w, "playBtDecal", &modify, "START", {{&painter, "StartGame"}}).gameObject();
  GameObject& buyButtonModify = node(w, "buyButtonModify", &modify, false);
  for (int m = 1; m <= 3; ++m)
    button(w, "mode" + std::to_string(m) + "Btn", &modify, "MODE " + std::to_string(m),
           {{&painter, "SelectMode", m}});
  // Leaving the paint screen keeps the car's paint, as leaving for the race does.
  navButton(w, "modifyBack", &modify, "BACK", {Obj(home)}, {Obj(modify)},
            {{&decals, "Last"}, {&menu, "SetColor"}}, {},
            {Ref<engine::Component>(mainCanvas), Ref<engine::Component>(painter)});

  // Settings: the six toggles, the volume sliders and the control choice.
  auto& soundToggle = toggle(w, "soundToggle", &setting);
  auto& musicToggle = toggle(w, "musicToggle", &setting);
  auto& tiltToggle = toggle(w, "tiltToggle", &setting);
  auto& touchToggle = toggle(w, "touchToggle", &setting, false);
  auto& paintToggle = toggle(w, "paintToggle", &modify);
  auto& decalToggle = toggle(w, "decalToggle", &modify, false);
  for (auto* t : {&soundToggle, &musicToggle, &tiltToggle, &touchToggle, &paintToggle, &decalToggle})
    menu.settingToggles.emplace_back(*t);
  for (const char* sprite : {"SoundOn", "SoundOff", "MusicOn", "MusicOff", "TiltOn", "TiltOff"})
    menu.toggle_on_off.push_back(engine::Sprite::of(texture(sprite)));
  auto& soundSlider = slider(w, "soundSlider", &setting, 1, 1);
  soundSlider.onValueChanged.addDynamicCall(Ref<engine::Component>(list), "SoundChange");
  auto& musicSlider = slider(w, "musicSlider", &setting, 1, 1);
  musicSlider.onValueChanged.addDynamicCall(Ref<engine::Component>(list), "MusicChange");
  list.sound = soundSlider;
  list.music = musicSlider;
  list.Tilt = image(w, "TiltImage", &setting, "Tilt");
  list.Touch = image(w, "TouchImage", &setting, "Touch");
  button(w, "tiltBtn", &setting, "TILT", {{&list, "SettingControls", std::string("Tilt")}});
  button(w, "touchBtn", &setting, "TOUCH", {{&list, "SettingControls", std::string("Touch")}});
  navButton(w, "closeSetting", &setting, "X", {}, {Obj(setting)});

  // Pop-up.
  menu.moreGames.emplace_back(label(w, "popupTitle", &popup));
  menu.moreGames.emplace_back(label(w, "popupText", &popup));
  button(w, "confirmBtn", &popup, "YES", {{&menu, "SuccessResponse"}});
  navButton(w, "cancelBtn", &popup, "NO", {}, {Obj(popup)});
  navButton(w, "closeNoEnough", &noEnough, "OK", {Obj(touchpad)}, {Obj(noEnough)});

  // Name entry.
  GameObject& nameField = node(w, "userName", &username);
  auto& input = nameField.addComponent<engine::InputField>();
  input.textComponent = label(w, "userNameText", &nameField);
  input.placeholder = label(w, "userNamePlaceholder", &nameField, "Enter your name");
  menu.userName = input;
  menu.placrHolder = label(w, "placrHolder", &username);
  button(w, "nameOk", &username, "OK", {{&menu, "UserNameFinal"}});
  navButton(w, "nameDefault", &username, "SKIP", {Obj(touchpad)}, {Obj(username)},
            {{&menu, "DefaultNameSet"}});

  // Rate panel and daily rewards.
  auto* rateShare = w.find("RateUS_Share")->getComponent<services::RateUS_Share>();
  navButton(w, "rateNowBtn", &rateUs, "RATE", {}, {Obj(rateUs)},
            {{&list, "Rating"}, {rateShare, "User_RateUS_Click"}});
  navButton(w, "rateLaterBtn", &rateUs, "LATER", {}, {Obj(rateUs)});
  list.rateUsPanel = rateUs;
  list.HomePanel = home;
  auto& rewards = daily.addComponent<kits::widgets::DailyRewards>();
  // Days on the world's calendar clock, which tests and scripts move to play the days through.
  rewards.now = [world = &w] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               world->global<engine::WallClock>().now().time_since_epoch())
        .count();
  };
  rewards.onClaim.addDynamicCall(Ref<engine::Component>(menu), "DailyRewardCoins");
  button(w, "claimBtn", &daily, "CLAIM", {{&rewards, "Claim"}});
  navButton(w, "closeDaily", &daily, "X", {}, {Obj(daily)});

  // --- references of the menu controller and the panels -------------------------------------------
  menu.popup = popup;
  menu.upgradePopup = upgrade;
  menu.upgradeBt = upgradeBt;
  menu.playrace = playRace;
  menu.coinsPopUp = coinsPopUp;
  menu.noEnoughCoins = noEnough;
  menu.touchpad = touchpad;
  menu.purchaseParticle = particle;
  menu.usernameObj = username;
  menu.modifyCar = modifyCarBtn;
  menu.upgradeCar = upgradeCarBtn;
  menu.playBtDecal = playBtDecal;
  menu.parentBuyCar = parentBuyCar;

  ui.Home = home;
  ui.LevelSelect = levelSelect;
  ui.CarSelect = carSelect;
  ui.MofifyCar = modify;
  ui.upgrade = upgrade;
  ui.popup = popup;
  ui.setting = setting;
  ui.UICamera = uiCamera;
  ui.main = mainCanvasObject;
  ui.LeveselectbackIn = levelBackIn;
  ui.LeveselectbackOut = levelBackOut;
  ui.carSelectionIn = carSelectionIn;
  ui.carSelectionOut = carSelectionOut;
  ui.touchPad = touchpad;
  ui.finalhomeBackModify = finalhomeBackModify;
  ui.finalHomeLevelSelect = finalHomeLevelSelect;
  ui.buyButtonModify = buyButtonModify;
}

}  // namespace

void registerCareerMenuScenes(World& world) {
  registerDecalItem(world);
  world.sceneRegistry().add(std::string(core::scene_names::CareerMenu), buildCareerMenu);
  world.sceneRegistry().add(std::string(core::scene_names::CareerLoading), buildLoadingCar);
}

}  // namespace scenes::career
