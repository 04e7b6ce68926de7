// The career menu controller in its scene: first run, coins, level selection, cars, pop-ups,
// the back key, the pilot name, settings and daily coins.
#include "career/car_game_manager.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "career/career_sound_manager.hpp"
#include "career/save/career_defaults.hpp"
#include "career/save/career_save.hpp"
#include "career/save/record_figures.hpp"
#include "engine/app/app_services.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/files.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "kits/racing/menu_controller.hpp"
#include "kits/widgets/daily_rewards.hpp"
#include "paint_shop/brush_paint.hpp"
#include "paint_shop/tex_mat_manager.hpp"
#include "paint_shop/texture_manager.hpp"
#include "tests/career/menu_world.hpp"

namespace career::testing {
namespace {

using CarGameManagerTest = MenuWorld;

// Reads the record back from disk through a CareerSave of its own, so a comparison with it shows
// what was written, not what the menu holds in memory. A failed read marks the test as failed but
// does not stop it: EXPECT_EQ carries on and `data` is still returned.
GameData fileRecord(engine::World& w) {
  GameData data;
  EXPECT_EQ(CareerSave(w.files(), SaveHolder::RaceUI).ReadJsonData(data), ReadOutcome::Loaded);
  return data;
}

// A fresh store has no "FirstTime", so opening the menu sets up the starting career, saves it and
// then stores 100 as the mark that this is done. Level index 0 is the one open level; indices 1 to
// 14 have a dead button and a visible lock.
TEST_F(CarGameManagerTest, FirstRunShowsTheStartingCareer) {
  CarGameManager& m = openMenu();
  EXPECT_EQ(world.prefs().getInt("FirstTime"), 100);
  EXPECT_EQ(text("coinsText"), "950000");
  EXPECT_EQ(coins(), 950000);
  ASSERT_EQ(m.data.spec.size(), 4u);
  // All four cars start out owned, which is why the buying panel is hidden. The purchase tests
  // have to take a car back before they can sell it.
  for (const auto& car : m.data.spec) EXPECT_TRUE(car.purchase) << car.carName;
  EXPECT_FALSE(activeSelf("parentBuyCar"));
  for (int i = 0; i < 15; ++i) {
    auto* button = object("Level" + std::to_string(i + 1)).getComponent<engine::Button>();
    EXPECT_EQ(button->interactable, i == 0) << i;
    EXPECT_EQ(activeSelf("Level" + std::to_string(i + 1) + "Lock"), i != 0) << i;
  }
  EXPECT_EQ(world.prefs().getString("SelectedMap"), "Level1");
  EXPECT_EQ(fileRecord(world), m.data);
}

// A data.json found while "FirstTime" is unset is moved aside, not loaded. The copy takes the
// first free number: data.json.1 is already there and must survive, so the old career lands in
// data.json.2. RATE_CLICK is not part of the career and has to come through the set-up unchanged.
TEST_F(CarGameManagerTest, FirstRunKeepsAStaleCareerAsideAndLeavesTheSharedRateFlag) {
  ASSERT_TRUE(world.files().writeText("data.json", "{\"gameData\":{\"Coins\":\"old\"}}"));
  ASSERT_TRUE(world.files().writeText("data.json.1", "an even older one"));
  world.prefs().setInt("RATE_CLICK", 1);
  openMenu();
  EXPECT_TRUE(logged("Delete File"));
  EXPECT_EQ(world.files().readText("data.json.2"), "{\"gameData\":{\"Coins\":\"old\"}}");
  EXPECT_EQ(world.files().readText("data.json.1"), "an even older one");
  EXPECT_EQ(coins(), 950000);
  EXPECT_EQ(world.prefs().getInt("RATE_CLICK"), 1);
}

// "FirstTime" may become 100 after the first record has been stored, not before. If the mark were
// set despite a failed save, the next opening would take the career for set up when no file
// exists.
TEST_F(CarGameManagerTest, AFailedFirstSaveLeavesTheFirstRunToDoAgain) {
  // A directory where the file should be: nothing can be written there.
  const auto blocked = world.files().pathOf("data.json");
  // The child directory keeps `blocked` from being empty, so a plain remove cannot clear the way
  // for the file either.
  std::filesystem::create_directories(blocked / "inside");
  openMenu();
  EXPECT_EQ(world.prefs().getInt("FirstTime"), 0);
  std::filesystem::remove_all(blocked);
  openMenu();
  EXPECT_EQ(world.prefs().getInt("FirstTime"), 100);
  EXPECT_EQ(fileRecord(world).levels.levels.size(), 15u);
}

// Here "FirstTime" is already 100 and the file alone is gone. Saving 10 coins first makes the
// later 950000 proof of a new career, since neither the old balance nor a leftover copy in memory
// could give it.
TEST_F(CarGameManagerTest, AMissingFileAfterTheFirstRunSetsTheCareerUpAgain) {
  openMenu();
  setCoins(10);
  ASSERT_TRUE(menu().SaveJsonData());
  ASSERT_TRUE(world.files().remove("data.json"));
  world.prefs().setString("PlayerName", "Ace");
  openMenu();
  EXPECT_EQ(world.prefs().getString("PlayerName"), "Ace");  // the player's settings stay
  EXPECT_EQ(coins(), 950000);
  EXPECT_EQ(text("coinsText"), "950000");
}

// SelectLevel takes an index from 0, so 5 is "Level6". The index also picks the car and its
// texture: 5 = 4 * 1 + 1 gives car 1 with texture 1. The choice has to reach the paint shop, the
// menu's record, the sound manager's copy, the file and the prefs that the racing kit reads.
TEST_F(CarGameManagerTest, SelectingALevelHandsItToTheKitAndShowsItsCar) {
  CarGameManager& m = openMenu();
  m.SelectLevel(5);
  EXPECT_EQ(world.prefs().getString("SelectedMap"), "Level6");
  EXPECT_EQ(text("levelNumber"), "LEVEL-6");
  EXPECT_EQ(world.instance<paint_shop::TexMatManager>()->counter, 1);
  EXPECT_EQ(world.instance<paint_shop::TextureManager>()->selectedTex, 1);
  EXPECT_EQ(m.data.spec[1].selectedTex, 1);
  EXPECT_EQ(world.instance<CareerSoundManager>()->data.levels.SelectedMap, 5);
  EXPECT_EQ(world.instance<CareerSoundManager>()->data.selectedCar, 1);
  EXPECT_EQ(fileRecord(world).levels.SelectedMap, 5);
  const auto kit = kits::racing::MenuController::readRaceSettings(world.prefs());
  EXPECT_EQ(kit, (kits::racing::RaceSettings{1, 3, 1, 5}));
}

TEST_F(CarGameManagerTest, LevelsOutsideTheListChangeNothing) {
  CarGameManager& m = openMenu();
  // Valid indices run from 0 to 14, so -1 and 15 are the nearest ones outside. The menu opens on
  // level 0, and a refused call has to leave both the pref and the record there.
  for (int bad : {-1, 15, 99}) {
    m.SelectLevel(bad);
    EXPECT_EQ(world.prefs().getString("SelectedMap"), "Level1") << bad;
    EXPECT_EQ(m.data.levels.SelectedMap, 0) << bad;
  }
}

// Levels share cars in groups of four: the index divided by 4 is the car and the remainder is the
// texture. Index 11 gives car 2 with texture 3, and 12 starts car 3 with texture 0. The last
// level, 14, stops at texture 2, and an index outside 0 to 14 gives an empty result.
TEST_F(CarGameManagerTest, TheCarOfEachLevel) {
  struct Case {
    int level, car, texture;
  };
  for (const Case c :
       {Case{0, 0, 0}, Case{3, 0, 3}, Case{4, 1, 0}, Case{11, 2, 3}, Case{12, 3, 0}, Case{14, 3, 2}}) {
    const auto got = CarGameManager::carAndTextureOfLevel(c.level);
    // The result is checked before it is dereferenced, and ASSERT leaves the test at once if it is
    // empty.
    ASSERT_TRUE(got) << c.level;
    EXPECT_EQ(*got, std::pair(c.car, c.texture)) << c.level;
  }
  EXPECT_FALSE(CarGameManager::carAndTextureOfLevel(15));
  EXPECT_FALSE(CarGameManager::carAndTextureOfLevel(-1));
}

// Index 7 lies past the end of both lists, one emptied and one cut to three entries. SelectLevel
// and CheckLockedUnlockedLevel both meet the short record, yet together they may log it once, and
// "Level8" has to come from the defaults.
TEST_F(CarGameManagerTest, AShortRecordIsReportedOnceAndReadFromTheDefaults) {
  CarGameManager& m = openMenu();
  m.data.levels.Map.clear();
  m.data.levels.levels.resize(3);
  // Clears what opening the menu logged, so the count below covers the two calls alone.
  world.log().clearHistory();
  m.SelectLevel(7);
  m.CheckLockedUnlockedLevel();
  EXPECT_EQ(world.prefs().getString("SelectedMap"), "Level8");
  int reports = 0;
  for (const auto& line : world.log().history())
    reports += line.text.find("level lists are short") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(m.data.levels.levels.size(), 3u);  // read-only: the record is not filled in
}

// The panel's figures and the step that is bought have to agree: 80 to 100 for top speed and 15 to
// 13 for acceleration, at 2000 coins. 950000 - 2000 leaves 948000, and the upgraded car must
// already be in the file.
TEST_F(CarGameManagerTest, AnUpgradePreviewsAndAppliesTheSameStep) {
  CarGameManager& m = openMenu();
  ASSERT_EQ(m.carName, "SUV EXTREME X1");
  m.ShowUpgrade();
  EXPECT_EQ(text("ugradeDetails1"), CarGameManager::upgradeLine("80", "100"));
  // Acceleration is shown in seconds, so an upgrade lowers it while the other figures rise.
  EXPECT_EQ(text("ugradeDetails0"), CarGameManager::upgradeLine("15", "13"));
  EXPECT_EQ(text("updatePrice"), "2000");
  m.LetsUpgrade();
  const auto& car = m.data.spec[0];
  EXPECT_EQ(car.topSpeed, 100);
  EXPECT_EQ(car.acceleration, 13);
  EXPECT_FLOAT_EQ(car.handling, 4.0f);
  EXPECT_EQ(car.nitro, 8);
  EXPECT_EQ(car.updateCount, 1);
  EXPECT_EQ(coins(), 948000);
  EXPECT_EQ(fileRecord(world).spec[0], car);
}

// Five calls, three upgrades: the steps cost 2000, 5000 and 10000, leaving 933000, and the last
// two calls neither upgrade nor charge.
TEST_F(CarGameManagerTest, UpgradesStopAtThreeAndChargeOncePerStep) {
  CarGameManager& m = openMenu();
  for (int i = 0; i < 5; ++i) m.LetsUpgrade();
  EXPECT_EQ(m.data.spec[0].updateCount, 3);
  EXPECT_EQ(coins(), 950000 - 2000 - 5000 - 10000);
  m.ShowUpgrade();
  EXPECT_FALSE(activeSelf("upgradeBt"));
  EXPECT_FALSE(activeSelf("coinsPopUp"));
  // With no further step to preview, the line holds the current top speed alone instead of a pair
  // of values.
  EXPECT_EQ(text("ugradeDetails1"), "<size=70>140</size>");
}

TEST_F(CarGameManagerTest, TheUpgradePanelSaysWhenACarHasEveryUpgrade) {
  CarGameManager& m = openMenu();
  // The panel is opened before the upgrade in each round, so `step` is the number of upgrades the
  // car already has. At 3 the notice replaces the button, and the LetsUpgrade that follows has
  // nothing left to apply.
  for (int step = 0; step <= 3; ++step) {
    m.ShowUpgrade();
    EXPECT_EQ(activeSelf("upgradesDone"), step == 3) << step;
    EXPECT_EQ(activeSelf("upgradeBt"), step < 3) << step;
    m.LetsUpgrade();
  }
  EXPECT_EQ(text("upgradesDone"), "Fully upgraded");
}

TEST_F(CarGameManagerTest, TheMenuAndLoadingScreenShowTheirOwnSkyAfterARace) {
  for (const char* scene : {"CareerMenu", "LoadingCar"}) {
    // What a race leaves in the world's render settings.
    engine::RenderSettings& look = engine::renderSettings(world);
    // The race look is set again for each scene. Otherwise the menu would already have cleaned it
    // up and the loading screen would pass without doing anything.
    look.skybox = engine::makeMaterial("Sky Level1", engine::Color{0.5f, 0.6f, 0.8f, 1});
    look.fog = true;
    look.ambientLight = engine::Color{0.8f, 0.9f, 1.2f, 1};
    ASSERT_TRUE(world.loadSceneNow(scene));
    world.runFrames(1);
    const engine::RenderSettings& now = engine::renderSettings(world);
    ASSERT_TRUE(now.skybox) << scene;
    EXPECT_EQ(now.skybox->color(), engine::Color::fromBytes(18, 22, 40)) << scene;
    EXPECT_FALSE(now.fog) << scene;
    // Compared with a freshly built RenderSettings, so the ambient light must be back at the
    // engine's default, not merely changed.
    EXPECT_EQ(now.ambientLight, engine::RenderSettings{}.ambientLight) << scene;
  }
}

TEST_F(CarGameManagerTest, AnUpgradeWithTooFewCoinsChangesNothing) {
  CarGameManager& m = openMenu();
  // One coin short of the first upgrade's price of 2000.
  setCoins(1999);
  m.LetsUpgrade();
  EXPECT_TRUE(activeSelf("noEnoughCoins"));
  EXPECT_EQ(m.data.spec[0].updateCount, 0);
  EXPECT_EQ(coins(), 1999);
}

// The starting career owns all its cars, so these tests put the second one back on sale. The
// change is made in the menu's copy and reaches the file with the purchase.
class CarPurchase : public MenuWorld {
 protected:
  // The second car for sale at `price`, shown in the picker.
  void offerCar(int price) {
    openMenu();
    menu().data.spec[1].purchase = false;
    menu().data.spec[1].price = price;
    // Moves the picker from the first car to the second, which makes the menu take up the name,
    // price and buying panel of the edited car. The record must therefore be changed before this
    // call.
    world.instance<paint_shop::TexMatManager>()->ChangeCar(true);
    // An ASSERT in a helper leaves the helper alone; the calling test still runs on after a
    // failure here.
    ASSERT_EQ(menu().carName, "HUMMER DELUXE");
  }
};

// A price equal to the balance is the highest that can still be paid. Looking at an unowned car
// does not select it: selectedCar stays 0 and the way back into selection stays hidden until the
// purchase has gone through. PopUpManage(3) puts the question and SuccessResponse carries out the
// answer.
TEST_F(CarPurchase, ACarCostingTheWholeBalanceLeavesNothing) {
  offerCar(950000);
  EXPECT_TRUE(activeSelf("parentBuyCar"));
  EXPECT_EQ(text("priceOfCar"), "950000");
  EXPECT_FALSE(activeSelf("carSelectBack"));
  EXPECT_EQ(menu().data.selectedCar, 0);
  menu().PopUpManage(3);
  EXPECT_EQ(text("popupText"), "Do you Want to buy HUMMER DELUXE For 950000 Coins");
  menu().SuccessResponse();
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(menu().data.spec[1].purchase);
  EXPECT_EQ(menu().data.selectedCar, 1);
  EXPECT_FALSE(activeSelf("parentBuyCar"));
  EXPECT_TRUE(activeSelf("carSelectBack"));
  EXPECT_EQ(text("coinsText"), "0");
  EXPECT_TRUE(fileRecord(world).spec[1].purchase);
  // A second confirmation has nothing left to buy.
  menu().SuccessResponse();
  EXPECT_EQ(coins(), 0);
}

TEST_F(CarPurchase, ThePriceComesFromTheRecordNotTheLabel) {
  offerCar(5000);
  // Falsifies the label after the car has been offered. A purchase that read its price from the
  // screen would leave 949999 coins instead of 945000.
  object("priceOfCar").getComponent<engine::Text>()->text = "1";
  menu().PopUpManage(3);
  menu().SuccessResponse();
  EXPECT_EQ(coins(), 945000);
}

TEST_F(CarPurchase, TooFewCoinsShowTheNotEnoughPanel) {
  // One coin more than the starting balance of 950000.
  offerCar(950001);
  menu().PopUpManage(3);
  menu().SuccessResponse();
  EXPECT_TRUE(logged("No Enough Coins"));
  EXPECT_TRUE(activeSelf("noEnoughCoins"));
  EXPECT_FALSE(menu().data.spec[1].purchase);
  EXPECT_EQ(coins(), 950000);
}

// Kinds 1, 2 and 4 have fixed texts. Kind 3 builds its question from the car's name and price and
// is checked with the purchases. The kind is also stored in the prefs as "popUpManager".
TEST_F(CarGameManagerTest, PopUpTexts) {
  CarGameManager& m = openMenu();
  struct Case {
    int kind;
    const char* title;
    const char* content;
  };
  for (const Case c : {Case{1, "MORE GAMES", "DO YOU WANT TO PLAY OUR OTHER  GAMES ?"},
                       Case{2, "Quit", "Do you really want to\nquit this game?"},
                       Case{4, "RATE US", "LIKE THE GAME ? PLEASE GIVE US GOOD RATING"}}) {
    m.PopUpManage(c.kind);
    EXPECT_EQ(world.prefs().getInt("popUpManager"), c.kind);
    EXPECT_EQ(text("popupTitle"), c.title);
    EXPECT_EQ(text("popupText"), c.content);
  }
}

// A scripted press takes effect in the next frame, so each one is followed by runFrame. Back may
// open the question but never answers it: the app quits through the confirm button.
TEST_F(CarGameManagerTest, TheBackKeyOnHomeAsksToQuitAndConfirmingQuits) {
  openMenu();
  world.input().scripted().pressBack();
  world.runFrame();
  EXPECT_TRUE(shown("popup"));
  EXPECT_EQ(text("popupTitle"), "Quit");
  // A second back while the question is open does nothing more.
  world.input().scripted().pressBack();
  world.runFrame();
  EXPECT_FALSE(world.quitRequested());
  click("confirmBtn");
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(CarGameManagerTest, TheBackKeyLeavesTheLevelListForHome) {
  openMenu();
  click("playBtn");
  ASSERT_TRUE(shown("LevelSelect"));
  world.input().scripted().pressBack();
  world.runFrame();
  EXPECT_FALSE(shown("LevelSelect"));
  EXPECT_TRUE(shown("Home"));
  EXPECT_FALSE(shown("popup"));
}

// While the upgrade panel is open, back must not leave the car selection underneath it. Once the
// panel has been closed by its own button, the same key steps back to the level list.
TEST_F(CarGameManagerTest, TheBackKeyLeavesTheCarSelectionUnlessAnUpgradeIsOpen) {
  openMenu();
  click("playBtn");
  click("levelNextBtn");
  ASSERT_TRUE(shown("CarSelect"));
  click("upgradeCar");
  ASSERT_TRUE(shown("upgrade"));
  world.input().scripted().pressBack();
  world.runFrame();
  EXPECT_TRUE(shown("CarSelect"));
  click("closeUpgrade");
  ASSERT_FALSE(shown("upgrade"));
  // Runs a frame with the panel already closed, apart from the one that handles the next press.
  world.runFrame();
  world.input().scripted().pressBack();
  world.runFrame();
  EXPECT_FALSE(shown("CarSelect"));
  EXPECT_TRUE(shown("LevelSelect"));
  EXPECT_FALSE(shown("touchpad"));
  EXPECT_TRUE(shown("carSelectionIn"));
}

// The paint screen was entered from Home through the garage button, so back leads there and not to
// the car selection. The brush component has to be switched off as well, not just the screen
// hidden.
TEST_F(CarGameManagerTest, TheBackKeyLeavesThePaintScreenWhereItWasOpened) {
  openMenu();
  click("garageBtn");
  ASSERT_TRUE(shown("MofifyCar"));
  world.input().scripted().pressBack();
  world.runFrame();
  EXPECT_FALSE(shown("MofifyCar"));
  EXPECT_TRUE(shown("Home"));
  EXPECT_FALSE(world.find("UICamera")->getComponent<paint_shop::BrushPaint>()->enabled());
}

// "FinishRace" is used up on opening: the level list replaces Home once and the flag goes back to
// 0.
TEST_F(CarGameManagerTest, ReturningFromARaceOpensTheLevelList) {
  world.prefs().setInt("FinishRace", 1);
  openMenu();
  EXPECT_TRUE(shown("LevelSelect"));
  EXPECT_FALSE(shown("Home"));
  EXPECT_EQ(world.prefs().getInt("FinishRace"), 0);
}

// Angle brackets and outer spaces are removed before the length counts. "<<>>x" leaves one letter
// and "  ab  " two, both refused, while the three of "Ace" are enough. "<b>Max</b>" loses its
// brackets but keeps the other characters, and a long name is cut to 16.
TEST_F(CarGameManagerTest, PilotNames) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused
  };
  for (const Case c :
       {Case{"ab", nullptr}, Case{"  ab  ", nullptr}, Case{"<<>>x", nullptr}, Case{"Ace", "Ace"},
        Case{"  <b>Max</b> ", "bMax/b"}, Case{"Verylongpilotnamethatgoeson", "Verylongpilotnam"}}) {
    openMenu();
    // A known earlier name shows that a refusal leaves the stored one alone.
    world.prefs().setString("PlayerName", "before");
    menu().userName->setText(c.typed);
    menu().UserNameFinal();
    EXPECT_EQ(world.prefs().getString("PlayerName"), c.stored ? c.stored : "before") << c.typed;
    if (!c.stored) {
      EXPECT_EQ(menu().userName->placeholder->text, "Enter your Name Properly") << c.typed;
    }
    // The refusal shows under the field, where the typed text does not hide it.
    EXPECT_EQ(text("nameNotice"), c.stored ? "" : "Enter your Name Properly") << c.typed;
  }
}

TEST_F(CarGameManagerTest, DefaultNameAndItsDisplay) {
  CarGameManager& m = openMenu();
  m.DefaultNameSet();
  const std::string name = world.prefs().getString("PlayerName");
  // rfind with position 0 tests for a prefix; substr(6) then skips the six letters of "Player" to
  // reach the number, which lies between 0 and 998.
  ASSERT_EQ(name.rfind("Player", 0), 0u);
  const int n = std::stoi(name.substr(6));
  EXPECT_GE(n, 0);
  EXPECT_LE(n, 998);
  m.UserNameDefaultShow();
  EXPECT_EQ(text("placrHolder"), name);
}

// The first day gives 500 and the second 1000, so the balance goes 950500, then 951500. After the
// missed days the table is back at its first gift, 500, which makes 952000.
TEST_F(CarGameManagerTest, DailyRewardsCreditOneGiftPerDay) {
  CarGameManager& m = openMenu();
  auto* rewards = world.find("dailyRewards", true)->getComponent<kits::widgets::DailyRewards>();
  std::int64_t now = 20000 * 86400LL;
  // The clock reads the local `now` by reference, so changing that variable moves the day. It
  // starts on an exact multiple of 86400 seconds, and adding 86400 is the next day.
  rewards->now = [&now] { return now; };
  rewards->Claim();
  EXPECT_EQ(coins(), 950500);
  rewards->Claim();  // same day
  EXPECT_EQ(coins(), 950500);
  now += 86400;
  rewards->Claim();
  EXPECT_EQ(coins(), 951500);
  now += 3 * 86400;  // days missed: the table starts over
  rewards->Claim();
  EXPECT_EQ(coins(), 952000);
  EXPECT_EQ(text("coinsText"), "952000");
  EXPECT_EQ(m.data, fileRecord(world));
}

// The status text follows the clock and the claim from frame to frame, hence a frame before each
// check. In the last step nothing is clicked: moving the clock on by a day is enough to offer day
// 2.
TEST_F(CarGameManagerTest, TheDailyPopUpSaysWhatItGivesAndWhenItWasClaimed) {
  openMenu();
  auto* rewards = world.find("dailyRewards", true)->getComponent<kits::widgets::DailyRewards>();
  std::int64_t now = 20000 * 86400LL;
  rewards->now = [&now] { return now; };
  ASSERT_TRUE(click("dailyRewardBtn"));
  world.runFrames(1);
  EXPECT_EQ(text("dailyStatus"), "Day 1 of 7: 500 coins to claim");
  ASSERT_TRUE(click("claimBtn"));
  world.runFrames(1);
  EXPECT_EQ(text("dailyStatus"), "Claimed today.\nCome back tomorrow for day 2: 1000 coins");
  now += 86400;
  world.runFrames(1);
  EXPECT_EQ(text("dailyStatus"), "Day 2 of 7: 1000 coins to claim");
}

TEST_F(CarGameManagerTest, EveryFigureOfTheCarCardIsFilledAndCaptioned) {
  CarGameManager& m = openMenu();
  m.SelectLevel(0);
  m.Buying_Options();
  const char* captions[4] = {"Acceleration", "Top speed", "Handling", "Nitro"};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    // The figures carry size tags, so an empty value could still be a non-empty string. Stripping
    // the tags checks what the player sees.
    EXPECT_NE(engine::Text::stripRichText(text("carDetails" + n)), "") << i;
    EXPECT_EQ(text("carDetailsCaption" + n), captions[i]);
  }
  EXPECT_EQ(engine::Text::stripRichText(text("carDetails0")), "15 sec");
  EXPECT_EQ(engine::Text::stripRichText(text("carDetails2")), "2.4 gs");
  EXPECT_EQ(object("carSlider0").getComponent<engine::Slider>()->value(), 15.0f);
  EXPECT_EQ(text("numberOfCar"), "Car 1 of 4");
}

