#pragma once
// `tridrive check-layout`: every registered scene built headless from a fresh data directory,
// laid out as the window lays it out at 1280x720 and at 1920x1080, with each of its panels opened
// in turn, and every clash a player would meet listed (see frontend/layout_check.hpp). Exit 0
// when it lists nothing, 1 when it lists anything.

#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

struct CheckLayoutOptions {
  bool chosen = false;
  /// Only these scenes (all when empty).
  std::vector<std::string> scenes;
  /// Seconds each scene plays before it is looked at.
  double settleSeconds = 1.0;
};

/// Adds the subcommand to the command line.
void addCheckLayoutCommand(CLI::App& app, CheckLayoutOptions& options);

/// Runs the check; the exit code (2 for an unknown scene or a build without the layout code).
int runCheckLayout(const CheckLayoutOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
