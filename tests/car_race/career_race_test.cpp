/*
 * Plays career races from the saved record to the result and checks the screen, the preferences
 * and the record file. Tests build a CareerRace, usually save a record before opening the level so
 * that the race starts from it, then step frames or let the autopilot drive. Results are mostly
 * read back through saved(), which proves that they reached the file and not just memory. Each
 * CareerRace owns its world, so preferences, files and log carry over between scenes of one test
 * but not between tests.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "car_race/car_setup/change_car_texture.hpp"
#include "car_race/race_control/level_rules.hpp"
#include "career/career_keys.hpp"
#include "career/career_sound_manager.hpp"
#include "career/game_manager_zu.hpp"
#include "career/loading_manage.hpp"
#include "career_race_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/player_camera.hpp"
#include "kits/racing/player_control.hpp"
#include "kits/racing/rank_manager.hpp"
#include "kits/racing/sound_manager.hpp"

namespace {

using namespace car_race_test;

TEST(StartGate, CountsDownInRedThenGoesGreen) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  engine::TextMesh& text = *r.game().countDown;
  engine::Renderer& gate = *r.game().racegateStarting->getComponent<engine::Renderer>();
  std::vector<std::pair<std::string, std::string>> seen;
  r.runUntil(
      [&] {
        // This runs before each frame and notes the gate's texture only when the text changes, so
        // a step shown for many frames gives one entry. The empty text before the countdown gives
        // none.
        const std::string map = gate.material().getTexture("_EmissionMap").name;
        if (!text.text.empty() && (seen.empty() || seen.back().first != text.text))
          seen.emplace_back(text.text, map);
        // The countdown ends on a single space, not an empty string, so the filter above records
        // it as the fifth entry before the run stops here.
        return r.race().raceStarted && text.text == " ";
      },
      12);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"<color=\"red\"> 3</color>", "Gate Red 3"},
      {"<color=\"red\"> 2</color>", "Gate Red 2"},
      {"<color=\"red\"> 1</color>", "Gate Red 1"},
      {"<color=\"green\"> GO</color>", "Gate Green GO"},
      {" ", "Gate Green GO"},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(r.world.instance<kits::racing::PlayerCamera>()->enabled());
}

TEST(PlayerCar, EachLevelDrivesItsGroupsCarTunedForTheLevelInTheRecordsPaint) {
  struct Case {
    int level, car;
    float top, torqueAfterStart, downforce;
  };
  // The torque is the figure after the start, not the tuned one: level index 7 is tuned to 3400,
  // and 1000 more has been added once the race has started, giving 4400.
  for (const Case& c : {Case{0, 0, 150, 4000, 50}, Case{7, 1, 170, 4400, 120}, Case{13, 3, 170, 4400, 200}}) {
    CareerRace r;
    // Only the car this level should drive gets the unusual paint, so a race that picked another
    // car would fail on the colour as well as on the index.
    r.save(r.record(c.level, [&](career::GameData& d) {
      d.spec[static_cast<std::size_t>(c.car)].carColor = {0.1f, 0.2f, 0.3f, 1};
      d.spec[static_cast<std::size_t>(c.car)].selectedTex = 2;
    }));
    r.open(c.level);
    ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12)) << c.level;
    engine::GameObject& player = *r.race().player;
    const auto* paint = player.getComponent<car_race::ChangeCarTexture>();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->carIndex(), c.car);
    const auto* car = player.getComponent<kits::racing::CarController>();
    EXPECT_EQ(car->topSpeed, c.top) << c.level;
    EXPECT_EQ(car->engineTorque, c.torqueAfterStart) << c.level;
    EXPECT_EQ(car->downforce, c.downforce) << c.level;
    const engine::Material& body = paint->renderer->material();
    EXPECT_EQ(body.color(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(body.mainTexture().name, paint->myCarTextures[2].name);
    EXPECT_EQ(r.world.prefs().getInt("LastPlayedMap"), c.level);
  }
}

TEST(WonRace, RecordsThePlaceUnlocksTheNextLevelAndAwardsTheTexture) {
  CareerRace r;
  // An earlier fourth place gives the recorded result something to improve on.
  r.save(r.record(3, [](career::GameData& d) { d.levels.racePosition[3] = 4; }));
  r.open(3);
  ASSERT_TRUE(r.winRace());
  EXPECT_TRUE(r.game().winRace);
  EXPECT_GT(r.game().time, 0);
  EXPECT_TRUE(r.ui().raceIsComplete);
  EXPECT_TRUE(r.race().raceIsComplete);
  EXPECT_EQ(r.ui().myRank(), r.race().playerStatistics()->rank);
  const career::GameData d = r.saved();
  EXPECT_TRUE(d.levels.levels[4]);
  // A win opens one level, not the rest of the list.
  EXPECT_FALSE(d.levels.levels[5]);
  // The better place is kept: finishing second turns the stored 4 into 2, while finishing sixth
  // leaves it at 4.
  EXPECT_EQ(d.levels.racePosition[3], std::min(4, r.ui().myRank()));
  // The record's LastPlayedMap becomes the level index plus 2, here 3 + 2 = 5, while the
  // preference of the same name holds the plain index.
  EXPECT_EQ(d.levels.LastPlayedMap, 5);
  // Level index 3 rewards car 1 ("HUMMER DELUXE") with texture index 0.
  EXPECT_EQ(r.game().carName, "HUMMER DELUXE");
  EXPECT_EQ(d.spec[1].selectedTex, 0);
  EXPECT_TRUE(r.game().allCarsReward[1]->activeSelf());
  EXPECT_TRUE(r.game().firework->activeSelf());
  EXPECT_TRUE(r.ui().next->activeSelf());
  EXPECT_FALSE(r.ui().exit->activeSelf());
  EXPECT_EQ(r.world.prefs().getInt("ShowNewLevel"), 1);
}

TEST(WonRace, TheLastLevelUnlocksEverythingAndAwardsTextureThree) {
  CareerRace r;
  r.save(r.record(14, [](career::GameData& d) {
    // auto&& binds to the proxy of a std::vector<bool> as well as to a plain bool; auto& would
    // reject the proxy.
    for (auto&& open : d.levels.levels) open = true;
  }));
  r.open(14);
  ASSERT_TRUE(r.winRace(300));
  const career::GameData d = r.saved();
  // Level index 14 has no successor to open, so the list must come through unchanged and no new
  // level is announced.
  for (bool open : d.levels.levels) EXPECT_TRUE(open);
  EXPECT_EQ(d.levels.LastPlayedMap, 16);
  EXPECT_EQ(d.spec[3].selectedTex, 3);
  EXPECT_EQ(r.world.prefs().getInt("ShowNewLevel"), 0);
  // "Next" on the last level leaves for the career menu.
  r.ui().NextLevel();
  EXPECT_EQ(r.world.prefs().getInt("FinishRace"), 1);
  r.world.runSeconds(2);
  EXPECT_TRUE(r.world.log().contains("RaceUI: leaving the race for \"CareerMenu\"", true));
}

TEST(WonRace, TwoWinsBringUpTheRatePrompt) {
  CareerRace r;
  r.save(r.record(0));
  // Both wins run in one world, because the count towards the prompt has to survive loading the
  // scene again. After the second win RateCout stands at 0.
  for (int race = 0; race < 2; ++race) {
    r.open(0);
    ASSERT_TRUE(r.winRace());
  }
  EXPECT_EQ(r.world.prefs().getString("ShowRateScreen"), "True");
  EXPECT_EQ(r.world.prefs().getInt("RateCout"), 0);
}

TEST(WonRace, ANextLevelAlreadyOpenShowsNoNewLevel) {
  CareerRace r;
  // Level index 6 is open before the race, so winning level index 5 still records the place but
  // has nothing new to announce.
  r.save(r.record(5, [](career::GameData& d) { d.levels.levels[6] = true; }));
  r.open(5);
  ASSERT_TRUE(r.winRace());
  EXPECT_EQ(r.world.prefs().getInt("ShowNewLevel"), 0);
  EXPECT_EQ(r.saved().levels.racePosition[5], r.ui().myRank());
  EXPECT_GE(r.ui().myRank(), 1);
}

TEST(TimeOut, FreezesTheCarOffersOnlyTheExitAndRecordsNothing) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  // The whole text of the file is compared afterwards, so a change to any field of the record
  // would show, not just one to the place or the unlocked levels.
  const std::string before = r.fileText();
  // Nobody drives here, so the race can only run out of time. The 75 seconds have to cover the
  // countdown as well as the level's limit.
  ASSERT_TRUE(r.runUntil([&] { return r.game().losePlayer; }, 75));
  r.world.runSeconds(3);
  EXPECT_TRUE(r.ui().raceCompletePanel->activeSelf());
  EXPECT_TRUE(r.ui().exit->activeSelf());
  EXPECT_FALSE(r.ui().next->activeSelf());
  // A kinematic body is no longer moved by forces, which is how the car is held still behind the
  // panel.
  EXPECT_TRUE(r.race().player->getComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(r.ui().racingUI.currentLapTime->text, "00:00:00");
  EXPECT_FALSE(r.game().winRace);
  EXPECT_EQ(r.fileText(), before);
}

TEST(Record, AShortRecordRacesOnTheDefaultsReadOnly) {
  CareerRace r;
  // Three time limits for fifteen levels make the record unusable. The race then runs on default
  // values, and recordWritable() being false goes with leaving the player's file as it was, even
  // after a win.
  r.save(r.record(0, [](career::GameData& d) { d.levels.timeInSec.resize(3); }));
  const std::string before = r.fileText();
  r.open(0);
  EXPECT_FALSE(r.ui().recordWritable());
  ASSERT_TRUE(r.winRace());
  EXPECT_TRUE(r.game().winRace);
  EXPECT_EQ(r.fileText(), before);
  int lines = 0;
  // The history is counted rather than searched, so a message repeated on every read or frame
  // would fail the test.
  for (const auto& line : r.world.log().history())
    lines += line.text.find("the career record cannot be used") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// One car's texture index out of range (a car this race does not drive) spoils nothing else: the
// won race is recorded, that car reads as texture 0, and it is said once.
TEST(Record, ABadTextureIndexReadsAsTextureZeroForThatCarAndTheWinIsRecorded) {
  CareerRace r;
  r.save(r.record(0, [](career::GameData& d) { d.spec[3].selectedTex = 9; }));
  r.open(0);
  EXPECT_TRUE(r.ui().recordWritable());
  ASSERT_TRUE(r.winRace());
  ASSERT_TRUE(r.game().winRace);
  const career::GameData saved = r.saved();
  EXPECT_TRUE(saved.levels.levels[1]);
  // The win writes the mended record back, so the 9 in the file has become 0.
  EXPECT_EQ(saved.spec[3].selectedTex, 0);
  int lines = 0;
  for (const auto& line : r.world.log().history())
    lines += line.text.find("has texture 9, not 0 to 3") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(Record, WithoutAFileTheRaceRunsAndWritesNone) {
  CareerRace r;
  r.open(0);
  EXPECT_FALSE(r.ui().recordWritable());
  // Level index 0 rewards car 0, and with no file to read, its name has to come from the default
  // record.
  EXPECT_EQ(r.game().carName, "SUV EXTREME X1");
  ASSERT_TRUE(r.winRace());
  EXPECT_FALSE(r.world.files().exists(career::CareerSave::kFileName));
}

TEST(Toggles, SoundAndMusicAreSavedWithTheirSprites) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  r.world.runFrames(2);
  r.game().settingToggles[0]->setIsOn(false);
  r.game().settingToggles[1]->setIsOn(false);
  // No frame runs between the switches and this read, so the toggles must write the record as soon
  // as they change.
  const career::GameData d = r.saved();
  EXPECT_FALSE(d.Sound);
  EXPECT_FALSE(d.Music);
  // toggle_on_off holds pairs of sprites, with the off sprite second: switch 0 uses index 1 and
  // switch 1 uses index 3. The sprite belongs to Image, hence the cast from the toggle's general
  // target graphic.
  auto sprite = [&](int t) {
    return dynamic_cast<engine::Image*>(
               r.game().settingToggles[static_cast<std::size_t>(t)]->targetGraphic.get())
        ->sprite;
  };
  EXPECT_EQ(sprite(0), r.game().toggle_on_off[1]);
  EXPECT_EQ(sprite(1), r.game().toggle_on_off[3]);
  // The third switch chooses the controls and is kept in the preferences, not in the career
  // record. Turning it off selects touch and sets automatic acceleration along with it.
  r.game().settingToggles[2]->setIsOn(false);
  EXPECT_EQ(r.world.prefs().getString("MobileControlType"), "Touch");
  EXPECT_EQ(r.world.prefs().getString("AutoAcceleration"), "True");
}

TEST(Toggles, TheRaceStartsWithTheSoundAndMusicChosenInTheMenu) {
  // Sound and music switched off in the menu: the race keeps them off (its music is not turned
  // up to the race volume) and its pause panel shows both switches off.
  CareerRace r;
  r.save(r.record(0, [](career::GameData& d) {
    d.Sound = false;
    d.Music = false;
  }));
  r.open(0);
  r.world.runFrames(2);
  const career::CareerSoundManager* hub = r.world.instance<career::CareerSoundManager>();
  ASSERT_TRUE(hub && hub->music);
  EXPECT_FLOAT_EQ(hub->music->volume, 0.0f);
  EXPECT_FALSE(r.game().settingToggles[0]->isOn());
  EXPECT_FALSE(r.game().settingToggles[1]->isOn());
  // Without this check an empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(r.game().allSoundSources.empty());
  for (const auto& source : r.game().allSoundSources) {
    if (source) {
      EXPECT_FALSE(source->enabled());
    }
  }
  ASSERT_TRUE(r.world.instance<kit::SoundManager>() && r.world.instance<kit::SoundManager>()->bgmAudio);
  EXPECT_FALSE(r.world.instance<kit::SoundManager>()->bgmAudio->enabled());
  // Nothing was written on the way.
  EXPECT_FALSE(r.saved().Sound);
  EXPECT_FALSE(r.saved().Music);
}

TEST(Toggles, WithSoundAndMusicOnTheRaceMusicPlaysAtTheRaceVolume) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  r.world.runFrames(2);
  ASSERT_TRUE(r.world.instance<career::CareerSoundManager>() &&
              r.world.instance<career::CareerSoundManager>()->music);
  // The race turns the career music down to 0.1, against 0 when music is off in the record.
  EXPECT_FLOAT_EQ(r.world.instance<career::CareerSoundManager>()->music->volume, 0.1f);
  EXPECT_TRUE(r.game().settingToggles[0]->isOn());
  EXPECT_TRUE(r.game().settingToggles[1]->isOn());
  ASSERT_TRUE(r.world.instance<kit::SoundManager>() && r.world.instance<kit::SoundManager>()->bgmAudio);
  EXPECT_TRUE(r.world.instance<kit::SoundManager>()->bgmAudio->isPlaying());
  for (const auto& source : r.game().allSoundSources) {
    if (source) {
      EXPECT_TRUE(source->enabled());
    }
  }
}

TEST(Buttons, RestartAndNextGoToTheLoadingScreen) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  r.world.runFrames(2);
  r.ui().NextLevel();
  // The chosen level is stored in two forms that must agree: the preference holds the scene name
  // counted from 1, "Level2", and the record holds the index counted from 0, which is 1.
  EXPECT_EQ(r.world.prefs().getString("SelectedMap"), "Level2");
  EXPECT_EQ(r.saved().levels.SelectedMap, 1);
  EXPECT_TRUE(r.world.log().contains("RaceUI: leaving the race for \"LoadingCar\"", true));
  // The departure is logged at once, but the loading scene only becomes active after some frames.
  r.world.runSeconds(1);
  EXPECT_EQ(r.world.activeScene().name(), "LoadingCar");

  // The first world has left its race by now, so Restart needs a fresh one. It must keep "Level1"
  // where Next moved on to "Level2".
  CareerRace again;
  again.save(again.record(0));
  again.open(0);
  again.world.runFrames(2);
  again.ui().Restart();
  again.world.runSeconds(2);
  EXPECT_TRUE(again.world.log().contains("RaceUI: leaving the race for \"LoadingCar\"", true));
  EXPECT_EQ(again.world.prefs().getString("SelectedMap"), "Level1");
}

}  // namespace

namespace {

// Every level can be won inside its time limit by a car driven along the path nodes.
class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, IsWinnableInsideItsTimeLimit) {
  const int level = GetParam();
  car_race_test::CareerRace r;
  r.save(r.record(level));
  r.open(level);
  // winRace() only reports that the race reached its complete state; the game's own winRace flag,
  // checked next, tells whether it counted as a win.
  ASSERT_TRUE(r.winRace(300));
  EXPECT_TRUE(r.game().winRace) << "time left " << r.game().time;
  // The index stops at the last level: level 13 checks that 14 was opened, and level 14 checks
  // itself, which record() had already unlocked.
  EXPECT_TRUE(r.saved().levels.levels[static_cast<std::size_t>(std::min(level + 1, 14))]);
}

// Range leaves out its end, so this runs level indexes 0 to 14.
INSTANTIATE_TEST_SUITE_P(Career, EveryLevel, ::testing::Range(0, 15));

}  // namespace

namespace {

// The reward card shows the next level's car figures (the last level's on the last level).
TEST(RewardCard, ShowsTheNextLevelsFigures) {
  struct Case {
    int level;
    const char* top;
    const char* nitro;
    const char* handling;
  };
  // Level index 0 shows the figures of index 1 and index 7 those of index 8, while index 14 has no
  // next level and shows its own.
  for (const Case& c : {Case{0, "155  kmph", "5  sec", "2.8 gs"}, Case{7, "160  kmph", "7  sec", "7.2 gs"},
                        Case{14, "175  kmph", "7  sec", "10.0 gs"}}) {
    car_race_test::CareerRace r;
    r.save(r.record(c.level));
    r.open(c.level);
    r.world.runFrames(2);
    EXPECT_EQ(r.game().topSpeedText->text, c.top) << c.level;
    EXPECT_EQ(r.game().nitroText->text, c.nitro) << c.level;
    EXPECT_EQ(r.game().handlingTxt->text, c.handling) << c.level;
  }
}

}  // namespace

namespace {

using namespace car_race_test;

TEST(RaceInfo, ASecondMessageWaitsForTheFirstToFadeThenShowsForTwoSeconds) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  r.world.runFrames(2);
  engine::Text& info = *r.ui().racingUI.raceInfo;
  r.ui().ShowRaceInfo("First", 1, engine::Color::red);
  // The second call arrives while the first message is showing, so it is queued in raceInfos and
  // must not replace the text.
  r.ui().ShowRaceInfo("Second", 1, engine::Color::red);
  EXPECT_EQ(info.text, "First");
  EXPECT_EQ(info.color, engine::Color::red);
  r.world.runSeconds(1.2f);
  EXPECT_EQ(info.text, "First");  // fading
  EXPECT_LT(info.color.a, 1);
  r.world.runSeconds(0.5f);
  EXPECT_EQ(info.text, "Second");
  // A message taken from the queue is shown in white, although red was passed with it. It also
  // stays longer than the 1 second passed: it is up at 1.7 seconds, still there at 3.5 and gone by
  // 4.5.
  EXPECT_EQ(info.color, engine::Color::white);
  r.world.runSeconds(1.8f);
  EXPECT_EQ(info.text, "Second");
  r.world.runSeconds(1);
  EXPECT_EQ(info.text, "");
  EXPECT_TRUE(r.ui().raceInfos.empty());
}

TEST(Results, AreRecordedOnceThoughThePanelRefreshesEveryFrame) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  ASSERT_TRUE(r.winRace());
  // Someone else writes the file after the result was recorded: the race does not write again.
  r.save(r.record(0, [](career::GameData& d) { d.levels.racePosition[0] = 5; }));
  const std::string after = r.fileText();
  r.world.runSeconds(3);
  EXPECT_EQ(r.fileText(), after);
  const int place = r.race().playerStatistics()->rank;
  // Ranks count from 1 and rows from 0, so the winner is in row 0.
  EXPECT_EQ(r.ui().raceResults[static_cast<std::size_t>(place - 1)].name->text, "Player");
}

// Each row names its own racer and car: the player's car by its name, each rival by the kind of
// car it drives (a buggy, a hummer, a jeep, a dakar buggy), not one name for all.
TEST(Results, EachRowNamesItsRacersOwnCar) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  ASSERT_TRUE(r.winRace());
  const std::set<std::string> rivalCars = {"BUGGY", "HUMMER", "JEEP", "DAKAR BUGGY"};
  std::set<std::string> names, cars;
  for (const auto& row : r.ui().raceResults) {
    const std::string& name = row.name->text;
    const std::string& car = row.vehicleName->text;
    ASSERT_FALSE(name.empty());
    names.insert(name);
    if (name == "Player") {
      EXPECT_EQ(car, r.race().playerStatistics()->vehicleName);
      EXPECT_EQ(rivalCars.count(car), 0u) << car;
    } else {
      EXPECT_EQ(rivalCars.count(car), 1u) << name << " drives \"" << car << "\"";
      cars.insert(car);
    }
  }
  // A set drops duplicates, so its size equals the row count only if no racer is listed twice.
  EXPECT_EQ(names.size(), r.ui().raceResults.size()) << "one row a racer";
  // Five rivals share four kinds of car, so some repeat; three different kinds are enough to show
  // that the names are not all the same.
  EXPECT_GE(cars.size(), 3u) << "the rivals' cars each by their own kind";
}

// The opponents race on after the player's finish until they cross the line, so the results
// table fills with every racer's time.
TEST(Results, OpponentsRaceOnToTheLineAndTheTableShowsTheirTimes) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  ASSERT_TRUE(r.winRace());
  auto allIn = [&] {
    // "Running..." stands in a row until that racer finishes, so the wait ends when no row holds
    // it.
    for (const auto& row : r.ui().raceResults)
      if (row.totalTime && row.totalTime->text == "Running...") return false;
    return true;
  };
  ASSERT_TRUE(r.runUntil(allIn, 120));
  int timed = 0;
  // Losing the placeholder is not enough: each of the six rows must hold text that parses as a
  // time.
  for (const auto& row : r.ui().raceResults)
    if (row.totalTime && kit::RaceManager::parseTime(row.totalTime->text)) ++timed;
  EXPECT_EQ(timed, 6);
}

}  // namespace

namespace {

// The same seed and record give the same race, frame for frame.
TEST(Determinism, ASeededLevelOneRaceRunsTheSameTwice) {
  auto run = [] {
    car_race_test::CareerRace r;
    // The seed is set before the level opens, so that random draws made during loading follow it
    // too.
    r.world.setSeed(11);
    r.save(r.record(0));
    r.open(0);
    // Won or lost in traffic, the same race either way.
    r.winRace(90);
    std::string trace = fmt::format("{} {}", r.race().playerStatistics()->totalRaceTime,
                                    static_cast<int>(r.race().raceState));
    // Racers are added in the order of the rank manager's list with progress to three decimals, so
    // a changed order shows up as well as a changed distance.
    for (const auto& racer : r.world.instance<kits::racing::RankManager>()->racers)
      trace += fmt::format(" {}:{:.3f}", racer->racerName, racer->progress());
    return trace;
  };
  const std::string first = run();
  EXPECT_EQ(run(), first);
}

}  // namespace

namespace {

// Every level scene holds the race's settings panel on its pause panel, reset as the race starts
// and wired to the kit: the sliders show the stored volumes, the kit's music plays at half the
// music slider, a slider move is stored but heard only once OK applies it, and the control choice
// reaches the kit's player control.
TEST(InRaceSettings, EveryLevelHoldsThemWiredToTheKit) {
  for (int level = 0; level < core::scene_names::CareerLevelCount; ++level) {
    SCOPED_TRACE(level + 1);
    CareerRace r;
    r.save(r.record(level));
    // The preferences are set before the scene loads, because the panel takes its starting values
    // from them as the race starts.
    r.world.prefs().setFloat("SoundVolume", 0.7f);
    r.world.prefs().setFloat("MusicVolume", 0.4f);
    r.world.prefs().setString("MobileControlType", "Tilt");
    r.open(level);
    ASSERT_TRUE(r.runUntil([&] { return static_cast<bool>(r.race().player); }, 10));
    const auto found = r.world.findComponentsByTypeName("Game_Manager_Zu", true);
    ASSERT_EQ(found.size(), 1u);
    auto& settings = static_cast<career::Game_Manager_Zu&>(*found.front());
    EXPECT_TRUE(settings.gameObject().transform().isChildOf(r.ui().pausePanel->transform()));
    ASSERT_TRUE(settings.sound && settings.music && settings.Tilt && settings.Touch);
    EXPECT_FLOAT_EQ(settings.sound->value(), 0.7f);
    EXPECT_FLOAT_EQ(settings.music->value(), 0.4f);
    // Both must be the same audio source; otherwise the volume checked next, 0.4 halved to 0.2,
    // could belong to music nobody hears.
    ASSERT_EQ(settings.kitMusic.get(), r.world.instance<kit::SoundManager>()->bgmAudio.get());
    EXPECT_FLOAT_EQ(settings.kitMusic->volume, 0.2f);
    EXPECT_TRUE(settings.Tilt->enabled());

    // Pausing brings up the panel that holds the controls used below.
    r.ui().PauseResume();
    r.world.runFrame();
    settings.sound->setValue(0.3f);
    EXPECT_FLOAT_EQ(r.world.prefs().getFloat("SoundVolume"), 0.3f);
    // The stored volume is already 0.3, but the listener keeps the 0.7 from the start until the
    // apply button is clicked.
    EXPECT_FLOAT_EQ(r.world.audio().listenerVolume(), 0.7f);
    EXPECT_TRUE(r.world.ui().click(*r.world.find("ApplySettingsButton")));
    EXPECT_FLOAT_EQ(r.world.audio().listenerVolume(), 0.3f);

    EXPECT_TRUE(r.world.ui().click(*r.world.find("TouchButton")));
    EXPECT_EQ(r.world.prefs().getString("MobileControlType"), "Touch");
    EXPECT_TRUE(settings.Touch->enabled());
    EXPECT_FALSE(settings.Tilt->enabled());
    // One click has to reach three places: the stored preference, the pair of choice marks and the
    // control type of the car already on the track.
    EXPECT_EQ(r.race().player->getComponent<kit::PlayerControl>()->controlType, kit::MobileControl::Touch);
  }
}

TEST(LoadingScreen, TheBarFillsAsItsPercentCounts) {
  CareerRace r;
  r.save(r.record(0));
  r.world.prefs().setString(career::keys::SelectedMap, "Level1");
  r.world.loadSceneNow(core::scene_names::CareerLoading);
  auto* loading = r.world.instance<career::LoadingManage>();
  ASSERT_TRUE(loading && loading->perSlider && loading->percent);
  r.world.runFrames(5);
  const float early = loading->perSlider->value();
  EXPECT_GT(early, 0);
  // The label has to be the slider's own value followed by a percent sign, so the two cannot drift
  // apart.
  EXPECT_EQ(loading->percent->text, fmt::format("{}%", early));
  r.world.runFrames(60);
  EXPECT_EQ(loading->percent->text, "98%");
  EXPECT_FLOAT_EQ(loading->perSlider->value(), 98);
}

// Knocked out, the player's race is over: the clock stops and no time-out panel opens over the
// fail panel.
TEST(KnockedOut, TheRaceClockStopsAndNoTimeOutOpensOverTheFailPanel) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  // The clock must be running before the knock-out, or an unchanged time would prove nothing.
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12));
  r.world.runSeconds(2);
  r.race().KnockOutRacer(*r.race().player, "Eliminated");
  r.world.runFrames(2);
  ASSERT_EQ(r.race().raceState, kit::RaceState::KnockedOut);
  const float left = r.game().time;
  // The wait is long on purpose: in the time-out test an undriven race is lost within 75 seconds
  // of opening.
  r.world.runSeconds(70);
  EXPECT_EQ(r.game().time, left);
  EXPECT_TRUE(r.ui().failRacePanel->activeSelf());
  EXPECT_FALSE(r.ui().raceCompletePanel->activeSelf());
  EXPECT_FALSE(r.game().losePlayer);
}

TEST(RaceDisplay, WonTimeShowsThePlayersOwnRaceTime) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12));
  r.world.runSeconds(7.5f);
  const auto* player = r.race().playerStatistics();
  // Written in the frame's interface pass, a frame behind the racer's own clock at most.
  const std::string& text = r.ui().wontime->text;
  const std::string head = "YOUE TIME :- <color=\"red\">", tail = "</color>";
  // Both ends are checked before cutting, so the lengths in the substr below cannot run past the
  // text. The prefix must match the displayed wording letter for letter.
  ASSERT_EQ(text.substr(0, head.size()), head);
  ASSERT_EQ(text.substr(text.size() - tail.size()), tail);
  const auto shown =
      kit::RaceManager::parseTime(text.substr(head.size(), text.size() - head.size() - tail.size()));
  ASSERT_TRUE(shown);
  // At 60 frames a second one frame is about 0.017 seconds, so 0.05 leaves room for the late frame
  // and for rounding in the text.
  EXPECT_NEAR(*shown, player->totalSeconds, 0.05f);
  EXPECT_NE(player->totalRaceTime, r.ui().racingUI.currentLapTime->text) << "not the time left";
}

// A drift race records nothing: its result offers Next only toward a level that is already open.
TEST(DriftResult, OffersNextOnlyTowardAnOpenLevel) {
  for (const bool nextOpen : {false, true}) {
    CareerRace r;
    r.save(r.record(0, [&](career::GameData& d) {
      // The record stores race types one higher than the kit's enum, and the check after loading
      // confirms that the race takes the 1 off again.
      d.levels.RaceType[0] = static_cast<int>(kit::RaceType::Drift) + 1;
      d.levels.levels[1] = nextOpen;
    }));
    r.open(0);
    ASSERT_EQ(r.race().raceType, kit::RaceType::Drift);
    ASSERT_TRUE(r.winRace());
    EXPECT_TRUE(r.ui().driftResultsPanel->activeSelf());
    // Next follows the flag set in the record, since finishing the drift race does not open level
    // index 1 by itself.
    EXPECT_EQ(r.ui().next->activeSelf(), nextOpen);
  }
}

}  // namespace
