#pragma once
// The demo run of the app: one hover race driven by the demo autopilot, told to a spectator.

#include <iosfwd>
#include <string>

namespace engine {
class World;
}

namespace scenes::space {

struct DemoOptions {
  std::string scene = "Marcury";
  std::string ship = "Ship-1";
  std::string pilot = "Demo Pilot";
  /// Seconds of real (frame) time after which the race is cut short.
  float maxSeconds = 600;
};

/// Writes the keys the hangar writes before a race, opens the race with the autopilot on,
/// comments it to `out` and, once the scoreboard is in, collects the result as the scoreboard's
/// button does. Returns whether the player finished the race.
bool runDemoRace(engine::World& world, std::ostream& out, const DemoOptions& options = {});

}  // namespace scenes::space
