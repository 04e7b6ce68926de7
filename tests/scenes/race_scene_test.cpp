// The ten race scenes as built: what every race component finds in its scene fields, the names
// scripts address, the intro countdown, the sound hub for races opened on their own, and a whole
// race's outcome (deterministic for a seed, every AI ship through the finish).
#include "scenes/space/race_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/animation/timeline.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "hover_race/ai/ai_controller.hpp"
#include "hover_race/ai/enemy_sensor.hpp"
#include "hover_race/effects/ship_ui.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_control/start_signal.hpp"
#include "hover_race/race_order/finish_line.hpp"
#include "hover_race/race_order/lap_checker.hpp"
#include "hover_race/race_order/lap_time_ui.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/race_order/way_point_value.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "hover_race/sound/sound_ids.hpp"
#include "hover_race/sound/sound_manager.hpp"
#include "kits/widgets/path_follower.hpp"
#include "race_world.hpp"
#include "scenes/space/demo_autopilot.hpp"
#include "scenes/space/race_levels.hpp"
#include "scenes/space/scoreboard_rows.hpp"

namespace scenes::space {
// Test names and failure messages show the level by its scene name.
void PrintTo(const RaceLevel& level, std::ostream* os) { *os << level.scene; }
}  // namespace scenes::space

namespace {

using hover_race::GameManager;
using hover_race::RaceManager1;
using race_test::raceWorld;
using race_test::runUntil;

// Reads the text of the label object called `name`. The second argument of `find` lets it reach
// inactive objects too, which the countdown needs once "Go!" has left the screen. Where there is
// no such object, or it has no Text, the result is a phrase with the name in it, so a comparison
// fails with a readable message instead of following a null pointer.
std::string text(engine::World& world, const char* name) {
  engine::GameObject* o = world.find(name, true);
  auto* t = o ? o->getComponent<engine::Text>() : nullptr;
  return t ? t->text : "(no label " + std::string(name) + ")";
}

// Holds no state of its own: each test takes one level as its parameter and builds its own world
// from that level's scene name, so nothing carries over between levels.
class EveryRaceScene : public ::testing::TestWithParam<scenes::space::RaceLevel> {};

// Checks the scene as loading leaves it: no frame is run here, so whatever is expected below must
// be in place by the time `loadSceneNow` returns.
TEST_P(EveryRaceScene, WiresEveryFieldTheRaceComponentsRead) {
  const auto& level = GetParam();
  auto world = raceWorld(level.scene);
  ASSERT_EQ(world->activeScene().name(), level.scene);
  GameManager* game = world->instance<GameManager>();
  RaceManager1* order = world->instance<RaceManager1>();
  ASSERT_TRUE(game && order);
  // Both managers must sit on one game object, so the addresses of their owners are compared
  // rather than their names.
  EXPECT_EQ(&game->gameObject(), &order->gameObject());
  EXPECT_EQ(game->CurrentLevel, level.level);
  EXPECT_EQ(game->numberOfLaps, 3);
  EXPECT_EQ(order->timeLeft, level.timeLeft);

  // Every scene reference of the controller is set.
  const engine::Ref<engine::GameObject>* objects[] = {
      &game->gameOverUI,      &game->scoreBoard,      &game->touchControl, &game->minimap,
      &game->pauseAlert,      &game->beforeGameStart, &game->warpSystem,   &game->controlIconChange,
      &game->cutSceneManager, &game->wrongSide};
  for (const auto* ref : objects) EXPECT_TRUE(*ref);
  EXPECT_TRUE(game->lapTimeUI && game->crash_out_title && game->raceControls && game->lapUI &&
              game->ShieldObj && game->NitroObj && game->sliderShield && game->NitroSlider &&
              game->shieldRemaining && game->nitroRemaining && game->levelNo && game->Totallaps &&
              game->planetName && game->textureChange);
  EXPECT_EQ(game->allRewardValues.size(), 3u);
  EXPECT_EQ(game->allPlanet.size(), 5u);
  EXPECT_EQ(game->controlIcon.size(), 2u);
  EXPECT_GE(game->OutOfRank_Crash.size(), 3u);
  // The hangar's choice is flying; its labels came with it.
  ASSERT_TRUE(game->vehicleMovement);
  // `raceWorld` stores "Ship-1" as the selected ship unless told otherwise, and that stored choice
  // is what makes this the flying model.
  EXPECT_EQ(game->vehicleMovement->gameObject().name(), "Ship-1");
  EXPECT_TRUE(game->shipUI);
  EXPECT_TRUE(game->vehicleMovement->timerText && game->vehicleMovement->firePoint &&
              game->vehicleMovement->shield && game->vehicleMovement->shipBody);

  // Four player models named as the hangar sells them, only the chosen one active.
  ASSERT_EQ(game->allShips.size(), 4u);
  // Names count from one and the list from zero, so index 0 is "Ship-1", the chosen and only
  // active model, and index 3 is "Ship-4". The size asserted above keeps the index in range.
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& ship = *game->allShips[static_cast<std::size_t>(i)];
    EXPECT_EQ(ship.name(), "Ship-" + std::to_string(i + 1));
    EXPECT_EQ(ship.tag(), "Player");
    EXPECT_EQ(ship.activeSelf(), i == 0);
    engine::GameObject* sensor = ship.findChild("PlayerSensor");
    // An assertion rather than an expectation, as the next line reads through the pointer.
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->tag(), "PlayerSensor");
    EXPECT_TRUE(ship.findChild("Body"));
  }

  // Five racers, four of them AI ships with a finish sensor and a path to follow.
  ASSERT_EQ(order->allShips.size(), 8u);  // the four models (one flying) and the four AI ships
  const auto enemies = world->findAllWithTag("Enemy");
  // Tags pick out the AI ships, as `order->allShips` mixes them with the four player models: 4 + 4
  // = 8 entries, of which five race.
  ASSERT_EQ(enemies.size(), 4u);
  for (engine::GameObject* enemy : enemies) {
    SCOPED_TRACE(enemy->name());
    EXPECT_TRUE(enemy->getComponent<hover_race::AiController>());
    EXPECT_TRUE(enemy->getComponent<hover_race::Ship>());
    auto* body = enemy->getComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isKinematic());
    auto* follower = enemy->getComponent<kits::widgets::PathFollower>();
    ASSERT_TRUE(follower);
    // A path with fewer than two distinct corners counts as empty, so a real length also shows
    // that the follower was given usable points.
    EXPECT_GT(follower->path().length(), 1000);
    EXPECT_FALSE(follower->playing) << "held until the race starts";
    auto* sensor = enemy->findChild("EnemySensor");
    ASSERT_TRUE(sensor);
    ASSERT_TRUE(sensor->getComponent<hover_race::EnemySensor>());
    // The sensor is a separate child object, so it needs this link back to its ship. Comparing
    // with `enemy` itself catches a sensor tied to one of the other AI ships.
    EXPECT_EQ(sensor->getComponent<hover_race::EnemySensor>()->rootObj.get(), enemy);
  }

  // Scoreboard rows, waypoints in lap order, the lap checker and the finish line.
  EXPECT_EQ(order->textRanks.size(), 5u);
  EXPECT_EQ(order->time.size(), 5u);
  EXPECT_EQ(order->rewards.size(), 5u);
  EXPECT_TRUE(order->rankInAllPlayer);
  const auto waypoints = world->findObjectsOfType<hover_race::WayPointValue>();
  // Stops the test on a short list. The checks below also call `waypoints.back()`, which is
  // undefined on an empty vector.
  ASSERT_GT(waypoints.size(), 20u);
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    // The position in the returned list, the value and the number in the name must all agree: the
    // third waypoint found has value 2 and is called "Waypoint 2". A waypoint created out of lap
    // order breaks this.
    EXPECT_EQ(waypoints[i]->myOwnValue, static_cast<int>(i));
    EXPECT_EQ(waypoints[i]->gameObject().name(), "Waypoint " + std::to_string(i));
    EXPECT_EQ(waypoints[i]->gameObject().tag(), "Untagged");
  }
  // The race order and the player's ship must both point at the waypoint with the highest value.
  // When waypoints are added to the end of a lap, both references have to move with them.
  EXPECT_EQ(order->lastIndex.get(), &waypoints.back()->gameObject());
  EXPECT_EQ(game->allShips[0]->getComponent<hover_race::Ship>()->nearPointBeforeFinish.get(),
            &waypoints.back()->gameObject());
  auto* finish = world->findObjectOfType<hover_race::FinishLine>();
  ASSERT_TRUE(finish);
  // The comparison is case-sensitive, so the tag must keep exactly this mix of capitals.
  EXPECT_EQ(finish->gameObject().tag(), "FinishLiNE");
  auto* checker = world->findObjectOfType<hover_race::LapChecker>();
  ASSERT_TRUE(checker);
  EXPECT_EQ(checker->finishLine.get(), finish);
}

