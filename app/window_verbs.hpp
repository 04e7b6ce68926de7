#pragma once
// Scenario verbs for what a player sees and does in the window:
//   screenshot FILE   saves the screen as a PNG (headless nothing is drawn: it logs and goes on)
//   pointer X Y       moves the pointer to screen pixels from the bottom-left (hover, no press)
// and, in the window only, input as a person gives it, through the window's event queue:
//   tap PATH [DX DY]  a mouse click at the centre of the widget's drawn rect, or DX, DY off it
//                     (whatever is drawn on top there gets it)
//   drag PATH DX DY   a press at the widget's centre, a move by DX, DY, a release
//   tap-screen X Y    a click at screen pixels from the bottom-left (on the scene or a widget)
//   tap-object PATH   a click where a scene object's middle shows through the main camera
//   window minimise|restore|blur|focus   what the window manager tells the window
//   minimap           prints where the last frame drew the race's map and its dots ("minimap rect
//                     X0 Y0 X1 Y1", then "minimap player X Y" and "minimap racer X Y" lines, window
//                     pixels from the top-left); fails when it drew none
// Offsets run right and up, in screen pixels ("40") or in shares of the widget's drawn width and
// height ("25%").
//   type "TEXT"       text typed on the keyboard (into the field that has the focus)
//   key NAME          a key pressed and released ("Return", "F1", "Alt+Return"); `key NAME
//                     down|up` holds and lets go of it, through the event queue too
// Headless those are a syntax error (`type PATH "TEXT"` stays the model's form in both, and
// headless `key NAME down|up` presses the input model's key).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/key_code.hpp"

namespace engine {
class GameObject;
}

namespace engine::scenario {
class Driver;
}

namespace app {

/// Saves the screen to a file; returns an empty string, or why it could not.
using ScreenshotFunction = std::function<std::string(const std::filesystem::path&)>;

/// A rect on the window, pixels from the top-left.
struct WindowRect {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
};

/// The window's side of the input verbs.
class WindowInput {
 public:
  virtual ~WindowInput() = default;
  /// Where the last frame drew the object, or nothing.
  virtual std::optional<WindowRect> drawnRect(const engine::GameObject& object) = 0;
  virtual void mouseMove(float x, float y) = 0;
  virtual void mouseButton(bool down, float x, float y) = 0;
  virtual void text(std::string_view utf8) = 0;
  /// False when the window has no such key.
  virtual bool key(engine::KeyCode key, bool down) = 0;
  /// "minimise", "restore", "blur" or "focus", as the window manager says them; false for others.
  virtual bool window(std::string_view change) = 0;
  /// The lines of the `minimap` verb for the last drawn frame, or nothing when it drew no map.
  virtual std::optional<std::string> minimapReport() = 0;
};

/// Adds the verbs; without a screenshot function (headless) `screenshot` only logs. A relative
/// FILE is taken from the current directory. Without `input` (headless) the window's input
/// verbs are refused when the script is read.
void addWindowVerbs(engine::scenario::Driver& driver, ScreenshotFunction screenshot,
                    WindowInput* input = nullptr);

}  // namespace app
