// The window as a player sees it: the app runs a scenario in a real window (under Xvfb in CI)
// and the screenshots it saves are checked for what must be on screen. Without a display the
// tests skip.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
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
  static void SetUpTestSuite() {
    if (!hasDisplay()) return;
    dir_ = new testing_support::TempDir();
    const char* binaryDir = std::getenv("TRIDRIVE_TEST_BINARY_DIR");
    ASSERT_NE(binaryDir, nullptr);
    const std::string command = "cd '" + dir_->path().string() + "' && '" + std::string(binaryDir) +
                                "/app/tridrive' --window --fast --script '" TRIDRIVE_SOURCE_DIR
                                "/tests/frontend/launcher_to_race.scn' --data-dir data >run.log 2>&1";
    exitCode_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!hasDisplay()) GTEST_SKIP() << "no display (the CI runs these under Xvfb)";
    std::ifstream log(dir_->path() / "run.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    ASSERT_EQ(exitCode_, 0) << text;
  }
  static Image shot(const char* name) {
    Image image = load(dir_->path() / name);
    EXPECT_EQ(image.width, 1280) << name;
    EXPECT_EQ(image.height, 720) << name;
    return image;
  }

  static inline testing_support::TempDir* dir_ = nullptr;
  static inline int exitCode_ = -1;
};

TEST_F(WindowTest, TheLauncherIsDrawnAndItsEntryLightsUpUnderThePointer) {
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
  int saved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_->path() / "data" / "screenshots"))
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

TEST_F(WindowTest, TheRaceShowsTheTrackInTheLowerHalfAndTheCountdownWhereItsRectIs) {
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
  }
  // "Go!" in white where the countdown text sits.
  const Image countdown = shot("countdown.png");
  const frontend::PixelRect timer = rectIn("Marcury", "timerText");
  const auto white = [](const unsigned char* p) { return p[0] > 225 && p[1] > 225 && p[2] > 225; };
  const int inside = countPixels(countdown, timer, white);
  EXPECT_GT(inside, static_cast<int>(timer.width() * timer.height() / 50));
  // And not elsewhere: the band above the rect holds next to none.
  const frontend::PixelRect above{timer.x0, std::max(0.0f, timer.y0 - timer.height()), timer.x1, timer.y0};
  EXPECT_LT(countPixels(countdown, above, white), inside / 4);
}

}  // namespace