// Scripts reach these objects by name and some children by position, so renaming a panel or
// reordering its children fails here even if the scene looks the same.
TEST_P(EveryRaceScene, NamesThePanelsAfterTheirFieldsWithChildrenWhereTheRaceLooks) {
  auto world = raceWorld(GetParam().scene);
  for (const char* name : {"scoreBoard",
                           "pauseAlert",
                           "beforeGameStart",
                           "gameOverUI",
                           "raceControls",
                           "lapUI",
                           "minimap",
                           "touchControl",
                           "timerText",
                           "timer",
                           "rankInAllPlayer",
                           "NitroObj",
                           "ShieldObj",
                           "NitroSlider",
                           "sliderShield",
                           "crash_out_title",
                           "textureChange",
                           "levelNo",
                           "Totallaps",
                           "currentLapText",
                           "currentSpeedText",
                           "crystalText",
                           "DiamondText",
                           "healthImage",
                           "textRanks0",
                           "textRanks4",
                           "time4",
                           "rewards4",
                           "lapTimeLabels2",
                           "allRewardValues2",
                           "warpSystem",
                           "cutSceneManager",
                           "SoundManager",
                           "PlayAreaSoundManager",
                           "DemoAutopilot"}) {
    // The "#" form finds inactive objects as well: scoreBoard is looked up here and is expected to
    // be hidden further down. An expectation, not an assertion, lets one run report each name that
    // fails.
    EXPECT_TRUE(world->findPath(std::string("#") + name)) << name;
  }
  GameManager& game = *world->instance<GameManager>();
  // The scoreboard's buttons (child 1) include the collect button; the crash panel's child 3
  // holds the out-of-time buttons and child 4 the crash buttons.
  EXPECT_TRUE(game.scoreBoard->transform().child(1)->find("CollectButton"));
  // The panel is reached through its title, so the title must stay a direct child of the crash
  // panel.
  engine::GameObject* crashPanel = game.crash_out_title->gameObject().parent();
  ASSERT_TRUE(crashPanel);
  // Children are counted from zero, so this is the fourth. A new child placed ahead of it would
  // shift both button groups and must go after them instead.
  EXPECT_EQ(crashPanel->transform().child(3)->gameObject().name(), "TimeOutButtons");
  EXPECT_EQ(crashPanel->transform().child(4)->gameObject().name(), "CrashButtons");
  EXPECT_EQ(game.NitroObj->transform().child(1)->gameObject().name(), "NitroObj Lit");
  EXPECT_EQ(game.gameOverUI->transform().childCount(), 3u);
  // Hidden until the race needs them.
  for (const char* name : {"scoreBoard", "pauseAlert", "gameOverUI", "CrashPanel"})
    EXPECT_FALSE(world->findPath(std::string("#") + name)->activeSelf()) << name;
}

