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
// draws a hover race as fast as it goes and reports frames per second.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
  /// A hover race on the first planet flown by the autopilot: `frames` frames at a fixed step,
  /// drawn at the window's size after the race has started; prints fps and the draw share.
  int runBench(int frames, std::ostream& out);

  const FrameProfile& lastProfile() const { return profile_; }

  /// Where the last drawn frame put an interface object (window pixels from the top-left), or
  /// nothing when it was not drawn.
  std::optional<PixelRect> drawnRect(const engine::GameObject& object) const;
  /// The window's event queue, to give it input as a person does.
  SyntheticInput& syntheticInput();
  bool fullscreen() const;
  /// The messages over the bottom of the window now.
  std::vector<std::string> toastsShown() const;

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

  std::unique_ptr<Impl> impl_;
  FrameProfile profile_;
};

}  // namespace frontend
