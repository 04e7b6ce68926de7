#pragma once
// The desktop frontend: one window (SDL2, OpenGL 3.3) showing the world's open scenes (the 3D
// view, then the interface over it through Dear ImGui's draw lists), feeding the input model from
// the keyboard, mouse and game controllers and making the audio model audible.
//
// Keys of the window itself: F1 back to the "Launcher" scene, F3 the frame-time overlay, F12 a
// screenshot into the data directory's "screenshots" folder (where it went shows on screen),
// F11 or Alt+Enter full screen. A game's quit returns to the launcher; the app's notices (a link
// copied, a page named) show over the bottom of the window; losing focus and being minimised
// reach the games as the app's focus and pause.
//
// Three ways to run: run() plays (real frame times, from the launcher); present() is called after
// each frame a scenario runs (fixed frame times, held to real time unless `fast`); runBench()
// draws a race (a hover race, a career level, a missions level) driven by the demo autopilot as
// fast as it goes and reports frames per second, draw calls and triangles.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/minimap.hpp"
#include "frontend/ui_layout.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace frontend {

class SyntheticInput;

struct WindowOptions {
  bool fullscreen = false;
  /// Scripts: frames follow each other as fast as they draw, instead of in real time.
  bool fast = false;
  int width = 1280;
  int height = 720;
};

/// Where the last drawn frame put the race's map and its dots (window pixels from the top-left).
struct DrawnMinimap {
  PixelRect rect;
  std::vector<glm::vec2> player;
  std::vector<glm::vec2> racers;
};

/// Seconds spent in one frame's parts, for the overlay and the benchmark.
struct FrameProfile {
  double world = 0;  // the world's frame
  double draw = 0;   // interface layout, 3D view, interface drawing and the swap
};

class Frontend {
 public:
  /// Opens the window, or returns null with the reason in `error` (no display, no OpenGL 3.3).
  static std::unique_ptr<Frontend> open(engine::World& world, const WindowOptions& options,
                                        std::string& error);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  /// Plays from the "Launcher" scene until the window closes or the app quits; the exit code.
  int run();
  /// After a frame the caller ran: window events, the interface's pointer, sound, drawing.
  void present();
  /// Draws the current frame again and saves it as a PNG; empty, or why it failed.
  std::string saveScreenshot(const std::filesystem::path& file);
  /// A race scene driven by the demo autopilot: `frames` frames at a fixed step, drawn at the
  /// window's size after the race has started; prints fps, the draw share, and the draw calls and
  /// triangles a frame. `scene` is a hover race ("Marcury", the default, ... "Jupiter1"), a career
  /// level ("Level1" ... "Level15", against five opponents) or the missions level scene
  /// ("PlayArea_Final", its first level). Exit code 0, 1 when it could not run, 2 for an unknown
  /// scene.
  int runBench(int frames, std::ostream& out, const std::string& scene = {});

  const FrameProfile& lastProfile() const { return profile_; }

  /// Where the last drawn frame put an interface object (window pixels from the top-left), or
  /// nothing when it was not drawn.
  std::optional<PixelRect> drawnRect(const engine::GameObject& object) const;
  /// The window's event queue, to give it input as a person does.
  SyntheticInput& syntheticInput();
  bool fullscreen() const;
  /// The messages over the bottom of the window now.
  std::vector<std::string> toastsShown() const;
  /// The race's map as the last frame drew it, or nothing when it drew none.
  std::optional<DrawnMinimap> drawnMinimap() const;

 private:
  struct Impl;
  explicit Frontend(std::unique_ptr<Impl> impl);
  void pumpEvents();
  void windowEvent(int what);
  void toggleFullscreen();
  /// Notices from the app and its clipboard, handed to the screen and the system.
  void tellPlayer();
  void drawFrame();
  void finishFrame();
  /// Opens a bench scene ready to race; false (with the reason on `out`) when it cannot.
  int openBenchScene(const std::string& scene, std::ostream& out);

  std::unique_ptr<Impl> impl_;
  FrameProfile profile_;
};

}  // namespace frontend