// The last argument names each test after its scene. GoogleTest needs these suffixes to be unique
// and made of letters, digits and underscores, so a scene name with a space would not do.
INSTANTIATE_TEST_SUITE_P(Levels, EveryRaceScene, ::testing::ValuesIn(scenes::space::raceLevels()),
                         [](const auto& info) { return info.param.scene; });

TEST(RaceIntro, CountsDownThreeTwoOneAndGoAtEightToElevenSecondsAndGoLeavesTheScreenASecondLater) {
  auto world = raceWorld("Marcury");
  struct Beat {
    float at;
    const char* text;
    bool shown;
  };
  // After "Go!" has gone from the screen the text still reads it: the race's start signal.
  const Beat beats[] = {{7.9f, "", true},      {8.1f, "3", true},    {9.1f, "2", true},
                        {10.1f, "1", true},    {11.1f, "Go!", true}, {11.9f, "Go!", true},
                        {12.1f, "Go!", false}, {14.0f, "Go!", false}};
  // One world runs on through all the beats, so their times must ascend. `runUntil` tests its
  // condition before each frame and stops on the first frame at or past the beat. The beats lie
  // 0.1 s off each change, such as 7.9 and 8.1 round the "3" at 8 s, so a change landing a frame
  // early or late does not upset them.
  for (const Beat& beat : beats) {
    runUntil(*world, 20, [&] { return world->time().time() >= beat.at; });
    EXPECT_EQ(text(*world, "timerText"), beat.text) << "at " << beat.at << " s";
    // `activeInHierarchy` is also false when a parent is hidden, so this tells whether the label
    // can be on screen, whichever object was switched off.
    EXPECT_EQ(world->find("timerText", true)->activeInHierarchy(), beat.shown) << "at " << beat.at << " s";
  }
  // The label is inactive by now, yet the signal must still hold: it hangs on the text and not on
  // whether the label shows.
  EXPECT_TRUE(hover_race::startSignalGiven(
      engine::Ref(world->find("timerText", true)->getComponent<engine::Text>())));
}

