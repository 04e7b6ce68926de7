#pragma once
// Private to engine/physics: triangle mesh shapes built once per process. A track's collision
// tree and its inner-edge table take longer to build than a race takes to start, and every race
// on that track (and every sweep thread running one) builds the same ones; the first build is
// kept, keyed by the triangles, and shared read-only. Each collider still gets its own shape
// object on top (it carries the collider's record), which costs nothing to make.

#ifndef TRIDRIVE_BUILDING_ENGINE
#error "engine/physics/detail is private to the engine library; use engine/physics/*.hpp"
#endif

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/detail/mesh_ray_grid.hpp"

namespace engine::detail {

/// One mesh's triangles, collision tree and inner-edge table; never changed once built.
struct MeshShapeData {
  std::vector<btScalar> vertices;  // x, y, z per vertex, the collider's scale baked in
  std::vector<int> indices;        // three per triangle
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> built;  // owns the tree the colliders' shapes share
  std::unique_ptr<btTriangleInfoMap> edges;
  std::unique_ptr<MeshRayGrid> rays;  // null: rays take Bullet's walk of the tree
};

/// The shared build of these triangles (made now if there is none yet); safe from any thread.
std::shared_ptr<const MeshShapeData> sharedMeshShape(std::vector<btScalar> vertices,
                                                     std::vector<int> indices);

/// A shape of its own over the shared tree, triangles and edge table (which must outlive it).
std::unique_ptr<btBvhTriangleMeshShape> meshShapeOver(const MeshShapeData& data);

}  // namespace engine::detail
