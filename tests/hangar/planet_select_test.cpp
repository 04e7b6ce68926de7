// The planet list and the level choice: locks, reward tables per planet, medals, the stored
// level and scene, the race start, and what opens the next planet.
#include <gtest/gtest.h>

#include "engine/app/app_services.hpp"
#include "hangar_world.hpp"
#include "hover_race/sound/sound_manager.hpp"

namespace {

using hangar::testing::HangarWorld;

// A fresh install taken to the planet list, with `setup` written before the hangar is reopened.
struct Planets : ::testing::Test {
  HangarWorld h;
  void SetUp() override {
    h.open();
    h.buyFirstShipAndName();
    ASSERT_TRUE(h.active("LevelSelect"));
  }
  void reopenOnPlanetList() {
    h.prefs().setInt("AfterRaceFinish", 10);
    h.open();
    ASSERT_TRUE(h.active("LevelSelect"));
  }
  bool interactable(const std::string& button) {
    return h.object(button).getComponent<engine::Button>()->interactable;
  }
  std::string medalTexture(const std::string& name) {
    return h.object(name).getComponent<engine::RawImage>()->texture.name;
  }
};

TEST_F(Planets, OnlyMarcuryIsOpenAtFirst) {
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(h.active("lockedPlanet" + std::to_string(i))) << i;
  EXPECT_TRUE(interactable("MarcuryButton"));
  EXPECT_FALSE(interactable("VenusButton"));
  EXPECT_FALSE(h.click("JupiterButton"));
  EXPECT_FALSE(h.active("PlanetSelect"));
}

TEST_F(Planets, StoredUnlocksAndFinishedSecondLevelsOpenPlanets) {
  h.prefs().setInt("Planet4", 10);   // Mars
  h.prefs().setInt("Marcury1", 10);  // Marcury's second level finished: Venus opens
  reopenOnPlanetList();
  EXPECT_EQ(h.prefs().getInt("Planet2"), 10);
  EXPECT_FALSE(h.active("lockedPlanet1"));
  EXPECT_TRUE(h.active("lockedPlanet2"));
  EXPECT_FALSE(h.active("lockedPlanet3"));
  EXPECT_TRUE(h.active("lockedPlanet4"));
  EXPECT_TRUE(interactable("VenusButton"));
  EXPECT_FALSE(interactable("EarthButton"));
  // A first level alone opens nothing.
  h.prefs().setInt("Venus", 10);
  reopenOnPlanetList();
  EXPECT_EQ(h.prefs().getInt("Planet3"), 0);
}

TEST_F(Planets, EachPlanetWritesItsRewardTable) {
  const std::pair<const char*, std::array<int, 6>> cases[] = {
      {"Marcury", {25, 15, 5, 30, 20, 10}},      {"Venus", {50, 30, 20, 60, 40, 30}},
      {"Earth", {75, 65, 35, 90, 75, 40}},       {"Mars", {100, 80, 50, 120, 90, 60}},
      {"Jupiter", {120, 100, 75, 130, 110, 90}},
  };
  int number = 1;
  for (const auto& [planet, rewards] : cases) {
    h.splash().LevelSelectScreenListener(planet);
    EXPECT_TRUE(h.active("PlanetSelect")) << planet;
    EXPECT_EQ(h.text("circleText"), "0" + std::to_string(number++));
    EXPECT_EQ(h.prefs().getString("CurrentScene"), planet);
    EXPECT_EQ(h.splash().currentPlenetName, planet);
    EXPECT_EQ(h.spriteOf("nameOfPlanet"), std::string("Title ") + planet);
    const auto* hub = h.world->instance<hover_race::SoundManager>();
    for (int j = 0; j < 6; ++j) {
      EXPECT_EQ(h.prefs().getInt("Reward" + std::to_string(j)), rewards[j]) << planet << " " << j;
      EXPECT_EQ(h.text("rewardPrize" + std::to_string(j)), std::to_string(rewards[j]));
      EXPECT_EQ(hub->RewardData[static_cast<std::size_t>(j)], rewards[j]) << "the hub copied the keys";
    }
    h.click("PlanetSelectLevel");
    EXPECT_TRUE(h.active("LevelSelect"));
    EXPECT_FALSE(h.active("PlanetSelect"));
  }
}

TEST_F(Planets, MedalsAndTheSecondLevelLock) {
  // Venus finished, 2nd on its first level, nothing on its second.
  h.prefs().setInt("Venus", 10);
  h.prefs().setInt("levelNo3Position", 2);
  h.splash().LevelSelectScreenListener("Venus");
  EXPECT_FALSE(h.active("lockedLevel"));
  EXPECT_TRUE(interactable("Level2Button"));
  EXPECT_TRUE(h.active("level1Main"));
  EXPECT_EQ(medalTexture("level1Main"), "Medal Silver");
  for (int m = 0; m < 3; ++m) EXPECT_FALSE(h.active("level1Medal" + std::to_string(m)));
  EXPECT_FALSE(h.active("level2Main"));
  for (int m = 0; m < 3; ++m) EXPECT_TRUE(h.active("level2Medal" + std::to_string(m)));

  // Earth not finished: locked, placeholders, but a stored place still shows its medal.
  h.prefs().setInt("levelNo6Position", 1);
  h.click("PlanetSelectLevel");
  h.splash().LevelSelectScreenListener("Earth");
  EXPECT_TRUE(h.active("lockedLevel"));
  EXPECT_FALSE(interactable("Level2Button"));
  EXPECT_FALSE(h.active("level1Main"));
  EXPECT_TRUE(h.active("level1Medal0"));
  EXPECT_TRUE(h.active("level2Main"));
  EXPECT_EQ(medalTexture("level2Main"), "Medal Gold");

  // Mars finished with places 4 and 5: no medal, and nothing left over from Earth or Venus.
  h.prefs().setInt("Mars", 10);
  h.prefs().setInt("levelNo7Position", 4);
  h.prefs().setInt("levelNo8Position", 5);
  h.click("PlanetSelectLevel");
  h.splash().LevelSelectScreenListener("Mars");
  EXPECT_FALSE(h.active("level1Main"));
  EXPECT_FALSE(h.active("level2Main"));
  EXPECT_TRUE(h.active("level1Medal0"));
  EXPECT_TRUE(h.active("level2Medal2"));
}

TEST_F(Planets, ChoosingALevelStoresItAndLoadsItsRace) {
  h.prefs().setInt("Mars", 10);
  h.prefs().setInt("Planet4", 10);
  reopenOnPlanetList();
  // A locked second level does nothing.
  h.splash().LevelSelectScreenListener("Venus");
  h.splash().LevelSelectScreenListener("Level2");
  EXPECT_TRUE(h.active("PlanetSelect"));
  EXPECT_EQ(h.prefs().getString("Level"), "");
  h.click("PlanetSelectLevel");

  h.click("MarsButton");
  const int vibrations = h.world->app().vibrationCount();
  h.click("Level2Button");
  EXPECT_EQ(h.prefs().getString("Level"), "MarsLevel2");
  EXPECT_EQ(h.prefs().getString("CurrentScene"), "Mars1");
  EXPECT_EQ(h.world->app().vibrationCount(), vibrations + 1);
  EXPECT_FALSE(h.active("PlanetSelect"));
  // A second press (the fade is still running) does not make "Mars11".
  h.splash().LevelSelectScreenListener("Level2");
  EXPECT_EQ(h.prefs().getString("CurrentScene"), "Mars1");
  EXPECT_EQ(h.world->activeScene().name(), "Hangar") << "the fade runs first";
  // The race scene is not registered in this world: the load is refused with a log line.
  h.world->runFrames(60);
  EXPECT_TRUE(h.world->log().contains("Mars1", true));

  HangarWorld other;
  bool built = false;
  other.world->sceneRegistry().add("Marcury", [&](engine::World&) { built = true; });
  other.open();
  other.buyFirstShipAndName();
  other.click("MarcuryButton");
  other.click("Level1Button");
  EXPECT_EQ(other.prefs().getString("Level"), "MarcuryLevel1");
  EXPECT_EQ(other.prefs().getString("CurrentScene"), "Marcury");
  other.world->runFrames(40);
  EXPECT_FALSE(built);
  other.world->runFrames(15);
  EXPECT_TRUE(built) << "loaded once the fade to black is over";
  EXPECT_EQ(other.world->activeScene().name(), "Marcury");
}

TEST_F(Planets, BackStepsReturnToTheShipScreen) {
  h.click("PlanetSelectBack");
  EXPECT_FALSE(h.active("LevelSelect"));
  EXPECT_TRUE(h.active("SpaceSelect"));
  EXPECT_TRUE(h.active("leftArrow")) << "the browsing layout";
  EXPECT_FALSE(h.active("playBt"));
  h.click("BackSpaceSelect");
  EXPECT_TRUE(h.active("HomePage"));
  EXPECT_FALSE(h.active("SpaceSelect"));
  EXPECT_TRUE(h.active("road"));
}

}  // namespace