TEST(RaceIntro, SkipDemoStartsTheCountdownsGoAtOnce) {
  auto world = raceWorld("Venus");
  world->runFrames(10);
  // Called by name, as a script would do it. The result is asserted because the checks below mean
  // nothing if no such operation was found.
  ASSERT_TRUE(world->instance<GameManager>()->call("SkipDemo"));
  world->runFrames(1);
  EXPECT_EQ(text(*world, "timerText"), "Go!");
  EXPECT_FALSE(world->find("beforeGameStart", true)->activeSelf());
}

TEST(RaceIntro, AiShipsLeaveTheGridJustAfterGo) {
  auto world = raceWorld("Marcury");
  auto* ai = world->find("Enemy-1")->getComponent<kits::widgets::PathFollower>();
  // The limit of 12 s leaves room for "Go!", which comes at about 11 s. The loop ends on the very
  // frame the text changes, so the next two checks see the ships still held.
  runUntil(*world, 12, [&] { return text(*world, "timerText") == "Go!"; });
  EXPECT_FALSE(ai->playing);
  EXPECT_FLOAT_EQ(ai->travelled(), 0);
  // The ships are let go within 0.7 s of the signal, while "Go!" is still on screen, as it stays
  // for about a second.
  world->runSeconds(0.7f);
  EXPECT_TRUE(ai->playing);
  world->runSeconds(3);
  EXPECT_GT(ai->travelled(), 20);
}

TEST(RaceSoundHub, ARaceOpenedAloneMakesOneHubWithTheStoredRewards) {
  // An empty scene name gives a world with nothing loaded, so the rewards can be stored before the
  // hub is built and reads them.
  auto world = raceWorld("");
  for (int i = 0; i < 6; ++i) world->prefs().setInt("Reward" + std::to_string(i), 10 * (i + 1));
  world->loadSceneNow("Marcury");
  ASSERT_TRUE(world->instance<hover_race::SoundManager>());
  EXPECT_EQ(world->instance<hover_race::SoundManager>()->RewardData,
            (std::vector<int>{10, 20, 30, 40, 50, 60}));
  // The hub has its data straight after loading, but the labels are read only after two frames
  // have run. A first level shows entries 0 to 2, hence 10 in the first label and 30 in the third.
  world->runFrames(2);
  EXPECT_EQ(text(*world, "allRewardValues0"), "10");
  EXPECT_EQ(text(*world, "allRewardValues2"), "30");

  // The next race keeps that hub (it survives the load) and builds no second one.
  engine::GameObject* hub = world->find("SoundManager");
  world->loadSceneNow("Marcury1");
  world->runFrames(2);
  EXPECT_EQ(world->find("SoundManager"), hub);
  // Objects queued for destruction can still be in the world's list, so they are left out and only
  // hubs that stay are counted.
  int hubs = 0;
  for (const auto& o : world->objects())
    if (o->name() == "SoundManager" && !o->destroyQueued()) ++hubs;
  EXPECT_EQ(hubs, 1);
  EXPECT_EQ(text(*world, "allRewardValues0"), "40") << "second levels show entries 3 to 5";
}

