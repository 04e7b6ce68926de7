#include "scenes/scenes.hpp"

#include "engine/world.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/launcher/launcher_scene.hpp"
#include "scenes/space/demo_autopilot.hpp"
#include "scenes/space/race_scene.hpp"

namespace scenes {

void registerAll(engine::World& world) {
  // Each game's scenes register here as they arrive.
  space::registerRaceScenes(world);
  registerLauncherScene(world);
}

void addScenarioVerbs(engine::scenario::Driver& driver) {
  // Each game's verbs are added here beside its scenes.
  addAutopilotVerb(driver);
  space::addDemoVerbs(driver);
}

}  // namespace scenes
