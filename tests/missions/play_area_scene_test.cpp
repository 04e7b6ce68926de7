// The level scene as built: opened on its own it brings the sound object, the car carries its
// extras and the controls of the stored scheme, and the demo autopilot wins every level.
#include "scenes/missions/play_area_scene.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/animation/animation.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "kits/vehicle/vehicle_controller.hpp"
#include "level_world.hpp"
#include "missions/level/car_spoiler_animation.hpp"
#include "missions/level/steering_rotate.hpp"
#include "missions/level/suspence.hpp"
#include "missions/sound/sound_manager.hpp"
#include "scenes/missions/missions_sweep.hpp"
#include "scenes/space/sweep.hpp"
#include "tests/engine/temp_dir.hpp"

namespace {

using missions_test::LevelWorld;

// The restart is the real test: the scene is built a second time while a sound object from the
// first may still be there. One manager must hold the instance role, and no duplicate may remain
// beside it.
TEST(PlayAreaScene, OpenedOnItsOwnItBringsOneSoundObject) {
  LevelWorld m;
  m.open();
  EXPECT_NE(missions::Sound_Manager::findObject(m.world), nullptr);
  m.level().BT_Restart();
  m.world.runSeconds(4);
  ASSERT_EQ(m.world.activeScene().name(), "PlayArea_Final");
  int sounds = 0;
  for (auto* manager : m.world.findObjectsOfType<missions::Sound_Manager>(true))
    sounds += manager->isInstance();
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(m.world.findObjectsOfType<missions::Sound_Manager>().size(), 1u);
}

TEST(PlayAreaScene, TheCarCarriesItsExtras) {
  LevelWorld m;
  m.open();
  // Four in total and one found under each wheel tag together mean exactly one on every wheel.
  EXPECT_EQ(m.world.findObjectsOfType<missions::Suspence>().size(), 4u);
  for (const char* tag : kits::vehicle::kWheelTags)
    EXPECT_NE(m.world.findWithTag(tag)->getComponent<missions::Suspence>(), nullptr) << tag;
  EXPECT_NE(m.object("Steering_Wheel").getComponent<missions::Steering_Rotate>(), nullptr);
  auto* car = m.world.findObjectOfType<kits::vehicle::VehicleController>();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->engineSound);

  // Fast: the spoiler opens; the steering wheel turns against the wheels.
  m.autopilot(true);
  // Waits for the speed that the car writes to the preferences, since that is the value under test
  // here. The two frames afterwards give the spoiler time to notice it and change its clip.
  ASSERT_TRUE(m.runUntil([&] { return m.prefs().getFloat("CAR_SPEED_CHK") > 31; }, 15));
  m.world.runFrames(2);
  EXPECT_TRUE(m.object("Spoiler").getComponent<missions::Car_Spoiler_Animation>()->Open);
  EXPECT_EQ(m.object("Spoiler").getComponent<engine::Animation>()->currentClip(), "SP_Open");
}

// Scheme 1 shows neither set, 2 the buttons and 3 the wheel, while the gas pedal and handbrake
// stay in all three. The scheme is stored before the scene opens, and each case has its own world
// so nothing carries over.
TEST(PlayAreaScene, ShowsTheControlsOfTheStoredScheme) {
  struct Case {
    int scheme;
    bool buttons, wheel;
  };
  for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{3, false, true}}) {
    LevelWorld m;
    m.prefs().setInt("CONTROL_NO", c.scheme);
    m.open();
    EXPECT_TRUE(m.active("BT_Gas")) << c.scheme;
    EXPECT_TRUE(m.active("BT_Handbrake")) << c.scheme;
    EXPECT_EQ(m.active("Controls_Buttons"), c.buttons) << c.scheme;
    EXPECT_EQ(m.active("Controls_Wheel"), c.wheel) << c.scheme;
  }
}

// Presses the pedal through the UI system, as a finger would, with the autopilot off. After the
// release one frame must run before the controller's input shows a throttle of 0.
TEST(PlayAreaScene, TheGasPedalDrivesTheCar) {
  LevelWorld m;
  m.open();
  m.world.ui().pointerDown(m.object("BT_Gas"));
  m.world.runSeconds(2);
  EXPECT_GT(m.prefs().getFloat("CAR_SPEED_CHK"), 10);
  m.world.ui().pointerUp(m.object("BT_Gas"));
  m.world.runFrame();
  auto* car = m.world.findObjectOfType<kits::vehicle::VehicleController>();
  EXPECT_FLOAT_EQ(car->input().throttle, 0);
}