TEST(RaceSoundHub, EverySoundIdTheRaceRaisesHasAClip) {
  auto world = raceWorld("Marcury");
  auto& hub = *world->instance<hover_race::SoundManager>();
  // The tables are indexed by sound id, so each must have exactly as many entries as there are
  // ids. A new id needs its clip at the matching position.
  EXPECT_EQ(hub.shipSounds.size(), hover_race::kShipSoundCount);
  EXPECT_EQ(hub.buttonSounds.size(), hover_race::kButtonSoundCount);
  EXPECT_EQ(hub.backgroundSounds.size(), hover_race::kMenuTrackCount);
  EXPECT_EQ(hub.shipSounds[hover_race::id(hover_race::ShipSound::AlienDown)].name, "Alien Down");
  EXPECT_EQ(hub.buttonSounds[hover_race::id(hover_race::ButtonSound::Launch)].name, "Launch");
  EXPECT_GE(hub.PlayBack.size(), 1u);
}

// A whole race on autopilot: every racer through the finish, and the same times again for the
// same seed while another seed gives another race.
std::vector<std::string> raceResult(std::uint64_t seed) {
  // The seed is given to the world before the scene loads and set again afterwards, so it is in
  // force both while the scene is built and when the race starts.
  auto world = raceWorld("Marcury", "Ship-1", seed);
  world->setSeed(seed);
  scenes::setAutopilot(*world, true);
  // This function returns a value, so it can only use expectations: GoogleTest's ASSERT macros
  // return nothing and compile only in void functions. The 200 s are simulated time, counted in
  // frames.
  EXPECT_TRUE(runUntil(*world, 200, [&] { return scenes::space::filledScoreboardRows(*world) == 5; }));
  // Each row joins name and time in finishing order, so comparing two results covers the ranking
  // as well as the times.
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < 5; ++i)
    rows.push_back(world->instance<RaceManager1>()->textRanks[i]->text + " " +
                   world->instance<RaceManager1>()->time[i]->text);
  for (engine::GameObject* enemy : world->findAllWithTag("Enemy")) {
    EXPECT_EQ(enemy->getComponent<hover_race::Ship>()->currentLap, 3) << enemy->name();
    EXPECT_GT(enemy->getComponent<hover_race::AiController>()->finalTimeFloat, 60) << enemy->name();
  }
  EXPECT_TRUE(world->instance<GameManager>()->isGameOver);
  EXPECT_EQ(world->instance<GameManager>()->currentLap, 3);
  return rows;
}

TEST(WholeRace, EveryRacerFinishesAndTheSameSeedGivesTheSameRace) {
  const auto first = raceResult(42);
  // `rfind` with position 0 matches only at the start of the row. "Nova" is the user name
  // `raceWorld` stores, and the space after it keeps a longer name such as "Novak" from counting.
  EXPECT_EQ(std::count_if(first.begin(), first.end(),
                          [](const std::string& row) { return row.rfind("Nova ", 0) == 0; }),
            1);
  EXPECT_EQ(raceResult(42), first);
  // One differing name or time in the five rows is enough for this to hold.
  EXPECT_NE(raceResult(43), first) << "the AI ships' pace is drawn per race";
}

}  // namespace

namespace {

TEST(RaceCameras, TheTouchModeRigTrailsTheShipAndRestsInTiltMode) {
  for (int control : {0, 1}) {
    SCOPED_TRACE(control);
    auto world = race_test::raceWorld("");
    // Replaces the 0 that `raceWorld` stored, and has to come before the load so that the scene is
    // built for the chosen control mode: 0 is touch, 1 is tilt.
    world->prefs().setInt("Control", control);
    world->loadSceneNow("Marcury");
    scenes::setAutopilot(*world, true);
    world->runSeconds(16);  // five seconds into the race
    const engine::Transform& ship = world->instance<hover_race::GameManager>()->vehicleMovement->transform();
    const engine::Transform& camera = world->find("Main Camera")->transform();
    const engine::Vec3 offset = camera.position() - ship.position();
    if (control == 0) {
      // The dot product with the ship's forward direction is the signed distance along its course,
      // negative behind it. On a level course, a camera 10 units back and 3 up gives -10 here, 3
      // for the height and about 10.4 for the whole offset, so it passes all three checks.
      EXPECT_LT(engine::dot(offset, ship.forward()), -8) << "behind the ship";
      EXPECT_GT(offset.y, 2) << "above it";
      EXPECT_LT(engine::magnitude(offset), 25) << "close enough to see it, speed lag included";
    } else {
      // The chase camera follows in tilt mode, at its own distance.
      EXPECT_LT(engine::magnitude(offset), 10);
    }
  }
}

}  // namespace
