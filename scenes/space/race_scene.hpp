#pragma once
// The ten hover-race scenes: one builder per planet level, registered under the scene names the
// hangar opens ("Marcury", "Marcury1", ... "Jupiter1"), with the race object templates.

namespace engine {
class World;
}

namespace scenes::space {

struct RaceLevel;

/// Builds one race scene into the world (called by the scene loader).
void buildRaceScene(engine::World& world, const RaceLevel& level);

/// Registers the ten race scenes and the race templates.
void registerRaceScenes(engine::World& world);

}  // namespace scenes::space