// Switching a toggle has to reach the record, the file and the volume of the playing source
// together, and the sound toggle's picture too. Switching sound on again restores its full volume.
TEST_F(CarGameManagerTest, SoundAndMusicTogglesReachTheRecordAndTheSources) {
  CarGameManager& m = openMenu();
  auto* sound = world.find("soundToggle", true)->getComponent<engine::Toggle>();
  auto* music = world.find("musicToggle", true)->getComponent<engine::Toggle>();
  sound->setIsOn(false);
  music->setIsOn(false);
  EXPECT_FALSE(m.data.Sound);
  EXPECT_FALSE(fileRecord(world).Music);
  EXPECT_EQ(world.instance<CareerSoundManager>()->sound->volume, 0.0f);
  EXPECT_EQ(world.instance<CareerSoundManager>()->music->volume, 0.0f);
  EXPECT_EQ(sound->gameObject().getComponent<engine::Image>()->sprite.name, "SoundOff");
  sound->setIsOn(true);
  EXPECT_EQ(world.instance<CareerSoundManager>()->sound->volume, 1.0f);
  EXPECT_TRUE(fileRecord(world).Sound);
}

TEST_F(CarGameManagerTest, ControlToggles) {
  openMenu();
  // Emptied first, so that the "True" below must come from switching to touch control.
  world.prefs().setString("AutoAcceleration", "");
  auto* tilt = world.find("tiltToggle", true)->getComponent<engine::Toggle>();
  tilt->setIsOn(false);
  EXPECT_EQ(world.prefs().getString("MobileControlType"), "Touch");
  EXPECT_EQ(world.prefs().getString("AutoAcceleration"), "True");
  tilt->setIsOn(true);
  EXPECT_EQ(world.prefs().getString("MobileControlType"), "Tilt");
  // The control type follows the toggle switched last: this one replaces the "Tilt" stored just
  // before.
  world.find("touchToggle", true)->getComponent<engine::Toggle>()->setIsOn(true);
  EXPECT_EQ(world.prefs().getString("MobileControlType"), "Touch");
  // What the racing kit reads back at race start.
  const auto player = kits::racing::MenuController::readPlayerSettings(world.prefs());
  EXPECT_EQ(player.playerName, "You");
  EXPECT_FALSE(player.tilt);
  EXPECT_TRUE(player.autoAcceleration);
}

