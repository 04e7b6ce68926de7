// The window as a player sees it: the app runs a scenario in a real window (under Xvfb in CI)
// and the screenshots it saves are checked for what must be on screen. Without a display the
// tests skip.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"
#include "frontend/minimap.hpp"
#include "frontend/ui_layout.hpp"
#include "scenes/scenes.hpp"
#include "scenes/space/race_levels.hpp"
#include "tests/engine/temp_dir.hpp"

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const {
    return rgba.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

Image load(const std::filesystem::path& file) {
  Image image;
  int n = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &image.width, &image.height, &n, 4);
  if (!data) return image;
  image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  return image;
}

bool hasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// Where the interface puts an object in a 1280 x 720 window, from the same layout the window
// draws with, in a headless world on the same scene.
frontend::PixelRect rectIn(const std::string& scene, const std::string& object) {
  engine::World world;
  scenes::registerAll(world);
  world.prefs().setString("SelectedShip", "Ship-1");
  world.loadSceneNow(scene);
  world.runFrame();
  for (const frontend::UiElement& e : frontend::layoutUi(world, 1280, 720))
    if (e.object->name() == object) return e.rect;
  ADD_FAILURE() << "no " << object << " in " << scene;
  return {};
}

template <class F>
int countPixels(const Image& image, const frontend::PixelRect& r, F match) {
  int n = 0;
  for (int y = static_cast<int>(r.y0); y < static_cast<int>(r.y1); ++y)
    for (int x = static_cast<int>(r.x0); x < static_cast<int>(r.x1); ++x)
      if (x >= 0 && y >= 0 && x < image.width && y < image.height && match(image.at(x, y))) ++n;
  return n;
}

class WindowTest : public testing::Test {
 protected:
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
    runs_.clear();
  }
  void SetUp() override {
    if (!hasDisplay()) GTEST_SKIP() << "no display (the CI runs these under Xvfb)";
  }
  // Runs a scenario of tests/frontend in the window, once per test process, in a directory of
  // its own; false (with the app's log as the failure) when it did not finish cleanly.
  static bool play(const std::string& scenario) {
    if (!dir_) dir_ = new testing_support::TempDir();
    const std::filesystem::path dir = dir_->path() / scenario;
    auto [run, fresh] = runs_.try_emplace(scenario, -1);
    if (fresh) {
      std::filesystem::create_directories(dir);
      // The build's app, or another copy named by TRIDRIVE_TEST_APP (the installed package's).
      const char* app = std::getenv("TRIDRIVE_TEST_APP");
      const char* binaryDir = std::getenv("TRIDRIVE_TEST_BINARY_DIR");
      if ((!app || !*app) && !binaryDir) {
        ADD_FAILURE() << "TRIDRIVE_TEST_BINARY_DIR is not set";
        return false;
      }
      const std::string binary = app && *app ? std::string(app) : std::string(binaryDir) + "/app/tridrive";
      const std::string command = "cd '" + dir.string() + "' && '" + binary +
                                  "' --window --fast --script '" TRIDRIVE_SOURCE_DIR "/tests/frontend/" +
                                  scenario + "' --data-dir data >run.log 2>&1";
      run->second = std::system(command.c_str());
    }
    if (run->second == 0) return true;
    std::ifstream log(dir / "run.log");
    ADD_FAILURE() << scenario << " failed:\n" << std::string((std::istreambuf_iterator<char>(log)), {});
    return false;
  }
  static std::filesystem::path ran(const std::string& scenario) { return dir_->path() / scenario; }
  static Image shot(const std::string& scenario, const char* name) {
    Image image = load(ran(scenario) / name);
    EXPECT_EQ(image.width, 1280) << name;
    EXPECT_EQ(image.height, 720) << name;
    return image;
  }
  static Image shot(const char* name) { return shot(kRace, name); }

  static constexpr const char* kRace = "launcher_to_race.scn";
  static inline testing_support::TempDir* dir_ = nullptr;
  static inline std::map<std::string, int> runs_;
};

