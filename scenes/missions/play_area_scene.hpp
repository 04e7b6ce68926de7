#pragma once
// The missions level scene "PlayArea_Final": the level manager with the ten tracks, the player's
// car as the garage set it up, the level controller with its heads-up display and dialogs, and
// the demo autopilot. Opened directly (a scenario, the sweep) it brings the "SOUND" object the
// menu would have made.

namespace engine {
class World;
}

namespace scenes::missions {

void buildPlayArea(engine::World& world);
void registerPlayAreaScene(engine::World& world);

}  // namespace scenes::missions