// Every readout on the heads-up display and the end screens (a text of digits, a clock, a "+"
// amount, or a filled gauge) has a worded caption beside it or right above or below it, so the
// player knows what it shows.
std::vector<std::string> uncaptionedNumbers(engine::World& world) {
  // Accepts texts such as "1:05" or "+ 200". The empty check is needed because all_of is true for
  // an empty range. The cast matters too: isdigit is undefined for a negative char.
  const auto isNumber = [](const std::string& t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) || c == ':' || c == '+' || c == ' ';
    });
  };
  const auto hasWord = [](const std::string& t) {
    return std::any_of(t.begin(), t.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  };
  std::vector<std::pair<engine::GameObject*, std::string>> readouts;
  for (engine::Text* text : world.findObjectsOfType<engine::Text>())
    if (isNumber(text->text)) readouts.emplace_back(&text->gameObject(), "\"" + text->text + "\"");
  // A filled image shows an amount without any text, so it needs a caption just as a number does.
  for (engine::Image* image : world.findObjectsOfType<engine::Image>())
    if (image->type == engine::ImageType::Filled) readouts.emplace_back(&image->gameObject(), "gauge");

  std::vector<std::string> found;
  for (const auto& [object, shown] : readouts) {
    const engine::Transform* parent = object->transform().parent();
    const auto* box = object->getComponent<engine::RectTransform>();
    bool captioned = false;
    // Only siblings can serve as captions, so a caption must share its readout's parent. A readout
    // without a parent has none and is reported.
    for (const engine::Transform* sibling : parent ? parent->children() : std::vector<engine::Transform*>{}) {
      const auto* other = sibling->gameObject().getComponent<engine::Text>();
      const auto* otherBox = sibling->gameObject().getComponent<engine::RectTransform>();
      // Skips whatever cannot be a caption: the readout itself, hidden objects and texts without a
      // letter. A readout with no rectangle skips every sibling and so ends up reported.
      if (!other || &sibling->gameObject() == object || !otherBox || !box ||
          !sibling->gameObject().activeInHierarchy() || !hasWord(other->text))
        continue;
      const engine::Vec2 gap = otherBox->anchoredPosition - box->anchoredPosition;
      // The farthest the two positions may lie apart: half of both sizes plus 40 across and 20
      // down. Widths of 100 and 200 give 150 + 40 = 190. Positions are compared directly, so the
      // figures mean the most when both use the same anchors and pivot.
      const engine::Vec2 reach = (box->sizeDelta + otherBox->sizeDelta) * 0.5f + engine::Vec2{40, 20};
      // Being close is not enough, as the caption must also line up. To stand beside, its vertical
      // offset must be under half the readout's height; to stand above or below, its horizontal
      // offset must be under half the width.
      const bool beside = std::abs(gap.y) < box->sizeDelta.y / 2 && std::abs(gap.x) <= reach.x;
      const bool aboveOrBelow = std::abs(gap.x) < box->sizeDelta.x / 2 && std::abs(gap.y) <= reach.y;
      captioned = captioned || beside || aboveOrBelow;
    }
    if (!captioned) found.push_back(object->name() + " " + shown);
  }
  return found;
}

TEST(PlayAreaScene, EveryNumberOnTheHudAndEndScreensHasACaption) {
  LevelWorld m;
  m.open();
  m.world.runSeconds(1);
  // Joining the names means that a failure prints every readout lacking a caption, not just the
  // first.
  EXPECT_EQ(fmt::format("{}", fmt::join(uncaptionedNumbers(m.world), ", ")), "") << "running";
  // The end screens are switched on directly, without playing to them, and off again so that each
  // is checked by itself along with the display behind it.
  for (const char* screen : {"LVL_Complete_Can", "LVL_Failed_Can"}) {
    m.object(screen).setActive(true);
    m.world.runFrame();
    EXPECT_EQ(fmt::format("{}", fmt::join(uncaptionedNumbers(m.world), ", ")), "") << screen;
    m.object(screen).setActive(false);
  }
}