TEST_F(WindowTest, TheLauncherIsDrawnAndItsEntryLightsUpUnderThePointer) {
  ASSERT_TRUE(play(kRace));
  const Image plain = shot("launcher.png");
  const Image hover = shot("launcher_hover.png");
  ASSERT_FALSE(plain.rgba.empty());
  const frontend::PixelRect button = rectIn("Launcher", "SpaceButton");
  // The scenario's pointer (640, 400 from the bottom-left) is over the entry.
  ASSERT_TRUE(button.contains(640, 720 - 400));
  // Not blank: the entry's face differs from the background at the window's corner.
  const unsigned char* corner = plain.at(5, 5);
  const auto differsFrom = [](const unsigned char* ref) {
    return [ref](const unsigned char* p) {
      return std::abs(p[0] - ref[0]) + std::abs(p[1] - ref[1]) + std::abs(p[2] - ref[2]) > 30;
    };
  };
  const frontend::PixelRect face{button.x0 + 4, button.y0 + 4, button.x0 + 60, button.y1 - 4};
  const int area = static_cast<int>(face.width() * face.height());
  EXPECT_GT(countPixels(plain, face, differsFrom(corner)), area * 9 / 10);
  // Hovered, the same pixels change.
  int changed = 0;
  for (int y = static_cast<int>(face.y0); y < static_cast<int>(face.y1); ++y)
    for (int x = static_cast<int>(face.x0); x < static_cast<int>(face.x1); ++x)
      changed += differsFrom(plain.at(x, y))(hover.at(x, y));
  EXPECT_GT(changed, area * 9 / 10);
  // Text is there: the caption's white pixels in the middle of the entry.
  const frontend::PixelRect caption{button.x0 + button.width() * 0.3f, button.y0,
                                    button.x1 - button.width() * 0.3f, button.y1};
  EXPECT_GT(countPixels(plain, caption,
                        [](const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; }),
            100);
}

TEST_F(WindowTest, F12SavesAScreenshotIntoTheDataDirectoryAndF3ShowsFrameTimes) {
  ASSERT_TRUE(play(kRace));
  int saved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ran(kRace) / "data" / "screenshots"))
    if (entry.path().extension() == ".png" && load(entry.path()).width == 1280) ++saved;
  EXPECT_EQ(saved, 1);
  // The overlay sits in the top-left corner, where the launcher has only its background.
  const Image plain = shot("launcher.png");
  const Image overlay = shot("overlay.png");
  const frontend::PixelRect corner{10, 10, 150, 60};
  const auto lit = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_EQ(countPixels(plain, corner, lit), 0);
  EXPECT_GT(countPixels(overlay, corner, lit), 30);
}

// The road's white paint (edge lines, the chequer's light squares), lit: light and nearly grey.
const auto kRoadPaint = [](const unsigned char* p) {
  return std::min({p[0], p[1], p[2]}) > 200 &&
         std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 40;
};

