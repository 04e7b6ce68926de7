// Rays against static triangle meshes through a grid of their tree's leaves
// (engine/physics/detail/mesh_ray_grid.hpp).

#include "engine/physics/detail/mesh_ray_grid.hpp"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Several cells a leaf, within these bounds; a grid whose leaves would be listed more than
// kMaxListingsPerLeaf times over (large triangles on small cells) takes cells twice as wide.
constexpr double kCellsPerLeaf = 1;
constexpr double kMaxCells = 1 << 20;
constexpr std::size_t kMaxListingsPerLeaf = 48;
// Rays crossing more cells than this (a ray over the whole track) take Bullet's walk.
constexpr int kMaxPieces = 256;
// Room around each piece of a ray before its cells are looked up, far more than the rounding
// of the walk's slab test can move a box the walk accepts: metres, plus a share of the size of
// the coordinates.
constexpr btScalar kSlack = btScalar(0.01);
constexpr btScalar kRelativeSlack = btScalar(1e-5);
constexpr int kQuantizedSlack = 2;

// Bullet's ray callback for a mesh, as btCollisionWorld::rayTestSingleInternal makes it: the
// triangle's part and index as the shape info, the normal turned into world space.
struct MeshRayBridge : btTriangleRaycastCallback {
  MeshRayBridge(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback* result,
                const btCollisionObject* object, const btTransform& objectTransform)
      : btTriangleRaycastCallback(from, to, result->m_flags),
        result(result),
        object(object),
        objectTransform(objectTransform) {}

  btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId,
                     int triangleIndex) override {
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = partId;
    shapeInfo.m_triangleIndex = triangleIndex;
    const btVector3 hitNormalWorld = objectTransform.getBasis() * hitNormalLocal;
    btCollisionWorld::LocalRayResult rayResult(object, &shapeInfo, hitNormalWorld, hitFraction);
    return result->addSingleResult(rayResult, true);
  }

  btCollisionWorld::RayResultCallback* result;
  const btCollisionObject* object;
  btTransform objectTransform;
};

btScalar largestCoordinate(const btVector3& v) {
  const btVector3 a = v.absolute();
  return std::max({a.x(), a.y(), a.z()});
}

bool atIdentity(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  const btVector3& o = t.getOrigin();
  return b[0] == btVector3(1, 0, 0) && b[1] == btVector3(0, 1, 0) && b[2] == btVector3(0, 0, 1) &&
         o == btVector3(0, 0, 0);
}

bool hasZero(const btVector3& v) { return v.x() == 0 || v.y() == 0 || v.z() == 0; }

int cellOf(unsigned short q, int shift, int count) {
  return std::min(static_cast<int>(q) >> shift, count - 1);
}

}  // namespace

