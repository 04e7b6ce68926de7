#pragma once
// Every scene the app can load, registered by name with its builder, and the scenario verbs the
// games add to scripts.

namespace engine {
class World;
namespace scenario {
class Driver;
}
}  // namespace engine

namespace scenes {

/// Registers every scene builder and object template with the world.
void registerAll(engine::World& world);

/// Adds every game's scenario verbs and conditions (autopilot, scoreboard, ...) to a driver.
void addScenarioVerbs(engine::scenario::Driver& driver);

}  // namespace scenes
