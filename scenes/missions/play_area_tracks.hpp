#pragma once
// The ten tracks of the missions level scene, one per level: where the car drives (the route
// every track starts at the origin facing +z along), the level's objectives on it (parking zones
// opened one after the other, a taxi fare, checkpoints, a final point revealed by a gate), the
// coins, the moving obstacles beside and across the lane, and the scenery animators.

#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes::missions {

/// A parking zone: where along the route it lies (metres from the start) and what parking in it
/// does.
struct ZoneDef {
  float along = 0;
  bool complete = false;
  bool pickup = false;
  bool drop = false;
};

enum class ObstacleKind { Hammer, Pole, Slider, Balls, Breakable, Barrier };

/// An obstacle `along` metres down the route, `side` metres to the right of it (negative left).
struct ObstacleDef {
  ObstacleKind kind = ObstacleKind::Barrier;
  float along = 0;
  float side = 0;
};

struct TrackDef {
  int level = 1;
  /// Corners of the lane the car drives, from the start at the origin.
  std::vector<engine::Vec3> route = {};
  /// Parking zones of the point manager, in the order they open (a taxi fare: pick-up, drop,
  /// then the last zone completes).
  std::vector<ZoneDef> chain = {};
  /// Checkpoints, metres along the route; the last one completes the level.
  std::vector<float> checkpoints = {};
  /// A gate that reveals the final parking zone, and that zone (level complete).
  std::optional<float> finalGate = {};
  std::optional<float> finalZone = {};
  /// Coins, metres along the route (on the lane).
  std::vector<float> coins = {};
  std::vector<ObstacleDef> obstacles = {};
};

/// The ten tracks, level n at element n - 1.
const std::vector<TrackDef>& missionTracks();

/// Builds a track's objects under a root named "Lvl_Track_N", inactive (the level manager shows
/// the level's track). Returns the root.
engine::GameObject& buildTrack(engine::World& world, const TrackDef& track);

/// Registers the coin template "Coin_1" that coin spawners place.
void registerCoinTemplate(engine::World& world);

}  // namespace scenes::missions