std::unique_ptr<MeshRayGrid> MeshRayGrid::build(const btBvhTriangleMeshShape& shape,
                                                const std::vector<btScalar>& vertices,
                                                const std::vector<int>& indices) {
  const btOptimizedBvh* tree = const_cast<btBvhTriangleMeshShape&>(shape).getOptimizedBvh();
  if (!tree || !const_cast<btOptimizedBvh*>(tree)->isQuantized()) return nullptr;
  const auto& nodes = const_cast<btOptimizedBvh*>(tree)->getQuantizedNodeArray();
  const std::size_t triangles = indices.size() / 3;
  if (nodes.size() == 0 || triangles == 0) return nullptr;
  // The nodes in use: the root's subtree (the array has room for one more).
  const int used = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
  if (used <= 0 || used > nodes.size()) return nullptr;

  auto grid = std::unique_ptr<MeshRayGrid>(new MeshRayGrid);
  grid->tree_ = tree;
  grid->leaves_.reserve(triangles);
  grid->boxes_.reserve(triangles);
  for (int i = 0; i < used; ++i) {
    const btQuantizedBvhNode& node = nodes[i];
    if (!node.isLeafNode()) continue;
    const int triangle = node.getTriangleIndex();
    if (node.getPartId() != 0 || triangle < 0 || static_cast<std::size_t>(triangle) >= triangles)
      return nullptr;
    Box box{};
    for (int a = 0; a < 3; ++a) {
      box.quantizedMin[a] = node.m_quantizedAabbMin[a];
      box.quantizedMax[a] = node.m_quantizedAabbMax[a];
    }
    grid->boxes_.push_back(box);
    Leaf leaf{};
    leaf.part = 0;
    leaf.triangle = triangle;
    for (int j = 0; j < 3; ++j) {
      const auto v = static_cast<std::size_t>(indices[3 * static_cast<std::size_t>(triangle) + j]);
      if (3 * v + 2 >= vertices.size()) return nullptr;
      leaf.corners[j] = btVector3(vertices[3 * v], vertices[3 * v + 1], vertices[3 * v + 2]);
    }
    leaf.bounds[0] = tree->unQuantize(box.quantizedMin);
    leaf.bounds[1] = tree->unQuantize(box.quantizedMax);
    grid->leaves_.push_back(leaf);
  }
  if (grid->leaves_.size() != triangles) return nullptr;

  // The two widest axes of the tree, and cells about as wide in metres on both.
  const btQuantizedBvhNode& root = nodes[0];
  const btVector3 lo = tree->unQuantize(root.m_quantizedAabbMin),
                  hi = tree->unQuantize(root.m_quantizedAabbMax);
  int order[3] = {0, 1, 2};
  std::sort(order, order + 3, [&](int x, int y) { return hi[x] - lo[x] > hi[y] - lo[y]; });
  Cells& cells = grid->cells_;
  cells.axis[0] = std::min(order[0], order[1]);
  cells.axis[1] = std::max(order[0], order[1]);
  double area = 1, stepsPerMetre[2];
  for (int k = 0; k < 2; ++k) {
    const int a = cells.axis[k];
    const double metres = std::max(static_cast<double>(hi[a] - lo[a]), 1e-3);
    stepsPerMetre[k] = (root.m_quantizedAabbMax[a] - root.m_quantizedAabbMin[a] + 1.0) / metres;
    area *= metres;
  }
  const double cellMetres =
      std::sqrt(area / std::clamp(kCellsPerLeaf * static_cast<double>(triangles), 1.0, kMaxCells));
  for (int k = 0; k < 2; ++k)
    cells.shift[k] =
        std::clamp(static_cast<int>(std::floor(std::log2(cellMetres * stepsPerMetre[k]))), 0, 15);

  for (;;) {
    for (int k = 0; k < 2; ++k) cells.count[k] = (0xffff >> cells.shift[k]) + 1;
    const std::size_t cellCount = static_cast<std::size_t>(cells.count[0]) * cells.count[1];
    std::vector<std::int32_t> start(cellCount + 1, 0);
    std::size_t listings = 0;
    int range[2][2];
    for (const Box& box : grid->boxes_) {
      grid->quantizedCells(box.quantizedMin, box.quantizedMax, range);
      for (int x = range[0][0]; x <= range[0][1]; ++x)
        for (int y = range[1][0]; y <= range[1][1]; ++y)
          ++start[static_cast<std::size_t>(x) * cells.count[1] + y + 1];
      listings += static_cast<std::size_t>(range[0][1] - range[0][0] + 1) * (range[1][1] - range[1][0] + 1);
    }
    if (listings > kMaxListingsPerLeaf * triangles && (cells.shift[0] < 15 || cells.shift[1] < 15)) {
      for (int k = 0; k < 2; ++k) cells.shift[k] = std::min(cells.shift[k] + 1, 15);
      continue;
    }
    for (std::size_t c = 0; c < cellCount; ++c) start[c + 1] += start[c];
    std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
    grid->cellLeaves_.assign(listings, Listing{});
    for (std::size_t rank = 0; rank < grid->boxes_.size(); ++rank) {
      const Listing listing{grid->boxes_[rank], static_cast<std::int32_t>(rank)};
      grid->quantizedCells(listing.box.quantizedMin, listing.box.quantizedMax, range);
      for (int x = range[0][0]; x <= range[0][1]; ++x)
        for (int y = range[1][0]; y <= range[1][1]; ++y)
          grid->cellLeaves_[fill[static_cast<std::size_t>(x) * cells.count[1] + y]++] = listing;
    }
    grid->cellStart_ = std::move(start);
    break;
  }
  return grid;
}

inline void MeshRayGrid::quantizedCells(const unsigned short* lo, const unsigned short* hi,
                                        int range[2][2]) const {
  for (int k = 0; k < 2; ++k) {
    const int a = cells_.axis[k];
    range[k][0] = cellOf(std::min(lo[a], hi[a]), cells_.shift[k], cells_.count[k]);
    range[k][1] = cellOf(hi[a], cells_.shift[k], cells_.count[k]);
  }
}

MeshRayGrid::Slab MeshRayGrid::slabOf(const btVector3& from, const btVector3& to) {
  Slab slab;
  btVector3 direction = to - from;
  direction.normalize();
  slab.lambdaMax = direction.dot(to - from);
  for (int i = 0; i < 3; ++i) {
    slab.inverse[i] = direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
    slab.sign[i] = slab.inverse[i] < btScalar(0.0);
  }
  return slab;
}

bool MeshRayGrid::serves(const btBvhTriangleMeshShape& shape) const {
  auto& mesh = const_cast<btBvhTriangleMeshShape&>(shape);
  return mesh.getOptimizedBvh() == tree_ && mesh.getMeshInterface() &&
         mesh.getMeshInterface()->getScaling() == btVector3(1, 1, 1);
}

