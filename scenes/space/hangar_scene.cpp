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
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "hangar/canvas_method_listeners.hpp"
#include "hangar/level_select_screen.hpp"
#include "hangar/rotate_image.hpp"
#include "hangar/scalling1.hpp"
#include "hangar/space_select_screen.hpp"
#include "hangar/splash_manager.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/space/loading_scene.hpp"
#include "scenes/space/space_sound_hub.hpp"
#include "services/ads_facade.hpp"
#include "services/scene_fader.hpp"

namespace scenes::space {

namespace {

using engine::GameObject;
using engine::Ref;
using hangar::SplashManager;

constexpr engine::Vec2 kTop{0.5f, 1};
constexpr engine::Vec2 kBottom{0.5f, 0};
constexpr engine::Vec2 kLeft{0, 0.5f};
constexpr engine::Vec2 kRight{1, 0.5f};
constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// Ship prices in coins, in the race's ship order.
constexpr std::array<int, 4> kShipPrices = {10000, 60000, 150000, 300000};

engine::Texture tex(const std::string& name) { return engine::Texture{name, 256, 256}; }
engine::Sprite sprite(const std::string& name) { return engine::Sprite::of(tex(name)); }

// The wiring of one scene build: the three channel entries buttons raise.
struct Wiring {
  engine::World& world;
  SplashManager& splash;
  hangar::CanvasMethodListeners& canvas;
  hangar::SpaceSelectScreen& ships;
  hangar::LevelSelectScreen& planets;