TEST_F(WindowTest, TheRaceShowsTheTrackInTheLowerHalfAndTheCountdownWhereItsRectIs) {
  ASSERT_TRUE(play(kRace));
  for (const char* name : {"countdown.png", "race.png"}) {
    const Image race = shot(name);
    ASSERT_FALSE(race.rgba.empty());
    // The track's colour, lit: the same hue as the material at some brightness.
    const engine::Color track = scenes::space::findRaceLevel("Marcury")->trackColor;
    const float sum = track.r + track.g + track.b;
    const auto isTrack = [&](const unsigned char* p) {
      const float s = static_cast<float>(p[0] + p[1] + p[2]);
      if (s < 60) return false;
      return std::abs(p[0] / s - track.r / sum) < 0.02f && std::abs(p[1] / s - track.g / sum) < 0.02f &&
             std::abs(p[2] / s - track.b / sum) < 0.02f;
    };
    const frontend::PixelRect lower{0, 360, 1280, 720};
    EXPECT_GT(countPixels(race, lower, isTrack), 1280 * 360 / 5) << name;
    const frontend::PixelRect upper{0, 0, 1280, 360};
    EXPECT_LT(countPixels(race, upper, isTrack), countPixels(race, lower, isTrack)) << name;
    // The player's ship ahead of the camera: its light hull with the thrusters glowing cyan at
    // its back, and the hover glow tinting the track under it.
    const frontend::PixelRect ship{520, 380, 760, 520};
    const auto hull = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const auto thruster = [](const unsigned char* p) { return p[0] < 140 && p[1] > 180 && p[2] > 230; };
    const auto hoverGlow = [](const unsigned char* p) { return p[2] > p[0] + 40 && p[2] > 150; };
    EXPECT_GT(countPixels(race, ship, hull), 600) << name;
    EXPECT_GT(countPixels(race, ship, thruster), 40) << name;
    EXPECT_GT(countPixels(race, {520, 440, 760, 520}, hoverGlow), 400) << name;
    // The white edge lines along both sides of the road, running off towards the horizon.
    EXPECT_GT(countPixels(race, {150, 300, 470, 460}, kRoadPaint), 150) << name << ": left edge line";
    EXPECT_GT(countPixels(race, {760, 300, 1090, 420}, kRoadPaint), 150) << name << ": right edge line";
    // The ship's shadow on the track just below its glow: the track's hue, much darker.
    const auto shadow = [&](const unsigned char* p) {
      const float s = static_cast<float>(p[0] + p[1] + p[2]);
      return s > 60 && s < 300 && std::abs(p[0] / s - track.r / sum) < 0.03f;
    };
    EXPECT_GT(countPixels(race, {580, 480, 700, 545}, shadow), 300) << name;
  }
  // "Go!" in white where the countdown text sits.
  const Image countdown = shot("countdown.png");
  const frontend::PixelRect timer = rectIn("Marcury", "timerText");
  const auto white = [](const unsigned char* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; };
  const int inside = countPixels(countdown, timer, white);
  EXPECT_GT(inside, static_cast<int>(timer.width() * timer.height() / 50));
  // And not elsewhere: the band just above the rect holds next to none (higher up the race
  // clock shows under its caption).
  const frontend::PixelRect above{timer.x0, std::max(0.0f, timer.y0 - timer.height() / 2), timer.x1,
                                  timer.y0};
  EXPECT_LT(countPixels(countdown, above, white), inside / 4);
}

}  // namespace

namespace {

const auto kWhite = [](const unsigned char* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; };

// More than nine in ten pixels of a button's face (inset from its rounded corners) differ from
// the window's corner, and its caption's white pixels are in its middle.
void expectButtonShown(const Image& image, const frontend::PixelRect& button, const char* what) {
  const unsigned char* corner = image.at(3, 717);
  const auto differs = [corner](const unsigned char* p) {
    return std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 30;
  };
  const frontend::PixelRect face{button.x0 + 6, button.y0 + 6, button.x0 + button.width() * 0.2f,
                                 button.y1 - 6};
  EXPECT_GT(countPixels(image, face, differs), static_cast<int>(face.width() * face.height() * 0.9f)) << what;
  const frontend::PixelRect middle{button.x0 + button.width() * 0.2f, button.y0,
                                   button.x1 - button.width() * 0.2f, button.y1};
  EXPECT_GT(countPixels(image, middle, kWhite), 30) << what;
}

frontend::PixelRect rectAfter(const std::string& scene, const std::string& object,
                              const std::function<void(engine::World&)>& step) {
  engine::World world;
  scenes::registerAll(world);
  world.loadSceneNow(scene);
  world.runFrame();
  step(world);
  world.runFrame();
  for (const frontend::UiElement& e : frontend::layoutUi(world, 1280, 720))
    if (e.object->name() == object) return e.rect;
  ADD_FAILURE() << "no " << object << " shown in " << scene;
  return {};
}

}  // namespace