bool MeshRayGrid::rayTest(const btVector3& from, const btVector3& to, const btCollisionObject* object,
                          const btTransform& objectTransform, btCollisionWorld::RayResultCallback& callback,
                          std::vector<std::int32_t>& scratch, const Slab* worldSlab) const {
  // The local ray as btCollisionWorld::rayTestSingleInternal computes it. At the identity (a
  // track's usual pose) that is the world ray itself for every coordinate that is not zero
  // (adding and multiplying by zeros leaves any other number as it is).
  btVector3 rayFrom = from, rayTo = to;
  if (!atIdentity(objectTransform) || hasZero(from) || hasZero(to)) {
    const btTransform worldToObject = objectTransform.inverse();
    rayFrom = worldToObject * from;
    rayTo = worldToObject * to;
    worldSlab = nullptr;
  }

  btVector3 direction = rayTo - rayFrom;
  if (!(direction.length2() > btScalar(1e-8))) return false;
  btVector3 rayMin = rayFrom, rayMax = rayFrom;
  rayMin.setMin(rayTo);
  rayMax.setMax(rayTo);
  unsigned short queryMin[3], queryMax[3];
  tree_->quantizeWithClamp(queryMin, rayMin, 0);
  tree_->quantizeWithClamp(queryMax, rayMax, 1);

  // The leaves near the ray whose quantized boxes meet the ray's (the walk's first test): those
  // of the cells of each piece of the ray, pieces no longer than a cell.
  int pieces = 1;
  for (int k = 0; k < 2; ++k) {
    const int a = cells_.axis[k];
    pieces = std::max(pieces, ((queryMax[a] - queryMin[a]) >> cells_.shift[k]) + 1);
  }
  if (pieces > kMaxPieces) return false;
  scratch.clear();
  int cellsSeen = 0;
  // The leaves of these cells that meet the ray's box, and `near` too if given (quantized).
  auto collect = [&](const int range[2][2], const unsigned short* nearMin, const unsigned short* nearMax) {
    for (int x = range[0][0]; x <= range[0][1]; ++x)
      for (int y = range[1][0]; y <= range[1][1]; ++y) {
        const std::size_t cell = static_cast<std::size_t>(x) * cells_.count[1] + y;
        ++cellsSeen;
        const Listing* end = cellLeaves_.data() + cellStart_[cell + 1];
        for (const Listing* l = cellLeaves_.data() + cellStart_[cell]; l != end; ++l)
          if ((!nearMin || testQuantizedAabbAgainstQuantizedAabb(nearMin, nearMax, l->box.quantizedMin,
                                                                 l->box.quantizedMax)) &&
              testQuantizedAabbAgainstQuantizedAabb(queryMin, queryMax, l->box.quantizedMin,
                                                    l->box.quantizedMax))
            scratch.push_back(l->rank);
      }
  };
  if (pieces == 1) {
    // A leaf whose quantized box meets the ray's is listed in a cell the ray's box covers.
    int range[2][2];
    quantizedCells(queryMin, queryMax, range);
    collect(range, nullptr, nullptr);
  } else {
    const btScalar slack =
        kSlack + kRelativeSlack * std::max(largestCoordinate(rayFrom), largestCoordinate(rayTo));
    const btVector3 room(slack, slack, slack);
    const btVector3 step = direction / btScalar(pieces);
    for (int p = 0; p < pieces; ++p) {
      const btVector3 a = rayFrom + step * btScalar(p);
      const btVector3 b = p + 1 == pieces ? rayTo : rayFrom + step * btScalar(p + 1);
      btVector3 lo = a, hi = a;
      lo.setMin(b);
      hi.setMax(b);
      lo -= room;
      hi += room;
      unsigned short qlo[3], qhi[3];
      tree_->quantizeWithClamp(qlo, lo, 0);
      tree_->quantizeWithClamp(qhi, hi, 1);
      for (int i = 0; i < 3; ++i) {
        qlo[i] = static_cast<unsigned short>(std::max(0, qlo[i] - kQuantizedSlack));
        qhi[i] = static_cast<unsigned short>(std::min(0xffff, qhi[i] + kQuantizedSlack));
      }
      // Near this piece too: a leaf the walk accepts meets the ray within the room given, so in
      // a piece's box, where it is listed in that piece's cells.
      int range[2][2];
      quantizedCells(qlo, qhi, range);
      collect(range, qlo, qhi);
    }
  }
  if (scratch.empty()) return true;  // no leaf the walk would reach
  // In the walk's order, each once (one cell's leaves are so already).
  if (cellsSeen > 1) {
    std::sort(scratch.begin(), scratch.end());
    scratch.erase(std::unique(scratch.begin(), scratch.end()), scratch.end());
  }

  // The ray as btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay prepares it (the world
  // ray's, computed the same way from the same numbers, where the two are one).
  const Slab slab = worldSlab ? *worldSlab : slabOf(rayFrom, rayTo);

  MeshRayBridge bridge(rayFrom, rayTo, &callback, object, objectTransform);
  bridge.m_hitFraction = callback.m_closestHitFraction;
  for (const std::int32_t rank : scratch) {
    const Leaf& leaf = leaves_[static_cast<std::size_t>(rank)];
    btScalar param = 1.0;
    if (!btRayAabb2(rayFrom, slab.inverse, slab.sign, leaf.bounds, param, 0.0f, slab.lambdaMax)) continue;
    btVector3 triangle[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
    bridge.processTriangle(triangle, leaf.part, leaf.triangle);
  }
  return true;
}

}  // namespace engine::detail
