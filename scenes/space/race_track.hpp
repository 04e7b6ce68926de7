#pragma once
// Builds a hover-race track into the world from its centre line: the drivable surface on the
// "Ground" layer, the two walls on the "Wall" layer, the waypoint triggers with their indices,
// the lap checker and the finish line, plus the places where the grid and the props go.
//
// Distance 0 along the centre line is the finish line; the grid stands just past it, so the first
// crossing of every racer completes its first lap.

#include <string>
#include <vector>

#include "engine/math.hpp"
#include "scenes/space/centre_line.hpp"
#include "scenes/space/track_geometry.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace hover_race {
class FinishLine;
}

namespace scenes::space {

struct RaceLevel;

/// Where things stand on the track, in units along the centre line and across it.
struct TrackPlan {
  /// Waypoints from index 0 just ahead of the grid to the last one just before the finish.
  std::vector<float> waypoints;
  float lapChecker = 0;
  /// Grid slots (along, across): the player's first, then the four AI ships'.
  std::vector<engine::Vec2> grid;
  /// Lanes the AI ships may race in, across the track (positive to the right), left to right.
  std::vector<float> aiLanes;
};

/// Size of a trigger laid across the track: `height` above the surface, `depth` along the line.
struct LineTriggerSize {
  float height = 5;
  float depth = 3;
};

/// A trigger on the "Pickup" layer spanning the track between its walls at `along` (finish lines,
/// waypoints, checkpoints), a child of `parent`.
engine::GameObject& lineTrigger(engine::World& world, std::string name, engine::GameObject& parent,
                                const CentreLine& line, float along, const TrackDimensions& dims,
                                LineTriggerSize size = {});

/// The plan of a track of this length: waypoints every ~60 units, the lap checker half-way.
TrackPlan planTrack(float length, const TrackDimensions& dims);

struct RaceTrack {
  engine::GameObject* root = nullptr;
  /// "Waypoint 0" to "Waypoint N-1", in lap order.
  std::vector<engine::GameObject*> waypoints;
  /// The waypoint at which ships count their laps, which is also the player's point before the
  /// finish: the last one.
  engine::GameObject* lastIndex = nullptr;
  hover_race::FinishLine* finishLine = nullptr;
};

/// A pose on the track: `along` the centre line, `across` it (right positive), `lift` above the
/// surface, facing the direction of travel.
engine::Vec3 trackPoint(const CentreLine& line, float along, float across, float lift);
engine::Quat trackRotation(const CentreLine& line, float along);

RaceTrack buildTrack(engine::World& world, const CentreLine& line, const TrackPlan& plan,
                     const RaceLevel& level, const TrackDimensions& dims);

}  // namespace scenes::space
