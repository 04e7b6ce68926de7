#include "scenes/space/race_track.hpp"

#include <cmath>
#include <string>

#include "core/layers.hpp"
#include "core/tags.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/world.hpp"
#include "hover_race/race_order/finish_line.hpp"
#include "hover_race/race_order/lap_checker.hpp"
#include "hover_race/race_order/way_point_value.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/space/race_levels.hpp"

namespace scenes::space {

using engine::Vec3;

namespace {

// Waypoint 0 stands this far past the finish line (ahead of the grid), the last one this far
// before it; the others share the stretch between at about kWaypointSpacing.
constexpr float kFirstWaypoint = 60;
constexpr float kLastWaypointBeforeFinish = 25;
constexpr float kWaypointSpacing = 60;
// Line triggers: depth along the track and height above it. Deep enough that a ship at full
// speed (about 2 units a physics step) always overlaps one for several steps.

engine::MeshPtr toMesh(const TriangleMesh& data, std::string name) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::move(name);
  mesh->setVertices(data.vertices);
  mesh->setTriangles(data.triangles);
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  return mesh;
}

std::vector<std::uint32_t> indices(const TriangleMesh& data) {
  return {data.triangles.begin(), data.triangles.end()};
}

}  // namespace

engine::GameObject& lineTrigger(engine::World& world, std::string name, engine::GameObject& parent,
                                const CentreLine& line, float along, const TrackDimensions& dims,
                                LineTriggerSize size) {
  engine::GameObject& object = world.createObject(std::move(name), &parent);
  object.setLayer(core::layers::Pickup);
  object.transform().setPositionAndRotation(trackPoint(line, along, 0, 0), trackRotation(line, along));
  object.addComponent<engine::BoxCollider>(engine::BoxColliderDef{
      .center = {0, size.height / 2, 0},
      .size = {2 * (dims.halfWidth + dims.wallThickness), size.height, size.depth},
      .isTrigger = true,
  });
  return object;
}

TrackPlan planTrack(float length, const TrackDimensions& dims) {
  TrackPlan plan;
  const float stretch = length - kFirstWaypoint - kLastWaypointBeforeFinish;
  const int gaps = std::max(4, static_cast<int>(std::lround(stretch / kWaypointSpacing)));
  for (int i = 0; i <= gaps; ++i)
    plan.waypoints.push_back(kFirstWaypoint + stretch * static_cast<float>(i) / static_cast<float>(gaps));
  plan.lapChecker = length / 2;
  // The AI ships start in lanes either side of a free middle, inside the hazards by the walls,
  // and change among those and the middle to pass.
  const float inner = dims.halfWidth * 0.4f;
  const float outer = dims.halfWidth * 0.65f;
  plan.aiLanes = {-outer, -inner, 0, inner, outer};
  // The player starts at the back in the middle; the AI ships two rows ahead in their lanes.
  plan.grid = {{16, 0}, {40, -outer}, {34, -inner}, {40, inner}, {34, outer}};
  return plan;
}

Vec3 trackPoint(const CentreLine& line, float along, float across, float lift) {
  const TrackFrame f = line.at(along);
  return f.position + f.right * across + Vec3(0, lift, 0);
}

engine::Quat trackRotation(const CentreLine& line, float along) {
  return engine::lookRotation(line.at(along).forward, engine::kUp);
}

RaceTrack buildTrack(engine::World& world, const CentreLine& line, const TrackPlan& plan,
                     const RaceLevel& level, const TrackDimensions& dims) {
  RaceTrack track;
  engine::GameObject& root = world.createObject("Track");
  track.root = &root;

  const TriangleMesh surface = surfaceMesh(line, dims);
  engine::GameObject& ground =
      meshProp(world, "Surface", &root, toMesh(surface, "Track Surface"), level.trackColor);
  ground.setLayer(core::layers::Ground);
  ground.getComponent<engine::MeshFilter>()->model = models::road(dims.halfWidth);
  ground.addComponent<engine::MeshCollider>(surface.vertices, indices(surface));

  for (int side : {-1, 1}) {
    const TriangleMesh band = wallMesh(line, dims, side);
    engine::GameObject& wall = meshProp(world, side < 0 ? "Wall Left" : "Wall Right", &root,
                                        toMesh(band, side < 0 ? "Wall Left" : "Wall Right"), level.wallColor);
    wall.setLayer(core::layers::Wall);
    wall.addComponent<engine::MeshCollider>(band.vertices, indices(band));
  }

  engine::GameObject& waypoints = world.createObject("Waypoints", &root);
  for (std::size_t i = 0; i < plan.waypoints.size(); ++i) {
    engine::GameObject& wp =
        lineTrigger(world, "Waypoint " + std::to_string(i), waypoints, line, plan.waypoints[i], dims);
    wp.addComponent<hover_race::WayPointValue>().myOwnValue = static_cast<int>(i);
    track.waypoints.push_back(&wp);
  }
  track.lastIndex = track.waypoints.back();

  engine::GameObject& finish = lineTrigger(world, "FinishLine", root, line, 0, dims);
  finish.setTag(core::tags::FinishLine);
  track.finishLine = &finish.addComponent<hover_race::FinishLine>();

  engine::GameObject& checker = lineTrigger(world, "LapChecker", root, line, plan.lapChecker, dims);
  checker.addComponent<hover_race::LapChecker>().finishLine =
      engine::Ref<hover_race::FinishLine>(track.finishLine);
  return track;
}

}  // namespace scenes::space
