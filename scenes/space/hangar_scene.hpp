#pragma once
// The space game's menu scene "Hangar": the SplashManager with every screen, panel, label,
// button and ship stand it refers to (each object named after its field), the four ship models,
// the sound hub, the ads facade for free repairs and the fader that opens the race.

namespace engine {
class World;
}

namespace scenes::space {

void buildHangarScene(engine::World& world);

/// Registers "Hangar" and "loading".
void registerHangarScenes(engine::World& world);

}  // namespace scenes::space
