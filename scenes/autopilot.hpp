#pragma once
// The demo autopilot's switch, one for the whole app: each game's autopilot component (the space
// race's ship, the career car, the missions car) reads it every frame and drives the player's
// vehicle while it is on. Scripts turn it with `autopilot on|off`; the demo run turns it on.

namespace engine {
class World;
namespace scenario {
class Driver;
}
}  // namespace engine

namespace scenes {

/// Whether the demo autopilot drives the player's vehicle (per world).
struct AutopilotSwitch {
  bool on = false;
};
void setAutopilot(engine::World& world, bool on);
bool autopilotOn(engine::World& world);

/// Adds the scenario verb `autopilot on|off`.
void addAutopilotVerb(engine::scenario::Driver& driver);

}  // namespace scenes
