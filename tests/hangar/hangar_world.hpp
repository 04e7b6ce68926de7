#pragma once
// The "Hangar" scene as the game builds it, in a fresh world, with the small helpers the tests
// use to press its buttons and read its objects. Stored keys a test needs before the scene
// starts go in through `prefs` before `open()`.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "hangar/splash_manager.hpp"
#include "scenes/space/hangar_scene.hpp"

namespace hangar::testing {

struct HangarWorld {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

  HangarWorld() { scenes::space::registerHangarScenes(*world); }

  engine::PrefStore& prefs() { return world->prefs(); }
  /// Loads the hangar and runs its first frames (start, first frame).
  void open() {
    world->loadSceneNow("Hangar");
    world->runFrames(2);
  }
  SplashManager& splash() {
    SplashManager* s = world->findObjectOfType<SplashManager>(true);
    EXPECT_NE(s, nullptr);
    return *s;
  }
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* o = world->find(name, true);
    if (!o) ADD_FAILURE() << "no object " << name;
    return *o;
  }
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  /// A player's click: false when the button does not take it (hidden, not interactable).
  bool click(const std::string& name) {
    auto* button = object(name).getComponent<engine::Button>();
    if (!button) ADD_FAILURE() << name << " is no button";
    const bool clicked = button && button->click();
    world->runFrame();
    return clicked;
  }
  std::string text(const std::string& name) {
    auto* t = object(name).getComponent<engine::Text>();
    return t ? t->text : "(no text on " + name + ")";
  }
  std::string spriteOf(const std::string& name) {
    auto* i = object(name).getComponent<engine::Image>();
    return i ? i->sprite.name : "(no image on " + name + ")";
  }
  /// Home → ship screen.
  void startGame() { click("StartButton"); }
  /// From a fresh install: the ship screen with Ship-1 bought, named and on the planet list.
  void buyFirstShipAndName(const std::string& name = "Nova") {
    startGame();
    click("PurchaseShip");
    click("ConfirmPurchaseButton");
    click("SpaceSelectCarrier");
    object("userNameInput").getComponent<engine::InputField>()->userType(name);
    click("NameOk");
    world->runSeconds(1.1f);
    click("NoticeOk");
  }
};

}  // namespace hangar::testing