// One run of the career (a whole race) serves its menu, paint screen and race checks.
TEST_F(WindowTest, TheCareerMenuPaintScreenAndCarRaceShowWhatAPlayerMustSee) {
  const std::string run = "launcher_to_car_race.scn";
  // The scenario touches the play button's middle, where the window shows it, and reaches the
  // level list (else it fails).
  ASSERT_TRUE(play(run));
  const frontend::PixelRect playButton = rectIn("CareerMenu", "playBtn");
  EXPECT_TRUE(playButton.contains(213, 260));
  const frontend::PixelRect settings = rectIn("CareerMenu", "settingBtn");
  EXPECT_EQ(playButton.intersect(settings).width() * playButton.intersect(settings).height(), 0);
  const Image menu = shot(run, "career_menu.png");
  ASSERT_FALSE(menu.rgba.empty());
  expectButtonShown(menu, playButton, "play");
  expectButtonShown(menu, settings, "settings");

  // The paint screen: the brush box, in window pixels at the top-left, over the interface, with
  // the palette the pointer picks from at its top: the shade box from white to black, the hue bar
  // beside it through every hue.
  const Image paint = shot(run, "paint.png");
  const auto light = [](const unsigned char* p) { return p[0] > 140 && p[1] > 140 && p[2] > 140; };
  EXPECT_GT(countPixels(paint, {6, 170, 174, 524}, light), 168 * 354 * 9 / 10);
  const auto white = [](const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
  const auto black = [](const unsigned char* p) { return p[0] < 30 && p[1] < 30 && p[2] < 30; };
  EXPECT_GT(countPixels(paint, {10, 10, 20, 20}, white), 80);
  EXPECT_GT(countPixels(paint, {10, 150, 160, 160}, black), 1200);
  for (const auto& [name, hue] : std::map<std::string, std::function<bool(const unsigned char*)>>{
           {"red", [](const unsigned char* p) { return p[0] > 200 && p[1] < 80 && p[2] < 80; }},
           {"green", [](const unsigned char* p) { return p[1] > 200 && p[0] < 80 && p[2] < 80; }},
           {"blue", [](const unsigned char* p) { return p[2] > 200 && p[0] < 80 && p[1] < 80; }}})
    EXPECT_GT(countPixels(paint, {172, 10, 188, 160}, hue), 10) << "no " << name << " on the hue bar";
  EXPECT_LT(countPixels(paint, {190, 600, 400, 700}, light), 210 * 100 / 10);
  // The car on show is a car model, raised clear of the buttons: its tail lights face the camera.
  const auto tailLight = [](const unsigned char* p) { return p[0] > 180 && p[1] < 40 && p[2] < 40; };
  EXPECT_GT(countPixels(paint, {520, 360, 760, 420}, tailLight), 200) << "no car on the paint screen";

  // The race on the first level. The road: a grey surface lit by the sky (not the sky's own blue, nor the red
  // walls).
  const auto isRoad = [](const unsigned char* p) {
    const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    return hi - lo < 60 && p[0] + p[1] + p[2] > 240 && p[2] >= p[0] && !(p[0] > 225 && p[1] > 225);
  };
  for (const char* name : {"car_countdown.png", "car_race.png"}) {
    const Image race = shot(run, name);
    ASSERT_FALSE(race.rgba.empty());
    const int lower = countPixels(race, {0, 360, 1280, 720}, isRoad);
    EXPECT_GT(lower, 1280 * 360 / 4) << name;
    EXPECT_LT(countPixels(race, {0, 0, 1280, 360}, isRoad), lower / 4) << name;
    // The player's white car ahead of the camera, in the lower middle: its body in the paint's
    // white round a dark cabin, and its red tail lights facing the camera.
    EXPECT_GT(countPixels(race, {480, 420, 800, 720}, kWhite), 1000) << name;
    EXPECT_GT(countPixels(race, {560, 440, 720, 600}, tailLight), 15) << name;
    // The road's white edge lines down both sides of the lower half.
    EXPECT_GT(countPixels(race, {150, 560, 400, 720}, kRoadPaint), 300) << name << ": left edge line";
    EXPECT_GT(countPixels(race, {900, 600, 1150, 720}, kRoadPaint), 300) << name << ": right edge line";
    // The sky: the scene's blue, deeper overhead than at the horizon.
    const unsigned char* overhead = race.at(300, 20);
    const unsigned char* horizon = race.at(300, 330);
    EXPECT_GT(overhead[2], overhead[0] + 60) << name;
    EXPECT_GT(horizon[0] + horizon[1] + horizon[2], overhead[0] + overhead[1] + overhead[2] + 45) << name;
  }
  // Once racing, the opponents' cars round the player's, in their violet to blue body colours
  // (redder than the sky, bluer than the road).
  const auto opponent = [](const unsigned char* p) { return p[2] > p[1] + 50 && p[0] > p[1] + 10; };
  const Image racing = shot(run, "car_race.png");
  EXPECT_GT(countPixels(racing, {300, 380, 1000, 600}, opponent), 300) << "no opponents in sight";
  // "GO!" in white where the race interface's countdown label sits.
  const Image countdown = shot(run, "car_countdown.png");
  const frontend::PixelRect label = rectIn("Level1", "countdown");
  EXPECT_GT(countPixels(countdown, label, kWhite), static_cast<int>(label.width() * label.height() / 40));
  // The results: the player's place and the next-level button.
  const Image results = shot(run, "car_results.png");
  const auto finished = [](engine::World& w) {
    if (engine::GameObject* panel = w.find("raceCompletePanel", true)) panel->setActive(true);
  };
  const frontend::PixelRect place = rectAfter("Level1", "raceCompletePos", finished);
  EXPECT_GT(countPixels(results, place, kWhite), 100);
  expectButtonShown(results, rectAfter("Level1", "next", finished), "next");
}

TEST_F(WindowTest, TheMissionsMenuShowsItsButtonsAndALevelButtonReachesTheLoadingScreen) {
  const std::string run = "launcher_to_missions.scn";
  // The scenario touches the play button's middle and reaches the garage, then a level's
  // loading screen (else it fails).
  ASSERT_TRUE(play(run));
  const Image menu = shot(run, "missions_menu.png");
  ASSERT_FALSE(menu.rgba.empty());
  const frontend::PixelRect playButton = rectIn("Splash", "BT_Play_Click");
  EXPECT_TRUE(playButton.contains(640, 360));
  expectButtonShown(menu, playButton, "play");
  const Image loading = shot(run, "loading.png");
  const frontend::PixelRect text = rectIn("Loading", "Loading_TXT");
  EXPECT_GT(countPixels(loading, text, kWhite), 100);
  EXPECT_EQ(countPixels(loading, {0, 500, 1280, 720}, kWhite), 0);
}

// --- The race's map -------------------------------------------------------------------------------
// Each race scenario prints, right after a screenshot, where the window drew the map and its dots
// ("minimap" lines of its log); the screenshot must show each dot's colour at its centre, the
// player's over the others, and the map must not be a flood of those colours.

namespace {

struct MapReport {
  frontend::PixelRect rect;
  std::vector<std::pair<float, float>> player, racers;
};

MapReport mapReport(const std::filesystem::path& log) {
  MapReport report;
  std::ifstream in(log);
  std::string word, kind;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    if (!(fields >> word) || word != "minimap" || !(fields >> kind)) continue;
    if (kind == "rect") {
      fields >> report.rect.x0 >> report.rect.y0 >> report.rect.x1 >> report.rect.y1;
      continue;
    }
    float x = 0, y = 0;
    if (fields >> x >> y) (kind == "player" ? report.player : report.racers).emplace_back(x, y);
  }
  return report;
}

bool near(const unsigned char* p, const unsigned char (&c)[4]) {
  return std::abs(p[0] - c[0]) < 40 && std::abs(p[1] - c[1]) < 40 && std::abs(p[2] - c[2]) < 40;
}

void expectMapDots(const Image& image, const MapReport& map, std::size_t racers, const char* what) {
  using Colours = frontend::MinimapColours;
  ASSERT_GT(map.rect.width(), 50) << what << ": no map reported";
  ASSERT_EQ(map.player.size(), 1u) << what;
  EXPECT_EQ(map.racers.size(), racers) << what;
  const auto pixel = [&](std::pair<float, float> at) {
    return image.at(static_cast<int>(at.first), static_cast<int>(at.second));
  };
  EXPECT_TRUE(map.rect.contains(map.player[0].first, map.player[0].second)) << what;
  EXPECT_TRUE(near(pixel(map.player[0]), Colours::kPlayer)) << what << ": no player's dot";
  for (const auto& at : map.racers) {
    EXPECT_TRUE(map.rect.contains(at.first, at.second)) << what;
    // A racer right by the player is under the player's dot.
    EXPECT_TRUE(near(pixel(at), Colours::kRacer) || near(pixel(at), Colours::kPlayer))
        << what << ": no racer's dot at " << at.first << ", " << at.second;
  }
  const float area = map.rect.width() * map.rect.height();
  const int dotted = countPixels(image, map.rect, [](const unsigned char* p) {
    return near(p, Colours::kPlayer) || near(p, Colours::kRacer);
  });
  EXPECT_LT(dotted, area / 8) << what;
  // The track's light line runs through the map.
  EXPECT_GT(countPixels(image, map.rect, [](const unsigned char* p) { return near(p, Colours::kTrack); }),
            static_cast<int>(map.rect.width()))
      << what;
}

}  // namespace

