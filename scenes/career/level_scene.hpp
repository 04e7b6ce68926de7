#pragma once
// The career race scenes "Level1" to "Level15": the level's track with its path nodes,
// checkpoints, speed trap, start gate and finish line; the racing kit's managers; the race
// controller and the race interface; the player's four car templates and the opponents; the
// chase camera and the career autopilot.

#include "scenes/career/career_tracks.hpp"

namespace engine {
class World;
}

namespace scenes::career {

/// Path nodes stand about this far apart along the centre line (metres).
inline constexpr float kNodeSpacing = 40;
/// Opponents on the grid (the menu hands the kit five).
inline constexpr int kGridOpponents = 5;

void buildLevelScene(engine::World& world, const CareerTrack& track);

/// Registers the fifteen level scenes and their templates.
void registerCareerLevelScenes(engine::World& world);

}  // namespace scenes::career