// Opening the menu is enough to apply these to the app; no settings screen is visited.
TEST_F(CarGameManagerTest, DeviceSettings) {
  openMenu();
  auto& app = world.app();
  EXPECT_EQ(app.targetFrameRate, 60);
  EXPECT_EQ(app.vSyncCount, 0);
  EXPECT_EQ(app.antiAliasing, -10);
  EXPECT_EQ(app.sleepTimeout, engine::AppServices::kNeverSleep);
  EXPECT_EQ(app.shadowCascades, 2);
  EXPECT_EQ(app.shadowDistance, 70);
}

}  // namespace
}  // namespace career::testing

namespace career::testing {
namespace {

// Unlike a first run, "FirstTime" is already 100 here. The broken file is still kept, as
// data.json.1, but the player's prefs stay and the first run's "Delete File" line must not be
// logged.
TEST_F(CarGameManagerTest, AnUnreadableFileIsKeptAsideAndANewCareerSetUp) {
  openMenu();
  world.prefs().setString("PlayerName", "Ace");
  ASSERT_TRUE(world.files().writeText("data.json", "{ not json"));
  openMenu();
  EXPECT_EQ(world.files().readText("data.json.1"), "{ not json");
  EXPECT_EQ(coins(), 950000);
  EXPECT_EQ(fileRecord(world).spec.size(), 4u);
  EXPECT_EQ(world.prefs().getString("PlayerName"), "Ace");
  EXPECT_FALSE(logged("Delete File"));
}

// Figures a save file may hold at the ends of the int range: the stars total, the track number
// and the upgrade steps are taken in 64 bits and clamped, never overflowed (the UBSan build runs
// this table).
TEST_F(CarGameManagerTest, FiguresAtTheIntLimitsAreClampedNotOverflowed) {
  // Static, so the lambdas with an empty capture list can use the limits too.
  static constexpr int kMax = std::numeric_limits<int>::max();
  static constexpr int kMin = std::numeric_limits<int>::min();
  // `edit` changes the record before it is saved, `play` drives the menu that has read it back,
  // and `check` looks at the outcome.
  struct Case {
    const char* name;
    std::function<void(GameData&)> edit;
    std::function<void(CarGameManager&)> play;
    std::function<void(CarGameManager&)> check;
  };
  const Case cases[] = {
      {"every level at the most stars",
       [](GameData& d) { std::fill(d.levels.stars.begin(), d.levels.stars.end(), kMax); },
       [](CarGameManager&) {},
       [&](CarGameManager& m) {
         // Two such levels already add up to 4294967294, past the int range, so the total has to
         // stop at 2147483647.
         EXPECT_EQ(m.data.levels.totalStars, kMax);
         EXPECT_EQ(text("totalstar"), std::to_string(kMax));
       }},
      {"every level at the fewest stars",
       [](GameData& d) { std::fill(d.levels.stars.begin(), d.levels.stars.end(), kMin); },
       [](CarGameManager&) {}, [](CarGameManager& m) { EXPECT_EQ(m.data.levels.totalStars, kMin); }},
      {"a track past the last int", [](GameData& d) { d.levels.Map[2] = kMax; },
       [](CarGameManager& m) { m.SelectLevel(2); },
       [&](CarGameManager&) { EXPECT_EQ(world.prefs().getString("SelectedMap"), "Level3"); }},
      {"a car at the ends of every figure",
       [](GameData& d) {
         // Each figure sits at the end its upgrade moves towards: acceleration falls, while top
         // speed and nitro rise. The step must leave all three where they are and still count, so
         // updateCount becomes 1.
         d.spec[0].acceleration = kMin;
         d.spec[0].topSpeed = kMax;
         d.spec[0].nitro = kMax;
       },
       [](CarGameManager& m) {
         m.Buying_Options();
         m.ShowUpgrade();
         m.LetsUpgrade();
       },
       [&](CarGameManager& m) {
         EXPECT_EQ(m.data.spec[0].acceleration, kMin);
         EXPECT_EQ(m.data.spec[0].topSpeed, kMax);
         EXPECT_EQ(m.data.spec[0].nitro, kMax);
         EXPECT_EQ(m.data.spec[0].updateCount, 1);
         EXPECT_EQ(fileRecord(world).spec[0], m.data.spec[0]);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CarGameManager& first = openMenu();
    // The cases share one world, so each begins from a fresh starting record; otherwise the edits
    // and upgrades of the case before would carry over.
    first.data = defaultGameData({1, 1, 1, 1}, key());
    c.edit(first.data);
    ASSERT_TRUE(first.SaveJsonData());
    CarGameManager& m = openMenu();  // reads the edited file
    // The upgrade works on the car on show, so the edited first car has to be the one shown.
    ASSERT_EQ(m.carName, m.data.spec[0].carName);
    c.play(m);
    c.check(m);
  }
  // The race interface sums its stars the same way.
  EXPECT_EQ(clampedTotal({kMax, kMax, 1}), kMax);
  // The lower end: one below the smallest int stays at the smallest int.
  EXPECT_EQ(clampedTotal({kMin, -1}), kMin);
}

// A save that fails is shown to the player; the change stays in the menu's copy, and the next save
// that works stores it.
TEST_F(CarGameManagerTest, AFailedSaveIsShownAndTheNextOneStoresTheChange) {
  CarGameManager& m = openMenu();
  const auto file = world.files().pathOf("data.json");
  std::filesystem::remove(file);
  // A directory with something in it takes the file's place, so the save triggered by the next
  // call fails.
  std::filesystem::create_directories(file / "in-the-way");
  m.DailyRewardCoins(5000);
  EXPECT_TRUE(activeSelf("popup"));
  ASSERT_FALSE(m.moreGames.empty());
  EXPECT_EQ(m.moreGames[0]->text, CarGameManager::kNotSavedTitle);
  // Checks the beginning alone, as the notice may go on after the fixed text.
  EXPECT_EQ(m.moreGames[1]->text.rfind(CarGameManager::kNotSavedText, 0), 0u) << m.moreGames[1]->text;
  EXPECT_TRUE(world.files().saves().failing());
  EXPECT_EQ(coins(), 955000);
  // Confirming the notice does nothing but close it (the last stored kind was not replayed).
  m.SuccessResponse();
  EXPECT_FALSE(world.app().quitRequested());

  std::filesystem::remove_all(file);
  // The later save writes the whole record: 950000 + 5000 + 1 = 955001 shows that the reward from
  // the failed save was stored along with the new coin.
  m.DailyRewardCoins(1);
  EXPECT_FALSE(world.files().saves().failing());
  EXPECT_EQ(*readCoins(fileRecord(world), key()).value, 955001);
}

// A store whose values could not be read (here prefs.sqlite is a directory) says nothing about a
// first run: the career on disk is shown as it is, no save replaces it for the run, and the player
// is told. Without a career on disk the starting one is played and nothing is written.
TEST(CareerMenuOnAnUnreadableStore, TheCareerIsShownAsSavedAndNeverReplaced) {
  namespace fs = std::filesystem;
  for (const bool careerOnDisk : {true, false}) {
    SCOPED_TRACE(careerOnDisk ? "a career on disk" : "no career on disk");
    std::string pattern = (fs::temp_directory_path() / "tridrive-career-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string itself, so `dir` has to be taken
    // from `pattern` afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // Opens the menu in a world made by the test, not by the fixture: the coin key is prepared
    // first, then the scenes are registered and loaded. The returned manager belongs to that world
    // and must not be used after it closes.
    const auto open = [](engine::World& w) -> CarGameManager& {
      EXPECT_EQ(prepareCoinKey(w.settings()), "");
      scenes::career::registerCareerMenuScenes(w);
      EXPECT_TRUE(w.loadSceneNow("CareerMenu"));
      w.runFrames(2);
      return *w.instance<CarGameManager>();
    };
    if (careerOnDisk) {
      // This world ends with the block, so it has let go of the store before prefs.sqlite is
      // replaced below.
      engine::World earlier({.dataDir = dir});
      open(earlier).DailyRewardCoins(5000);
    }
    // Builds a new Files on each call, so the text comes from the disk and not through the world
    // under test.
    const auto fileText = [&] { return engine::Files(dir).readText("data.json"); };
    const auto before = fileText();
    fs::remove_all(dir / "prefs.sqlite");
    fs::create_directory(dir / "prefs.sqlite");
    {
      engine::World world({.dataDir = dir});
      CarGameManager& m = open(world);
      EXPECT_FALSE(world.prefs().persistent());
      EXPECT_EQ(m.data.spec.size(), 4u);
      // The saved career shows the earlier reward, 950000 + 5000; without one, the starting
      // balance is played.
      EXPECT_EQ(*readCoins(m.data, coinKey(world.settings())).value, careerOnDisk ? 955000 : 950000);
      EXPECT_TRUE(m.popup->activeSelf());
      EXPECT_EQ(m.moreGames[0]->text, CarGameManager::kReadOnlyTitle);
      EXPECT_TRUE(world.log().contains("read-only for this run", true));
      // Three changes that would otherwise be saved. The file must still read as it did before
      // this world opened, and no numbered copy may appear, since an unreadable store must not
      // pass for a first run.
      m.SelectLevel(1);
      m.DailyRewardCoins(7);
      m.SoundCall(false);
      EXPECT_TRUE(world.files().saves().failing());
      EXPECT_EQ(fileText(), before) << "the career on disk was replaced";
      EXPECT_FALSE(fs::exists(dir / "data.json.1")) << "the career was moved aside";
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace career::testing