TEST_F(WindowTest, EachRaceShowsItsMapWithEveryRacersDot) {
  ASSERT_TRUE(play(kRace));
  expectMapDots(shot("race.png"), mapReport(ran(kRace) / "run.log"), 4, "hover race");
  const std::string car = "launcher_to_car_race.scn";
  ASSERT_TRUE(play(car));
  expectMapDots(shot(car, "car_race.png"), mapReport(ran(car) / "run.log"), 5, "car race");
  // The hover race's map has the place its layout gives it, top right.
  const MapReport hover = mapReport(ran(kRace) / "run.log");
  EXPECT_GT(hover.rect.x0, 640);
  EXPECT_LT(hover.rect.y0 + hover.rect.y1, 720);
}

TEST_F(WindowTest, TheMissionsLevelShowsItsTrackMapWithTheCar) {
  const std::string run = "launcher_to_missions.scn";
  ASSERT_TRUE(play(run));
  expectMapDots(shot(run, "missions_level.png"), mapReport(ran(run) / "run.log"), 0, "missions level");
}

// --- A new player's roads through each game, given as a person gives input ----------------------
// The scenarios of tests/frontend/player/ move the mouse, click, type and press keys through the
// window's event queue only (tap, drag, type "TEXT", key), from a fresh data directory. Each runs
// in a directory kept under the build tree (window_player/NAME/), where its screenshots of every
// step stay to be looked at.

