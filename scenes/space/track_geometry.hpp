#pragma once
// Meshes and marker places of a hover-race track, computed from its centre line. Pure data:
// the scene builder turns them into objects with colliders and renderers.

#include <vector>

#include "engine/math.hpp"
#include "scenes/space/centre_line.hpp"

namespace scenes::space {

/// Cross-section of a track, in world units.
struct TrackDimensions {
  /// Centre line to the inner face of either wall.
  float halfWidth = 16;
  float wallHeight = 5;
  float wallThickness = 2;
  /// Ground that reaches past the walls, so a ship pressed against a wall still finds track
  /// under its hover ray.
  float apron = 6;
};

/// An indexed triangle list; triangles wind clockwise seen from the side they face, so in our
/// left-handed axes cross(b - a, c - a) is the face's outward normal.
struct TriangleMesh {
  std::vector<engine::Vec3> vertices;
  std::vector<int> triangles;
};

/// The drivable surface: a strip across the full width (walls and aprons included), one row of
/// vertices per centre-line sample, facing up.
TriangleMesh surfaceMesh(const CentreLine& line, const TrackDimensions& dims);

/// One wall as a closed band along the track edge: inner face, top and outer face. `side` is
/// +1 for the wall on the driver's right, -1 for the left.
TriangleMesh wallMesh(const CentreLine& line, const TrackDimensions& dims, int side);

/// `count` distances spread evenly over the loop, the first `firstDistance` after the start
/// line.
std::vector<float> evenDistances(float length, int count, float firstDistance);

}  // namespace scenes::space
