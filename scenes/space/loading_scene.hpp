#pragma once
// The space game's way back from a race, "loading": a progress screen whose intro overlay
// loads the hangar in the background.

namespace engine {
class World;
}

namespace scenes::space {

void buildLoadingScene(engine::World& world);

}  // namespace scenes::space
