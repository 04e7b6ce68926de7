#include "scenes/scenes.hpp"

#include "engine/world.hpp"
#include "scenes/space/race_scene.hpp"

namespace scenes {

void registerAll(engine::World& world) {
  // Each game's scenes register here as they arrive.
  space::registerRaceScenes(world);
}

}  // namespace scenes