namespace {

std::filesystem::path binaryDir() {
  const char* dir = std::getenv("TRIDRIVE_TEST_BINARY_DIR");
  return dir ? dir : ".";
}

std::filesystem::path keptRun(const std::string& name) { return binaryDir() / "window_player" / name; }

// Runs tests/frontend/player/NAME.scn in the window; false (with the app's log) when it failed.
bool playAsAPerson(const std::string& name) {
  const std::filesystem::path dir = keptRun(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string command = "cd '" + dir.string() + "' && '" + binaryDir().string() +
                              "/app/tridrive' --window --fast --script '" TRIDRIVE_SOURCE_DIR
                              "/tests/frontend/player/" +
                              name + ".scn' --data-dir data >run.log 2>&1";
  if (std::system(command.c_str()) == 0) return true;
  std::ifstream log(dir / "run.log");
  ADD_FAILURE() << name << " failed (screenshots in " << dir << "):\n"
                << std::string((std::istreambuf_iterator<char>(log)), {});
  return false;
}

// Every step's screenshot is a whole window with something drawn on it.
void expectScreenshots(const std::string& name, std::size_t count) {
  std::size_t found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(keptRun(name))) {
    if (entry.path().extension() != ".png") continue;
    ++found;
    const Image image = load(entry.path());
    ASSERT_EQ(image.width, 1280) << entry.path();
    ASSERT_EQ(image.height, 720) << entry.path();
    const unsigned char* corner = image.at(0, 719);
    const int differ = countPixels(image, {0, 0, 1280, 720}, [corner](const unsigned char* p) {
      return std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 40;
    });
    EXPECT_GT(differ, 1280 * 720 / 400) << entry.path() << " is next to blank";
  }
  EXPECT_EQ(found, count) << "screenshots of " << name;
}

const auto kStrongBlue = [](const unsigned char* p) { return p[2] > 150 && p[0] < 70 && p[1] < 70; };

}  // namespace

