/*
 * Passes a world or a scenario driver on to each game's own registration functions, keeping no
 * state of its own.
 */
#include "scenes/scenes.hpp"

#include "engine/world.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/career/career_menu_scene.hpp"
#include "scenes/career/career_verbs.hpp"
#include "scenes/career/level_scene.hpp"
#include "scenes/career/opponent_verbs.hpp"
#include "scenes/career/race_verbs.hpp"
#include "scenes/launcher/launcher_scene.hpp"
#include "scenes/missions/missions_scenes.hpp"
#include "scenes/missions/missions_verbs.hpp"
#include "scenes/space/demo_autopilot.hpp"
#include "scenes/space/hangar_scene.hpp"
#include "scenes/space/race_scene.hpp"

namespace scenes {

// Scenes are not discovered automatically: a new registrar must be called here for its scenes to
// be found by name.
void registerAll(engine::World& world) {
  // Each game's scenes register here as they arrive.
  space::registerRaceScenes(world);
  space::registerHangarScenes(world);
  career::registerCareerMenuScenes(world);
  missions::registerMissionsScenes(world);
  career::registerCareerLevelScenes(world);
  registerLauncherScene(world);
}

// Verbs go to the driver passed in, so a second driver needs its own call.
void addScenarioVerbs(engine::scenario::Driver& driver) {
  // Each game's verbs are added here beside its scenes.
  addAutopilotVerb(driver);
  space::addDemoVerbs(driver);
  career::addCareerVerbs(driver);
  missions::addMissionsVerbs(driver);
  // Career adds its verbs through three calls: the one before missions, then these two for races
  // and opponents.
  career::addCareerRaceVerbs(driver);
  career::addOpponentVerbs(driver);
}

}  // namespace scenes