// A level's sky and light are its own: home from level 2's dusk, the menu and the loading screen
// are drawn in their own look, not in the level's.
TEST(PlayAreaScene, TheLevelsSkyStaysInTheLevel) {
  LevelWorld m(2);
  m.open();
  ASSERT_TRUE(engine::renderSettings(m.world).skybox);
  ASSERT_EQ(engine::renderSettings(m.world).skybox->name, "Sky Dusk");
  m.level().BT_Home();
  m.world.runFrame();
  // The two scenes are awaited in the order they come on the way home. Each must have a sky of its
  // own, and its ambient light must equal that of freshly made settings, which shows that nothing
  // of the level's look was kept.
  for (const char* scene : {"Loading", "Splash"}) {
    ASSERT_TRUE(m.runUntil([&] { return m.world.activeScene().name() == scene; }, 10)) << scene;
    const engine::RenderSettings& look = engine::renderSettings(m.world);
    ASSERT_TRUE(look.skybox) << scene;
    EXPECT_NE(look.skybox->name, "Sky Dusk") << scene;
    EXPECT_EQ(look.ambientLight, engine::RenderSettings{}.ambientLight) << scene;
  }
}

// Plays each level once with seed 1. A win must also leave time on the clock and yield both coins
// and a reward.
TEST(PlayAreaScene, TheAutopilotWinsEveryLevel) {
  for (int level = 1; level <= 10; ++level) {
    const scenes::missions::MissionRun run = scenes::missions::runMission(level, 1);
    EXPECT_EQ(run.outcome, scenes::missions::MissionOutcome::Completed) << level;
    EXPECT_GT(run.timeLeft, 0) << level;
    EXPECT_GT(run.coins, 0) << level;
    EXPECT_GT(run.reward, 0) << level;
  }
}

// Runs the same level and seed twice and compares the digests, so a difference in the run shows
// even where the result is the same. Any use of real time or unseeded chance in the level could
// break this.
TEST(PlayAreaScene, ASeedReplaysIdentically) {
  const auto a = scenes::missions::runMission(8, 7);
  const auto b = scenes::missions::runMission(8, 7);
  EXPECT_EQ(a.digest, b.digest);
  EXPECT_EQ(a.hits, b.hits);
}

}  // namespace

namespace {

TEST(MissionsSweep, RunsThroughTheSweepCommandAndRefusesUnknownLevels) {
  std::ostringstream out, err;
  scenes::space::SweepOptions options;
  options.scenes = {"PlayArea_Final"};
  options.levels = {2};
  options.races = 2;
  EXPECT_EQ(scenes::space::runSweep(options, out, err), 0) << err.str();
  // The leading line break ties the match to the start of a row: level 2, two runs, all of them
  // won.
  EXPECT_NE(out.str().find("\n2          2   100%"), std::string::npos) << out.str();
  options.levels = {11};
  // Options that cannot be run give 2 as the result, and the message names the level that was
  // refused.
  EXPECT_EQ(scenes::space::runSweep(options, out, err), 2);
  EXPECT_NE(err.str().find("level 11 is not a missions level"), std::string::npos);
  options.scenes = {"PlayArea_Final", "Venus"};
  EXPECT_EQ(scenes::space::runSweep(options, out, err), 2);
}

}  // namespace

namespace {

// Reads the raw characters, so spaces and line ends are kept for the comparison. A file that
// cannot be opened gives an empty string, which is why the caller also checks the number of lines.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The levels run on threads, one world each: four at once give the rows of one at a time.
TEST(MissionsSweep, FourJobsGiveTheRowsOfOne) {
  const testing_support::TempDir dir;
  scenes::space::SweepOptions options;
  options.scenes = {"PlayArea_Final"};
  // Two levels with five races each make ten runs, with the seeds 3 to 7 used for each level.
  options.levels = {2, 5};
  options.races = 5;
  options.firstSeed = 3;
  std::ostringstream out, err;
  options.csv = dir / "one.csv";
  ASSERT_EQ(scenes::space::runSweep(options, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("1 at once"), std::string::npos) << out.str();
  // Only the number of jobs and the output file change. Threads may finish in any order, so the
  // rows must be written in the order of level and seed for the two files to match.
  options.jobs = 4;
  options.csv = dir / "four.csv";
  ASSERT_EQ(scenes::space::runSweep(options, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("4 at once"), std::string::npos) << out.str();
  const std::string one = fileText(dir / "one.csv");
  EXPECT_EQ(fileText(dir / "four.csv"), one);
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 11) << one;  // the header and ten runs
  // Searching backwards from position 0 makes this a test of how the text begins: the first row
  // after the header is level 2 with seed 3, completed.
  EXPECT_EQ(one.substr(one.find('\n') + 1).rfind("2,3,completed,", 0), 0u) << one;
}

}  // namespace