TEST_F(WindowTest, ANewPlayerBuysAShipNamesThePilotRacesWithTheArrowKeysAndCollects) {
  // The script itself checks what each press did: the ship bought, the name kept, the race
  // reached and finished, the hangar again after Collect.
  ASSERT_TRUE(playAsAPerson("space"));
  expectScreenshots("space", 14);
  // The typed name with its caret, in the middle of the pilot-name panel.
  const Image named = load(keptRun("space") / "05_pilot_name.png");
  EXPECT_GT(countPixels(named, {500, 280, 780, 360}, kWhite), 50);
  // The ship for sale in the clear middle of the shop, over its turntable's ring of light, not
  // behind the panels: the first ship's red hull and the cyan rim below it.
  const Image shop = load(keptRun("space") / "03_ship_shop.png");
  const auto red = [](const unsigned char* p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; };
  const auto rim = [](const unsigned char* p) { return p[2] > 200 && p[1] > 180 && p[0] < 150; };
  EXPECT_GT(countPixels(shop, {520, 320, 780, 430}, red), 2000) << "no ship in the shop";
  EXPECT_GT(countPixels(shop, {380, 440, 900, 600}, rim), 500) << "no turntable under it";
}

TEST_F(WindowTest, ANewPlayerPaintsTheCarBlueOnTheColourPickerAndRacesIt) {
  ASSERT_TRUE(playAsAPerson("career"));
  expectScreenshots("career", 14);
  // The picker's shade square shows the blue picked; the race's car is that blue.
  const Image picked = load(keptRun("career") / "03_colour_picked.png");
  const frontend::PixelRect picker =
      rectAfter("CareerMenu", "colourPicker", [](engine::World& w) { w.ui().click(*w.find("garageBtn")); });
  EXPECT_GT(countPixels(picked, picker, kStrongBlue),
            static_cast<int>(picker.width() * picker.height() / 40));
  const Image racing = load(keptRun("career") / "06_racing.png");
  EXPECT_GT(countPixels(racing, {0, 300, 1280, 720}, kStrongBlue), 300);
  // The brush shows as a spot where the press met the car: pixels round the car's middle that
  // were not there before the press.
  const Image brushed = load(keptRun("career") / "03b_brush_on_the_car.png");
  ASSERT_EQ(brushed.width, picked.width);
  int changed = 0;
  for (int y = 340; y < 420; ++y)
    for (int x = 600; x < 680; ++x) {
      const unsigned char* a = picked.at(x, y);
      const unsigned char* b = brushed.at(x, y);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90) ++changed;
    }
  EXPECT_GT(changed, 40) << "no brush spot on the car";
}

