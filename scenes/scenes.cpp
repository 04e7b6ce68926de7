#include "scenes/scenes.hpp"

#include "engine/world.hpp"

namespace scenes {

void registerAll(engine::World& world) {
  // Each game's scenes register here as they arrive.
  (void)world;
}

}  // namespace scenes
