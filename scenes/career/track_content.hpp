#pragma once
// The trackside content of a career level, laid along its centre line: brake zones before the
// sharp bends (their target speed from the bend's radius), nitro triggers on the longest
// straights, nitro pick-ups, poles that fall, bumps, trees with distance culling that face the
// player, crocodiles that a "croc" trigger sets running, spectators, seated, standing and walking
// characters, the flag girl at the start, the fall catcher under the
// track and the elimination gate (which acts only in races that
// eliminate). Every level gets the same kinds of content, placed by its own shape.

#include "scenes/space/centre_line.hpp"
#include "scenes/space/track_geometry.hpp"

namespace engine {
class World;
}
namespace car_race {
class GameManagerPlayArea;
}

namespace scenes::career {

/// Km/h a car can hold through a bend of this curvature (1 / radius in metres).
float bendSpeedKmh(float curvature);

void buildTrackContent(engine::World& world, const space::CentreLine& line,
                       const space::TrackDimensions& dims, car_race::GameManagerPlayArea& game);

}  // namespace scenes::career