TEST_F(WindowTest, ANewPlayerUpgradesAMissionsCarAndReachesALevel) {
  ASSERT_TRUE(playAsAPerson("missions"));
  expectScreenshots("missions", 12);
  // On the level: the player's car ahead of the camera with its tail lights, the gold coins down
  // the lane and the chequered start flag beside it.
  const Image level = load(keptRun("missions") / "06_level.png");
  const auto tailLight = [](const unsigned char* p) { return p[0] > 180 && p[1] < 40 && p[2] < 40; };
  const auto gold = [](const unsigned char* p) { return p[0] > 170 && p[1] > 110 && p[2] < 70; };
  const auto dark = [](const unsigned char* p) { return std::max({p[0], p[1], p[2]}) < 40; };
  EXPECT_GT(countPixels(level, {570, 495, 710, 525}, tailLight), 60) << "no car";
  // Car 1 is the hatchback: its rear window runs down to just over the tail lights (a saloon's
  // boot or a pickup's tailgate would be there in the body's colour).
  const auto glass = [](const unsigned char* p) { return p[2] > p[0] + 25 && p[0] < 70 && p[2] < 170; };
  EXPECT_GT(countPixels(level, {590, 472, 690, 498}, glass), 1500) << "no hatchback's rear window";
  EXPECT_GT(countPixels(level, {600, 230, 680, 310}, gold), 40) << "no coins";
  EXPECT_GT(countPixels(level, {420, 240, 520, 290}, dark), 400) << "no chequered flag";
}

TEST_F(WindowTest, TheBackKeyAndF1WorkOnEveryScreen) {
  ASSERT_TRUE(playAsAPerson("keys"));
  expectScreenshots("keys", 4);
  // The rate button's notice over the bottom of the window.
  const Image rated = load(keptRun("keys") / "03_rate_notice.png");
  EXPECT_GT(countPixels(rated, {0, 560, 1280, 720}, kWhite), 300);
  // The launcher's question over a dimmed screen.
  const Image asked = load(keptRun("keys") / "01_launcher_quit.png");
  EXPECT_GT(countPixels(asked, {440, 260, 840, 340}, kWhite), 200);
}

namespace {

bool haveProgram(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

// Full screen on a bare 1920x1080 X server (no window manager to honour the request): the picture
// fills the whole screen, laid out at its size, and F11 goes to a window and back.
TEST_F(WindowTest, FullScreenFillsALargerScreenAndLaysTheInterfaceOutAtItsSize) {
  if (!haveProgram("xvfb-run")) GTEST_SKIP() << "no xvfb-run for a screen of another size";
  const std::filesystem::path dir = keptRun("fullscreen");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string command = "cd '" + dir.string() + "' && xvfb-run -a -s '-screen 0 1920x1080x24' '" +
                              binaryDir().string() +
                              "/app/tridrive' --window --fullscreen --fast --script '" TRIDRIVE_SOURCE_DIR
                              "/tests/frontend/fullscreen.scn' --data-dir data >run.log 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::ifstream log(dir / "run.log");
    FAIL() << std::string((std::istreambuf_iterator<char>(log)), {});
  }
  // Unlit pixels: what a window drawn in a corner of the screen leaves.
  const auto black = [](const unsigned char* p) { return p[0] + p[1] + p[2] < 6; };
  // The career entry's orange, in the middle of the width it is laid out for.
  const auto orange = [](const unsigned char* p) {
    return p[0] > 180 && p[1] > 90 && p[1] < 150 && p[2] < 80;
  };
  const auto middleOfOrange = [&](const Image& image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height; y += 2)
      for (int x = 0; x < image.width; x += 2)
        if (orange(image.at(x, y))) {
          sum += x;
          ++n;
        }
    return n > 0 ? sum / n : -1.0;
  };
  for (const char* name : {"01_full.png", "03_full_again.png"}) {
    const Image full = load(dir / name);
    ASSERT_EQ(full.width, 1920) << name;
    ASSERT_EQ(full.height, 1080) << name;
    EXPECT_LT(countPixels(full, {0, 0, 1920, 1080}, black), 1920 * 1080 / 100) << name;
    EXPECT_NEAR(middleOfOrange(full), 960, 30) << name;
  }
  const Image windowed = load(dir / "02_windowed.png");
  EXPECT_EQ(windowed.width, 1280);
  EXPECT_EQ(windowed.height, 720);
  EXPECT_NEAR(middleOfOrange(windowed), 640, 30);
}
