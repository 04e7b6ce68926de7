// The race start on a career level: the grid camera's look round, the countdown a second after the
// fade, the first-race tip that freezes the race only while its panel is there, and the racers'
// floating labels.
#include <gtest/gtest.h>

#include "car_race/opponents/enemy_manager.hpp"
#include "car_race/opponents/opponent_control.hpp"
#include "car_race/race_control/task_manager.hpp"
#include "car_race/race_control/zu_orbits.hpp"
#include "car_race/ui/racer_name.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/time.hpp"
#include "engine/ui/text.hpp"
#include "kits/racing/player_camera.hpp"
#include "kits/racing/rank_manager.hpp"
#include "tests/car_race/career_race_fixture.hpp"

namespace {

using namespace car_race_test;

TEST(RaceStart, GridCameraOrbitsUntilTheStartThenTheCountdownFollowsTheFade) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  r.world.runFrames(2);
  auto* task = r.world.instance<car_race::TaskManager>();
  ASSERT_NE(task, nullptr);
  engine::GameObject* pivot = r.world.find("GridOrbit");
  ASSERT_NE(pivot, nullptr);
  const engine::Quat before = pivot->transform().rotation();
  r.world.runSeconds(4.4f);
  EXPECT_TRUE(task->startingGridCamera->enabled());
  EXPECT_EQ(engine::Camera::main(r.world), task->startingGridCamera.get()) << "the view on the grid";
  EXPECT_NE(pivot->transform().rotation(), before);
  EXPECT_FALSE(r.game().moveToPlayer);
  r.world.runSeconds(0.2f);
  EXPECT_FALSE(task->startingGridCamera->enabled());
  EXPECT_EQ(engine::Camera::main(r.world), task->raceCamera.get()) << "the race's own view takes over";
  EXPECT_TRUE(r.game().moveToPlayer);
  EXPECT_FALSE(r.race().raceStarted);
  // The countdown starts 1 s after the fade: "3", "2", "1" a second apart, then "GO!".
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 5));
  EXPECT_NEAR(r.world.time().timeSinceSceneLoad(), 4.5f + 1 + 3, 0.1f);
  EXPECT_EQ(r.world.find("currentLevel")->getComponent<engine::Text>()->text, "LEVEL : 1");
  // Once the chase camera runs, the pivot has moved to the start gate.
  r.world.runFrames(3);
  EXPECT_FALSE(pivot->getComponent<car_race::Zu_Orbits>()->isStarting);
  EXPECT_NEAR(engine::distance(pivot->transform().position(),
                               r.world.find("racegateStarting")->transform().position()),
              0, 0.01f);
}

TEST(RaceStart, TheFirstRaceTipFreezesTheRaceUntilClosedAndOnlyOnce) {
  CareerRace r;
  r.world.prefs().setInt(car_race::keys::FirstTimePopUp, 0);
  r.save(r.record(0));
  r.open(0);
  r.world.runSeconds(2.1f);
  engine::GameObject* tip = r.world.instance<car_race::TaskManager>()->firstPop.get();
  ASSERT_TRUE(tip && tip->activeSelf());
  EXPECT_EQ(r.world.time().timeScale(), 0);
  r.world.runFrames(600);
  EXPECT_FALSE(r.race().raceStarted) << "frozen while the tip is open";
  r.world.instance<car_race::TaskManager>()->FirstTimePopUp();
  EXPECT_EQ(r.world.time().timeScale(), 1);
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_EQ(r.world.prefs().getInt(car_race::keys::FirstTimePopUp), 100);
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 10));

  // The next race shows no tip.
  r.open(0);
  r.world.runSeconds(3);
  EXPECT_FALSE(r.world.instance<car_race::TaskManager>()->firstPop->activeSelf());
  EXPECT_EQ(r.world.time().timeScale(), 1);
}

