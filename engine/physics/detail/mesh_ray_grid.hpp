#pragma once
// Private to engine/physics: rays against a static triangle mesh without Bullet's walk of its
// collision tree. A track's tree has thousands of leaves, and a wheel's short ray still walks
// from the root through every node whose box it touches; here a flat grid over the leaves' boxes
// names the few leaves near the ray at once. Each of them then gets the very test Bullet's walk
// gives a leaf (its quantized box against the ray's, then the slab test on the box it stands
// for), and the ones that pass meet Bullet's triangle test in the tree's leaf order, so hits,
// normals and the winner of an exact tie are Bullet's. Built with the mesh's shared shape and
// read-only after that.

#ifndef TRIDRIVE_BUILDING_ENGINE
#error "engine/physics/detail is private to the engine library; use engine/physics/*.hpp"
#endif

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

class MeshRayGrid {
 public:
  /// The ray as Bullet prepares it for a slab test (btCollisionWorld::rayTest and the tree walk
  /// alike): the inverse of its unit direction, the signs of that, and its length along it.
  struct Slab {
    btVector3 inverse;
    unsigned int sign[3];
    btScalar lambdaMax;
  };

  /// The grid over this shape's tree and triangles (x, y, z per vertex, three indices per
  /// triangle, as the shape reads them); null when the shape is one the grid cannot stand in
  /// for (no quantized tree, a tree that does not match the triangles).
  static std::unique_ptr<MeshRayGrid> build(const btBvhTriangleMeshShape& shape,
                                            const std::vector<btScalar>& vertices,
                                            const std::vector<int>& indices);

  /// The slab set-up of the ray from `from` to `to`, as Bullet computes it.
  static Slab slabOf(const btVector3& from, const btVector3& to);

  /// Whether a ray against this shape may be answered here: the same tree, no scaling.
  bool serves(const btBvhTriangleMeshShape& shape) const;

  /// What btCollisionWorld::rayTestSingle reports to `callback` for the ray from `from` to `to`
  /// (world space) against `object`, a mesh shape this grid serves at `objectTransform`. False,
  /// having reported nothing, for a ray the grid leaves to Bullet (too short to have a
  /// direction, or crossing too many cells). `worldSlab`, when given, is the world ray's slab
  /// set-up, taken as it is where the local ray is the world ray. `scratch` is the caller's,
  /// reused between rays.
  bool rayTest(const btVector3& from, const btVector3& to, const btCollisionObject* object,
               const btTransform& objectTransform, btCollisionWorld::RayResultCallback& callback,
               std::vector<std::int32_t>& scratch, const Slab* worldSlab = nullptr) const;

 private:
  // One leaf of the tree, in the tree's node order: its quantized box (the walk's slab test
  // uses the box it stands for) and its triangle.
  struct Box {
    unsigned short quantizedMin[3];
    unsigned short quantizedMax[3];
  };
  struct Leaf {
    btVector3 corners[3];  // the triangle as the walk reads it from the mesh
    btVector3 bounds[2];   // the quantized box unquantized, as the walk's slab test takes it
    int part;
    int triangle;
  };

  // Cells of the quantized space on the two widest axes of the tree.
  struct Cells {
    int axis[2] = {0, 2};
    int shift[2] = {0, 0};  // a cell is 2^shift quantized steps wide on each axis
    int count[2] = {1, 1};
  };

  void quantizedCells(const unsigned short* lo, const unsigned short* hi, int range[2][2]) const;

  const btOptimizedBvh* tree_ = nullptr;
  std::vector<Box> boxes_;
  std::vector<Leaf> leaves_;
  Cells cells_;
  // A leaf listed in a cell, with its quantized box at hand for the first test.
  struct Listing {
    Box box;
    std::int32_t rank;
  };

  std::vector<std::int32_t> cellStart_;  // per cell, where its leaves begin in cellLeaves_
  std::vector<Listing> cellLeaves_;      // ascending by rank within a cell
};

}  // namespace engine::detail
