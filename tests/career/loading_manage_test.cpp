// The "LoadingCar" screen: the level's facts, the count-up and the race scene it asks for.
#include "career/loading_manage.hpp"

#include <gtest/gtest.h>

#include "engine/ui/slider.hpp"
#include "tests/career/menu_world.hpp"

namespace career::testing {
namespace {

// Seconds are split into whole minutes and a remainder: 90 gives 1 and 30. The seconds part is
// dropped when the remainder is 0, but the minutes stay even at 0, as 45 shows.
TEST(LoadingManageTexts, TimeLimit) {
  const std::pair<int, const char*> cases[] = {
      {60, "<color=white>Time Limit - 1  Min"},
      {90, "<color=white>Time Limit - 1  Min 30  Sec"},
      {180, "<color=white>Time Limit - 3  Min"},
      {45, "<color=white>Time Limit - 0  Min 45  Sec"},
  };
  for (auto [seconds, text] : cases) EXPECT_EQ(LoadingManage::timeLimitText(seconds), text) << seconds;
}

// Only the first underscore cuts, so later ones stay in the name. Without an underscore the whole
// text is returned.
TEST(LoadingManageTexts, MapNameIsTheRestAfterTheFirstUnderscore) {
  EXPECT_EQ(LoadingManage::mapNameOf("Level4"), "Level4");
  EXPECT_EQ(LoadingManage::mapNameOf("Desert_Canyon_2"), "Canyon_2");
  EXPECT_EQ(LoadingManage::mapNameOf(""), "");
}

class LoadingScreen : public MenuWorld {
 protected:
  // A race scene stand-in, so the background load can finish.
  void registerLevel(const std::string& name) {
    world.sceneRegistry().add(name, [](engine::World& w) { w.createObject("Track"); });
  }
};

// Index 4 is Level5, whose limit of 90 seconds gives the text checked below. After 2.5 seconds the
// count stands at 98% and the loading screen is still active; one second later the race scene has
// taken over.
TEST_F(LoadingScreen, ShowsTheSelectedLevelAndLoadsItsScene) {
  openMenu();
  menu().SelectLevel(4);
  registerLevel("Level5");
  ASSERT_TRUE(world.loadSceneNow("LoadingCar"));
  world.runFrame();
  EXPECT_EQ(text("modeName"), "Level - 5");
  EXPECT_EQ(text("numOfLap"), "Laps-1");
  EXPECT_EQ(text("distanceMeter"), "<color=white>Time Limit - 1  Min 30  Sec");
  EXPECT_EQ(world.instance<LoadingManage>()->target(), "Level5");
  world.runSeconds(2.5f);
  EXPECT_EQ(world.activeScene().name(), "LoadingCar");
  EXPECT_EQ(text("percent"), "98%");
  world.runSeconds(1.0f);
  EXPECT_EQ(world.activeScene().name(), "Level5");
}

// The stored text is checked before it is used as a scene name, and the return to the menu takes
// no more than two frames.
TEST_F(LoadingScreen, ANameOutsideTheLevelsReturnsToTheMenu) {
  openMenu();
  world.prefs().setString("SelectedMap", "../Splash");
  ASSERT_TRUE(world.loadSceneNow("LoadingCar"));
  world.runFrames(2);
  EXPECT_TRUE(logged("is not a career level"));
  EXPECT_EQ(world.activeScene().name(), "CareerMenu");
}

// Level1 is the choice after a first run, and its scene is deliberately not registered here. Four
// seconds outlast the 3.5 in which a registered level is reached above.
TEST_F(LoadingScreen, AnUnbuiltLevelIsLoggedAndTheScreenStays) {
  openMenu();
  ASSERT_TRUE(world.loadSceneNow("LoadingCar"));
  world.runSeconds(4);
  EXPECT_TRUE(logged("LoadingCar: loading Level1"));
  EXPECT_TRUE(logged("\"Level1\" couldn't be loaded"));
  EXPECT_EQ(world.activeScene().name(), "LoadingCar");
}

}  // namespace
}  // namespace career::testing