  engine::Button& home(std::string name, GameObject* parent, std::string caption, int value, Layout layout) {
    return uiButton(world, std::move(name), parent, std::move(caption), &canvas, "ButtonMethods", value,
                    layout);
  }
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
  engine::Button& direct(std::string name, GameObject* parent, std::string caption, std::string operation,
                         engine::Arg arg, Layout layout) {
    return uiButton(world, std::move(name), parent, std::move(caption), &splash, std::move(operation),
                    std::move(arg), layout);
  }
};

GameObject& panel(engine::World& world, std::string name, GameObject* parent,
                  Layout layout = {{0, 0}, {1920, 1080}}, bool active = false) {
  GameObject& node = uiNode(world, std::move(name), parent, layout, true);
  node.addComponent<engine::Image>().sprite = sprite("Panel");
  if (!active) node.setActive(false);
  return node;
}

engine::Animation& clips(GameObject& object, std::initializer_list<const char*> names, float length) {
  auto& animation = object.addComponent<engine::Animation>();
  for (const char* n : names) animation.addClip({n, length, false});
  return animation;
}

engine::Toggle& switchWidget(engine::World& world, std::string name, GameObject* parent, Layout layout) {
  engine::Image& image = uiImage(world, std::move(name), parent, "Switch On", layout);
  auto& toggle = image.gameObject().addComponent<engine::Toggle>();
  toggle.targetGraphic = Ref<engine::Graphic>(image);
  return toggle;
}

void buildScenery(engine::World& world, SplashManager& splash) {
  GameObject& camera = world.createObject("Main Camera");
  camera.setTag(core::tags::MainCamera);
  camera.transform().setPosition({0, 3, -10});
  camera.addComponent<engine::Camera>().fieldOfView = 50;
  GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({40, -20, 0});
  sun.addComponent<engine::Light>().type = engine::LightType::Directional;

  GameObject& saturm =
      meshProp(world, "saturm", nullptr, engine::Mesh::box({6, 6, 6}, "Planet"), {0.9f, 0.7f, 0.4f, 1});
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
  GameObject& all = world.createObject("allSpaceShip", &stand);
  clips(all, {"scaleAnim"}, 0.4f);
  all.transform().setLocalPosition({0, 1, 0});
  const engine::Color colours[4] = {
      {0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1}, {0.3f, 0.9f, 0.5f, 1}};
  for (int i = 0; i < 4; ++i) {
    GameObject& ship = meshProp(world, "Ship-" + std::to_string(i + 1), &all,
                                engine::Mesh::box({2, 0.6f, 3.5f}, "Hull"), colours[i]);
    ship.setActive(i == 0);
    splash.spaceShips.emplace_back(&ship);
  }
  splash.baseSpaceShip = Ref(&stand);
  splash.allSpaceShip = Ref(&all);
}

void buildHome(Wiring& w, GameObject& canvas) {
  engine::World& world = w.world;
  SplashManager& s = w.splash;
  GameObject& home = panel(world, "HomePage", &canvas, {{0, 0}, {1920, 1080}}, true);
  uiText(world, "HomeTitle", &home, "Hover Hangar", {{0, -160}, {900, 120}, kTop}, 72);
  w.home("StartButton", &home, "Start", 2, {{0, 0}, {420, 110}, kCentre});
  w.home("SettingsButton", &home, "Settings", 0, {{0, -160}, {420, 110}, kCentre});
  s.HomePage = Ref(&home);

  GameObject& setting = panel(world, "Setting", &canvas);
  engine::Toggle& sound = switchWidget(world, "SoundOnOff", &setting, {{-200, 120}, {160, 80}, kCentre});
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
  s.onTex = tex("Switch On");
  s.offTex = tex("Switch Off");

  GameObject& quit = panel(world, "quit", &canvas, {{0, 0}, {800, 500}});
  uiText(world, "QuitQuestion", &quit, "Leave the hangar?", {{0, 100}, {700, 100}, kCentre}, 40);
  w.direct("QuitNo", &quit, "No", "QuitNo", {}, {{-160, -100}, {260, 100}, kCentre});
  w.direct("QuitYes", &quit, "Yes", "QuitYes", {}, {{160, -100}, {260, 100}, kCentre});
  s.quit = Ref(&quit);

  // The name panel: its first child carries the input field.
  GameObject& name = panel(world, "username", &canvas, {{0, 0}, {900, 500}});
  GameObject& fieldNode = uiNode(world, "userNameInput", &name, {{0, 60}, {700, 100}, kCentre});
  auto& field = fieldNode.addComponent<engine::InputField>();
  field.characterLimit = 24;
  field.textComponent = Ref(&uiText(world, "userNameText", &fieldNode, "", {{0, 0}, {680, 90}, kCentre}, 36));
  field.placeholder =
      Ref(&uiText(world, "userNamePlaceholder", &fieldNode, "Pilot name", {{0, 0}, {680, 90}, kCentre}, 36));
  w.direct("NameOk", &name, "OK", "UserNameInputGet", {}, {{0, -140}, {260, 100}, kCentre});
  s.username = Ref(&name);

  GameObject& notice = panel(world, "Notice", &canvas, {{0, 0}, {900, 500}});
  uiText(world, "NoticeText", &notice, "Welcome, pilot. Keep your ship above 30% health to race.",
         {{0, 60}, {800, 200}, kCentre}, 32);
  w.direct("NoticeOk", &notice, "OK", "NoticeShow", {}, {{0, -160}, {260, 100}, kCentre});
  s.Notice = Ref(&notice);
}

engine::Image& bar(engine::World& world, const std::string& name, GameObject& parent, float y) {
  uiText(world, name + "Label", &parent, name, {{-160, y}, {260, 40}, kCentre}, 22);
  engine::Image& image = uiImage(world, name, &parent, "Bar", {{120, y}, {300, 30}, kCentre});
  image.type = engine::ImageType::Filled;
  image.fillMethod = engine::FillMethod::Horizontal;
  return image;
}

void buildShipScreen(Wiring& w, GameObject& canvas) {
  engine::World& world = w.world;
  SplashManager& s = w.splash;
  GameObject& screen = uiNode(world, "SpaceSelect", &canvas, {{0, 0}, {1920, 1080}}, true);
  clips(screen, {"freeShow", "freeShow_Reverse"}, 0.5f);
  screen.setActive(false);
  s.SpaceSelect = Ref(&screen);

  GameObject& title = uiNode(world, "spaceShipName", &screen, {{0, -80}, {600, 120}, kTop});
  uiImage(world, "spaceShipTitle", &title, "Ship Title", {{0, 0}, {600, 120}, kCentre});
  s.spaceShipName = Ref(&title);
  for (int i = 1; i <= 4; ++i) s.spaceShipnameText.push_back(sprite("Ship Title " + std::to_string(i)));

  GameObject& price = panel(world, "priceBox", &screen, {{0, 200}, {500, 160}, kBottom}, true);
  clips(price, {"priceBox"}, 0.3f);
  s.priceText = Ref(&uiText(world, "priceText", &price, "", {{0, 30}, {400, 60}, kCentre}, 40));
  w.ship("PurchaseShip", &price, "Buy", "PurchaseShip", {{0, -40}, {260, 70}, kCentre});
  s.priceBox = Ref(&price);
  s.priceList.assign(kShipPrices.begin(), kShipPrices.end());

  engine::Toggle& select = switchWidget(world, "select_selected", &screen, {{-300, 200}, {200, 80}, kBottom});
  select.setIsOnWithoutNotify(false);
  select.onValueChanged.addDynamicCall(Ref<engine::Component>(s), "SelectedShipNext");
  s.select_selected = Ref(&select);
  s.selectS = {sprite("Not Chosen"), sprite("Chosen")};

  s.SpaceSelectCarrier = Ref(
      &w.ship("SpaceSelectCarrier", &screen, "Go", "CareerSpaceSelect", {{300, 200}, {240, 90}, kBottom}));
  s.maintainbt = Ref(
      &w.ship("maintainbt", &screen, "Maintain", "Maintain", {{-500, 80}, {240, 80}, kBottom}).gameObject());
  s.Upgradebt =
      Ref(&w.ship("Upgradebt", &screen, "Upgrade", "Upgrade", {{500, 80}, {240, 80}, kBottom}).gameObject());
  s.playBt = Ref(&w.ship("playBt", &screen, "Play", "Play", {{0, 80}, {300, 100}, kBottom}).gameObject());
  s.leftArrow =
      Ref(&w.ship("leftArrow", &screen, ">", "LeftChange", {{-120, 0}, {120, 120}, kRight}).gameObject());
  s.rightArrow =
      Ref(&w.ship("rightArrow", &screen, "<", "RightChange", {{120, 0}, {120, 120}, kLeft}).gameObject());
  s.video =
      Ref(&w.ship("video", &screen, "Free View", "Video", {{-120, -120}, {200, 80}, {1, 1}}).gameObject());
  GameObject& backFree =
      w.ship("backBtFreeView", &canvas, "Back", "FreeViewBack", {{120, -120}, {200, 80}, {0, 1}})
          .gameObject();
  clips(backFree, {"buttonright", "buttonrighr_reverse"}, 0.5f);
  backFree.setActive(false);
  s.backBtFreeView = Ref(&backFree);
  w.ship("BackSpaceSelect", &screen, "Back", "BackSpaceSelect", {{120, -60}, {200, 80}, {0, 1}});
  s.bottomTransparent = Ref(
      &uiImage(world, "bottomTransparent", &screen, "Strip", {{0, 40}, {1920, 80}, kBottom}).gameObject());

  GameObject& stats = panel(world, "aviator", &screen, {{200, 0}, {600, 360}, kLeft}, true);
  s.speedBack = Ref(&bar(world, "speedBack", stats, 120));
  s.handlingBack = Ref(&bar(world, "handlingBack", stats, 60));
  s.AccelerationBack = Ref(&bar(world, "AccelerationBack", stats, 0));
  s.ArmorBack = Ref(&bar(world, "ArmorBack", stats, -60));
  s.MachineGunBack = Ref(&bar(world, "MachineGunBack", stats, -120));
  s.aviator = Ref(&stats);

  GameObject& confirm = panel(world, "confirmBuy", &canvas, {{0, 0}, {800, 400}});
  uiText(world, "confirmBuyText", &confirm, "Buy this ship?", {{0, 80}, {700, 80}, kCentre}, 40);
  w.ship("ConfirmPurchaseButton", &confirm, "Buy", "ConfirmPurchase", {{-160, -80}, {260, 100}, kCentre});
  w.ship("CancelPurchaseButton", &confirm, "Cancel", "CancelPurchase", {{160, -80}, {260, 100}, kCentre});
  s.confirmBuy = Ref(&confirm);

  // The not-enough pop-up: its first child shows which balance is short.
  GameObject& notEnough = panel(world, "noEnoughtCoin", &canvas, {{0, 0}, {800, 400}});
  uiImage(world, "noEnoughtImage", &notEnough, "Not Enough", {{0, 60}, {600, 160}, kCentre});
  w.ship("NoCoinsButton", &notEnough, "OK", "NoCoins", {{0, -120}, {260, 100}, kCentre});
  s.noEnoughtCoin = Ref(&notEnough);
  s.noEnought = {sprite("Not Enough Diamonds"), sprite("Not Enough Coins")};

  GameObject& damage = panel(world, "shipDamage", &canvas, {{0, 0}, {800, 400}});
  uiText(world, "shipDamageText", &damage, "Your ship is too damaged to race. Repair it first.",
         {{0, 60}, {700, 160}, kCentre}, 32);
  w.direct("okSpaceShipDamage", &damage, "Repair", "okSpaceShipDamage", {}, {{0, -120}, {260, 100}, kCentre});
  s.shipDamage = Ref(&damage);

  GameObject& free = uiNode(world, "big_Touchpad", &canvas, {{0, 0}, {1920, 900}, kCentre});
  s.big_Touchpad = Ref(&free);
  s.back_leftChange = Ref(
      &w.ship("back_leftChange", &canvas, ">", "LeftChange", {{-100, 0}, {120, 120}, kRight}).gameObject());
  s.back_rightChange = Ref(
      &w.ship("back_rightChange", &canvas, "<", "RightChange", {{100, 0}, {120, 120}, kLeft}).gameObject());
}

void buildUpgradeScreen(Wiring& w, GameObject& canvas) {
  engine::World& world = w.world;
  SplashManager& s = w.splash;
  GameObject& screen = uiNode(world, "MainTain", &canvas, {{0, 0}, {1920, 1080}}, false);
  s.MainTain = Ref(&screen);
  s.mainAreaMainTain =
      Ref(&uiImage(world, "mainAreaMainTain", &screen, "Hangar Bay", {{0, 100}, {900, 500}, kCentre})
               .gameObject());

  GameObject& page = panel(world, "upgrade", &screen, {{0, 0}, {900, 600}}, true);
  const char* stats[5] = {"Speed", "Handling", "Acceleration", "Armor", "FireMachineGun"};
  for (int i = 0; i < 5; ++i)
    w.ship(std::string(stats[i]) + "Upgrade", &page, std::string("+ ") + stats[i], stats[i],
           {{300, 200 - 100.0f * i}, {260, 80}, kCentre});
  s.UpgradespeedBack = Ref(&bar(world, "UpgradespeedBack", page, 200));
  s.UpgradehandlingBack = Ref(&bar(world, "UpgradehandlingBack", page, 100));
  s.UpgradeAccelerationBack = Ref(&bar(world, "UpgradeAccelerationBack", page, 0));
  s.UpgradeArmorBack = Ref(&bar(world, "UpgradeArmorBack", page, -100));
  s.UpgradeMachineGunBack = Ref(&bar(world, "UpgradeMachineGunBack", page, -200));
  s.upgrade = Ref(&page);
  s.bottomUpgrade = Ref(
      &uiImage(world, "bottomUpgrade", &screen, "Upgrade Bar", {{0, 60}, {1920, 120}, kBottom}).gameObject());
  s.mainTainVideo = Ref(
      &uiImage(world, "mainTainVideo", &screen, "Repair Bay", {{0, 0}, {600, 300}, kCentre}).gameObject());

  GameObject& repair = uiNode(world, "bottomMaintain", &screen, {{0, 120}, {1920, 240}, kBottom});
  s.healthText = Ref(&uiText(world, "healthText", &repair, "", {{0, 90}, {400, 60}, kCentre}, 36));
  w.ship("MainTainButton", &repair, "Repair (coins)", "MainTain", {{-450, 0}, {320, 90}, kCentre});
  s.repairCoinsText =
      Ref(&uiText(world, "repairCoinsText", &repair, "", {{-450, -70}, {300, 40}, kCentre}, 26));
  w.ship("FinishNowButton", &repair, "Finish now (diamonds)", "FinishNow", {{0, 0}, {320, 90}, kCentre});
  s.repairDiamondsText =
      Ref(&uiText(world, "repairDiamondsText", &repair, "", {{0, -70}, {300, 40}, kCentre}, 26));
  w.ship("FreeRepairButton", &repair, "Free repair (video)", "FreeRepair", {{450, 0}, {320, 90}, kCentre});
  repair.setActive(false);
  s.bottomMaintain = Ref(&repair);
  w.ship("UpMainBack", &screen, "Back", "UpMainBack", {{120, -60}, {200, 80}, {0, 1}});

  GameObject& confirm = panel(world, "confirmUpgrade", &canvas, {{0, 0}, {800, 400}});
  uiText(world, "confirmUpgradeText", &confirm, "Upgrade for", {{0, 100}, {700, 60}, kCentre}, 36);
  s.upgradePriceText =
      Ref(&uiText(world, "upgradePriceText", &confirm, "", {{0, 30}, {400, 60}, kCentre}, 40));
  w.direct("UpgradeYes", &confirm, "Yes", "UpgradeConfirm", 1, {{-160, -110}, {260, 100}, kCentre});
  w.direct("UpgradeNo", &confirm, "No", "UpgradeConfirm", 0, {{160, -110}, {260, 100}, kCentre});
  s.confirmUpgrade = Ref(&confirm);

  // Preview pop-ups, in the preview table's order; child 3 shows the figure, child 5 the new one.
  const char* previews[5] = {"speed", "acceleration", "handling", "armor", "firemachinegun"};
  for (int i = 0; i < 5; ++i) {
    GameObject& popUp =
        panel(world, "aviatorUpgrade" + std::to_string(i), &canvas, {{0, 260}, {700, 160}, kCentre});
    uiText(world, "aviatorTitle" + std::to_string(i), &popUp, previews[i], {{0, 50}, {600, 40}, kCentre}, 28);
    uiImage(world, "aviatorIcon" + std::to_string(i), &popUp, "Aviator", {{-280, 0}, {80, 80}, kCentre});
    uiText(world, "aviatorNowLabel" + std::to_string(i), &popUp, "Now", {{-150, 0}, {100, 40}, kCentre}, 24);
    uiText(world, "aviatorNow" + std::to_string(i), &popUp, "", {{-50, 0}, {100, 40}, kCentre}, 28);
    uiText(world, "aviatorNextLabel" + std::to_string(i), &popUp, "Next", {{80, 0}, {100, 40}, kCentre}, 24);
    uiText(world, "aviatorNext" + std::to_string(i), &popUp, "", {{180, 0}, {100, 40}, kCentre}, 28);
    s.aviatorUpgrade.emplace_back(&popUp);
  }

  GameObject& max = panel(world, "upgradeMaxPopUp", &canvas, {{0, 0}, {800, 400}});
  uiText(world, "upgradeMaxText", &max, "This stat is fully upgraded.", {{0, 60}, {700, 100}, kCentre}, 32);
  w.direct("MaxUpgradeOk", &max, "OK", "MaxUpgradeHide", {}, {{0, -120}, {260, 100}, kCentre});
  s.upgradeMaxPopUp = Ref(&max);
}

void buildPlanetScreens(Wiring& w, GameObject& canvas) {
  engine::World& world = w.world;
  SplashManager& s = w.splash;
  GameObject& list = panel(world, "LevelSelect", &canvas);
  for (std::size_t i = 0; i < core::scene_names::Planets.size(); ++i) {
    const std::string planet(core::scene_names::Planets[i]);
    engine::Button& button = w.planet(planet + "Button", &list, planet, planet,
                                      {{-720 + 360.0f * static_cast<float>(i), 0}, {300, 300}, kCentre});
    uiImage(world, planet + "Picture", &button.gameObject(), "Planet " + planet,
            {{0, 30}, {220, 220}, kCentre});
    if (i > 0) {
      GameObject& lock = uiImage(world, "lockedPlanet" + std::to_string(i), &button.gameObject(), "Lock",
                                 {{0, 0}, {300, 300}, kCentre})
                             .gameObject();
      s.lockedPlanet.emplace_back(&lock);
    }
    s.planetImage.push_back(sprite("Planet " + planet));
    s.planetTitle.push_back(sprite("Title " + planet));
  }
  w.planet("PlanetSelectBack", &list, "Back", "PlanetSelectBack", {{120, -60}, {200, 80}, {0, 1}});
  s.LevelSelect = Ref(&list);

  GameObject& levels = panel(world, "PlanetSelect", &canvas);
  s.nameOfPlanet =
      Ref(&uiImage(world, "nameOfPlanet", &levels, "Title Marcury", {{0, -90}, {600, 120}, kTop}));
  s.planetImageSet =
      Ref(&uiImage(world, "planetImageSet", &levels, "Planet Marcury", {{-600, 0}, {500, 500}, kCentre}));
  s.circleText = Ref(&uiText(world, "circleText", &levels, "01", {{-600, -300}, {120, 80}, kCentre}, 48));
  for (int level = 0; level < 2; ++level) {
    const float x = level == 0 ? 0.0f : 500.0f;
    engine::Button& button =
        level == 0 ? w.planet("Level1Button", &levels, "Level 1", "Level1", {{x, 100}, {360, 160}, kCentre})
                   : w.planet("Level2Button", &levels, "Level 2", "Level2", {{x, 100}, {360, 160}, kCentre});
    for (int place = 0; place < 3; ++place)
      s.rewardPrize.emplace_back(&uiText(world, "rewardPrize" + std::to_string(level * 3 + place), &levels,
                                         "", {{x - 120 + 120.0f * place, -60}, {110, 50}, kCentre}, 30));
    auto& placeholders = level == 0 ? s.level1Medals : s.level2Medals;
    const std::string prefix = "level" + std::to_string(level + 1);
    for (int m = 0; m < 3; ++m)
      placeholders.emplace_back(&uiImage(world, prefix + "Medal" + std::to_string(m), &levels, "Medal Slot",
                                         {{x - 100 + 100.0f * m, -160}, {80, 80}, kCentre})
                                     .gameObject());
    GameObject& medal =
        uiRawImage(world, prefix + "Main", &levels, "Medal", {{x, -160}, {120, 120}, kCentre}).gameObject();
    (level == 0 ? s.level1Main : s.level2Main) = Ref(&medal);
    if (level == 1) {
      s.Level2Button = Ref(&button);
      s.lockedLevel =
          Ref(&uiImage(world, "lockedLevel", &button.gameObject(), "Lock", {{0, 0}, {360, 160}, kCentre})
                   .gameObject());
    }
  }
  s.levelMedals = {tex("Medal Gold"), tex("Medal Silver"), tex("Medal Bronze")};
  w.planet("PlanetSelectLevel", &levels, "Back", "PlanetSelectLevel", {{120, -60}, {200, 80}, {0, 1}});
  s.PlanetSelect = Ref(&levels);
}

}  // namespace

void buildHangarScene(engine::World& world) {
  // The sound hub and the ads facade survive scene loads: only the first copy is kept.
  if (!world.find("SoundManager", true)) buildSpaceSoundHub(world);
  if (!world.find("AdsFacade", true)) {
    auto& ads = world.createObject("AdsFacade").addComponent<services::AdsFacade>();
    ads.Rewardvideoid = "hangar-free-repair";
    ads.istest_ad = true;
  }

  GameObject& root = world.createObject("SplashManager");
  auto& splash = root.addComponent<SplashManager>();
  GameObject& buttons = world.createObject("HangarButtons");
  Wiring w{world, splash, buttons.addComponent<hangar::CanvasMethodListeners>(),
           buttons.addComponent<hangar::SpaceSelectScreen>(),
           buttons.addComponent<hangar::LevelSelectScreen>()};

  buildScenery(world, splash);
  engine::Canvas& canvas = uiCanvas(world, "HangarCanvas", nullptr, 0);
  buildHome(w, canvas.gameObject());
  buildShipScreen(w, canvas.gameObject());
  buildUpgradeScreen(w, canvas.gameObject());
  buildPlanetScreens(w, canvas.gameObject());
  // Home-screen decoration.
  uiImage(world, "HomeRing", splash.HomePage.get(), "Ring", {{0, 300}, {200, 200}, kCentre})
      .gameObject()
      .addComponent<hangar::Rotate_Image>();
  uiText(world, "HomeHint", splash.HomePage.get(), "Tap Start", {{0, -320}, {400, 60}, kCentre}, 30)
      .gameObject()
      .addComponent<hangar::Scalling1>();

  // The fader reveals the hangar and darkens the screen before the race loads.
  engine::Canvas& fadeCanvas = uiCanvas(world, "FadeCanvas", nullptr, 100);
  engine::Image& fade =
      uiImage(world, "fadeOutUIImage", &fadeCanvas.gameObject(), "Black", {{0, 0}, {1920, 1080}, kCentre});
  fade.color = engine::Color{0, 0, 0, 1};
  fade.raycastTarget = false;
  auto& fader = fadeCanvas.gameObject().addComponent<services::SceneFader>();
  fader.fadeOutUIImage = Ref(&fade);
  splash.sceneFader = Ref(&fader);
}

void registerHangarScenes(engine::World& world) {
  world.sceneRegistry().add(std::string(core::scene_names::Hangar), buildHangarScene);
  world.sceneRegistry().add(std::string(core::scene_names::SpaceLoading), buildLoadingScene);
}

}  // namespace scenes::space
