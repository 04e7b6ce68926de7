#pragma once
// Scenario verbs for what a player sees in the window:
//   screenshot FILE   saves the screen as a PNG (headless nothing is drawn: it logs and goes on)
//   pointer X Y       moves the pointer to screen pixels from the bottom-left (hover, no press)

#include <filesystem>
#include <functional>
#include <string>

namespace engine::scenario {
class Driver;
}

namespace app {

/// Saves the screen to a file; returns an empty string, or why it could not.
using ScreenshotFunction = std::function<std::string(const std::filesystem::path&)>;

/// Adds the verbs; without a screenshot function (headless) `screenshot` only logs. A relative
/// FILE is taken from the current directory.
void addWindowVerbs(engine::scenario::Driver& driver, ScreenshotFunction screenshot);

}  // namespace app