TEST(RaceStart, ATipPanelThatGoesAwayGivesTheTimeBack) {
  CareerRace r;
  r.world.prefs().setInt(car_race::keys::FirstTimePopUp, 0);
  r.save(r.record(0));
  r.open(0);
  r.world.runSeconds(2.1f);
  ASSERT_EQ(r.world.time().timeScale(), 0);
  r.world.destroy(*r.world.instance<car_race::TaskManager>()->firstPop);
  r.world.runFrames(3);
  EXPECT_EQ(r.world.time().timeScale(), 1);
  EXPECT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 10));
}

// Labels: an opponent's label registers as its car's catch-up label; OnlyRankAhead shows it only
// for the racer one place ahead of the player and in front of it, while racing.
TEST(RacerLabels, OnlyTheRacerOnePlaceAheadShowsItsLabel) {
  CareerRace r;
  r.save(r.record(1));
  r.open(1);
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12));
  r.world.runSeconds(1.5f);
  std::vector<car_race::RacerName*> labels;
  for (const auto& racer : r.world.instance<kit::RankManager>()->racers) {
    if (racer->isPlayer()) continue;
    auto* label = racer->gameObject().getComponentInChildren<car_race::RacerName>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->visibleDistance, 500);
    EXPECT_TRUE(racer->gameObject().getComponent<car_race::EnemyManager>()->racerUI);
    EXPECT_EQ(label->racerPosition->color, (engine::Color{0, 0, 1, 1})) << "Level2 shows blue ranks";
    labels.push_back(label);
  }
  ASSERT_EQ(labels.size(), 5u);
  const int playerRank = r.race().playerStatistics()->rank;
  engine::Transform& player = r.race().player->transform();
  for (car_race::RacerName* label : labels) {
    label->refresh();
    const bool ahead = player.inverseTransformPoint(label->target->transform().position()).z > 0;
    const bool shown = label->target_stats->rank == playerRank - 1 && ahead;
    EXPECT_EQ(label->racerName->gameObject().activeSelf(), shown) << label->target_stats->racerName;
    if (shown) {
      EXPECT_EQ(label->racerPosition->text, std::to_string(playerRank - 1));
      EXPECT_EQ(label->racerName->text, label->target_stats->racerName);
      EXPECT_EQ(label->racerDistance->text.back(), 'M');
    }
  }
  // AlwaysDisplay writes the texts whatever the ranks, and notes a racer close behind the player.
  car_race::RacerName& any = *labels.front();
  any.displayMode = car_race::DisplayMode::AlwaysDisplay;
  any.refresh();
  EXPECT_EQ(any.racerName->text, any.target_stats->racerName);
  const bool behindClose =
      player.inverseTransformPoint(any.target->transform().position()).z <= 0 &&
      engine::distance(any.target->transform().position(), player.position()) <= any.visibleDistance;
  EXPECT_EQ(any.canSpeedUp, behindClose);
}

}  // namespace

namespace {

// Each level's opponents drive at the record's difficulty for it (levels 1 to 4 Easy, 5 to 14
// Meduim, 15 Hard), and keep it past their own start: the kit applies it after spawning and the
// driver's start applies what it stored.
TEST(RaceStart, TheOpponentsDriveAtTheLevelsDifficulty) {
  struct Case {
    int level;
    kits::racing::AiDifficulty difficulty;
    float sensitivity;
  };
  for (const Case c :
       {Case{0, kits::racing::AiDifficulty::Easy, 0.5f}, Case{4, kits::racing::AiDifficulty::Meduim, 6},
        Case{14, kits::racing::AiDifficulty::Hard, 8}}) {
    car_race_test::CareerRace r;
    r.save(r.record(c.level));
    r.open(c.level);
    ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12));
    int opponents = 0;
    for (const car_race::OpponentControl* ai : r.world.findObjectsOfType<car_race::OpponentControl>()) {
      ++opponents;
      EXPECT_EQ(ai->difficulty, c.difficulty) << "level " << c.level + 1;
      EXPECT_EQ(ai->accelerationSensitivity, c.sensitivity) << "level " << c.level + 1;
    }
    EXPECT_EQ(opponents, 5) << "level " << c.level + 1;
  }
}

}  // namespace
