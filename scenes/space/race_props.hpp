#pragma once
// Everything along a hover-race track besides the track itself: collectables, boost and slow
// pads, damage blocks and turning obstacles by the walls, a falling rock, and aliens hovering
// over the racing lanes that fire the enemy missiles and can be shot down.
//
// The layout is part of the level, so it is drawn from the level number and never from the
// world's seed: every run of a level finds its props in the same places.

#include <vector>

#include "scenes/space/centre_line.hpp"
#include "scenes/space/track_geometry.hpp"

namespace engine {
class World;
}

namespace scenes::space {

struct RaceLevel;

enum class PropKind {
  Crystal,
  Diamond,
  ShieldCharge,
  NitroCharge,
  BoostPad,
  SlowPad,
  Block,
  TurningObstacle,
  Rock,
  Alien
};

struct PropPlacement {
  PropKind kind;
  /// Units along the centre line from the finish line, and across it (positive to the right).
  float along = 0;
  float across = 0;
};

/// Where the start area ends and begins again: no prop stands within it.
inline constexpr float kStartAreaAhead = 90;
inline constexpr float kStartAreaBehind = 40;
/// How far off the centre line aliens hover, either side.
inline constexpr float kAlienAcrossMin = 1.5f;
inline constexpr float kAlienAcrossMax = 7;

std::vector<PropPlacement> planProps(float length, const RaceLevel& level, const TrackDimensions& dims);

/// Builds the planned props under one "Props" object, with the alien remover over the start
/// and the start gantry's two pylons (damage blocks by the walls) abreast of `gridAlong`.
void buildProps(engine::World& world, const CentreLine& line, const std::vector<PropPlacement>& props,
                const TrackDimensions& dims, float gridAlong);

}  // namespace scenes::space
