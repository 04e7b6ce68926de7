#pragma once
// A fresh app on the career menu scene: the coin key prepared, the career scenes registered, the
// menu built and started (first run on an empty data directory). Shared by the career and paint
// shop tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "career/car_game_manager.hpp"
#include "career/save/coin_balance.hpp"
#include "career/save/coin_cipher.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "scenes/career/career_menu_scene.hpp"

namespace career::testing {

class MenuWorld : public ::testing::Test {
 protected:
  MenuWorld() {
    EXPECT_EQ(prepareCoinKey(world.settings()), "");
    scenes::career::registerCareerMenuScenes(world);
  }

  /// Loads the menu and runs its start-up (and the paint shop's first frame).
  CarGameManager& openMenu() {
    EXPECT_TRUE(world.loadSceneNow("CareerMenu"));
    world.runFrames(2);
    EXPECT_TRUE(world.instance<CarGameManager>());
    return *world.instance<CarGameManager>();
  }
  CarGameManager& menu() { return *world.instance<CarGameManager>(); }

  engine::GameObject& object(std::string_view path) {
    engine::GameObject* o = world.findPath("#" + std::string(path));
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool shown(std::string_view name) { return object(name).activeInHierarchy(); }
  bool activeSelf(std::string_view name) { return object(name).activeSelf(); }
  std::string text(std::string_view name) { return object(name).getComponent<engine::Text>()->text; }
  bool click(std::string_view name) { return world.ui().click(object(name)); }

  const std::string& key() { return coinKey(world.settings()); }
  int coins() { return *readCoins(menu().data, key()).value; }
  /// Sets the menu's balance (in memory; the next save writes it).
  void setCoins(int balance) { ASSERT_TRUE(storeCoins(menu().data, balance, key())); }
  bool logged(std::string_view line) { return world.log().contains(line, true); }

  engine::World world;
};

}  // namespace career::testing
