// Ray tests without Bullet's walk of the broadphase tree.
//
// A race's broadphase holds a few dozen objects, and the track's huge bounds sit at the top of
// its tree, so Bullet's ray test visits nearly every node for every ray. Here each ray looks at
// the flat object list instead: the callback's filter first (most objects are sensors and
// triggers no ray wants), then the same slab test on the same leaf bounds Bullet would do. The
// objects that remain are tested in the order Bullet's walk reaches them (first set, then the
// fixed one; the second child before the first), so the nearest hit and the winner of an exact
// tie are Bullet's.
//
// Each object then gets Bullet's own ray test, with two shortcuts that cannot change what it
// reports: a static mesh with a ray grid answers through the grid (mesh_ray_grid.hpp), and a
// convex shape (a compound's child included) that the ray plainly misses, or plainly starts
// inside, is not handed to Bullet's convex cast at all (see convexRayMisses).

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/physics/detail/mesh_ray_grid.hpp"
#include "engine/physics/detail/mesh_shape_cache.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {

// Paths longer than this do not fit the visiting-order key; such a tree takes Bullet's walk.
constexpr int kMaxKeyDepth = 62;

// The place of a leaf in Bullet's ray walk, as a number: the fixed set's bit on top, then one
// bit per level from the root down, 0 for the second child (visited first).
bool visitingKey(const btDbvtBroadphase& broadphase, const btDbvtNode* leaf, std::uint64_t& key) {
  std::uint64_t path = 0;  // bit i: the choice i levels above the leaf
  int depth = 0;
  const btDbvtNode* node = leaf;
  while (node->parent) {
    if (depth == kMaxKeyDepth) return false;
    if (node->parent->childs[0] == node) path |= std::uint64_t{1} << depth;
    node = node->parent;
    ++depth;
  }
  key = node == broadphase.m_sets[1].m_root ? std::uint64_t{1} << 63 : 0;
  for (int level = 0; level < depth; ++level)
    if ((path >> (depth - 1 - level)) & 1u) key |= std::uint64_t{1} << (62 - level);
  return true;
}

// Whether Bullet's convex cast of the ray from `from` to `to` against `shape` at `frame` surely
// reports nothing. Its default cast (btSubsimplexConvexCast) reports a hit only once its simplex,
// whose points all lie in the ray's sweep against the shape, comes within 0.01 (the root of its
// 1e-4 tolerance) of it, and only after moving the ray's point forward, which a point inside a
// box never does (no plane of the box separates it). The GJK cast a callback may ask for
// reports a hit only at a GJK distance below 0.001, and a GJK distance never falls short of the
// true one. So a ray passing farther than that from the shape's box is never hit, nor, by the
// default cast, one that starts inside a box. The margin kept here is many times both figures
// and the rounding of coordinates this large.
bool convexRayMisses(const btVector3& from, const btVector3& to, const btCollisionShape& shape,
                     const btTransform& frame, unsigned int flags) {
  const btVector3 origin = frame.getOrigin();
  const btMatrix3x3& basis = frame.getBasis();
  // The ray in the shape's frame, in double so that the test's own rounding does not count.
  double a[3], b[3];
  for (int i = 0; i < 3; ++i) {
    double sa = 0, sb = 0;
    for (int j = 0; j < 3; ++j) {
      sa += static_cast<double>(basis[j][i]) * (static_cast<double>(from[j]) - origin[j]);
      sb += static_cast<double>(basis[j][i]) * (static_cast<double>(to[j]) - origin[j]);
    }
    a[i] = sa;
    b[i] = sb;
  }
  btVector3 lo, hi;
  const bool box = shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (box) {
    hi = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    lo = -hi;
  } else {
    shape.getAabb(btTransform::getIdentity(), lo, hi);
  }
  double size = 0;
  for (int i = 0; i < 3; ++i)
    size = std::max({size, std::fabs(static_cast<double>(from[i])), std::fabs(static_cast<double>(to[i])),
                     std::fabs(static_cast<double>(origin[i])), std::fabs(static_cast<double>(lo[i])),
                     std::fabs(static_cast<double>(hi[i]))});
  if (!std::isfinite(size)) return false;
  const double margin = 0.05 + 1e-4 * size;

  if (box && !(flags & btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest)) {
    bool inside = true;
    for (int i = 0; i < 3; ++i) inside = inside && a[i] > lo[i] + margin && a[i] < hi[i] - margin;
    if (inside) return true;
  }
  // The segment clipped by the box grown by the margin, slab by slab.
  double enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    const double low = lo[i] - margin, high = hi[i] + margin, d = b[i] - a[i];
    if (d == 0) {
      if (a[i] < low || a[i] > high) return true;
      continue;
    }
    double t0 = (low - a[i]) / d, t1 = (high - a[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return true;
  }
  return false;
}

// Bullet's callback for one child of a compound, as btCollisionWorld::rayTestSingleInternal
// makes it: the child's index as the shape info, the nearest fraction passed both ways.
struct ChildRayResult : btCollisionWorld::RayResultCallback {
  ChildRayResult(int child, btCollisionWorld::RayResultCallback* user) : user(user), child(child) {
    m_closestHitFraction = user->m_closestHitFraction;
    m_flags = user->m_flags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return user->needsCollision(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = -1;
    shapeInfo.m_triangleIndex = child;
    if (result.m_localShapeInfo == nullptr) result.m_localShapeInfo = &shapeInfo;
    const btScalar fraction = user->addSingleResult(result, normalInWorldSpace);
    m_closestHitFraction = user->m_closestHitFraction;
    return fraction;
  }
  btCollisionWorld::RayResultCallback* user;
  int child;
};

// Bullet's ray test of a compound's children, in the order of its child tree.
struct CompoundRayTester : btDbvt::ICollide {
  CompoundRayTester(const btCollisionObject* object, const btCompoundShape& compound,
                    const btTransform& frame, const btTransform& from, const btTransform& to,
                    btCollisionWorld::RayResultCallback& callback)
      : object(object), compound(compound), frame(frame), from(from), to(to), callback(callback) {}

  void Process(const btDbvtNode* leaf) override { processChild(leaf->dataAsInt); }

  void processChild(int i) {
    const btCollisionShape* child = compound.getChildShape(i);
    const btTransform childFrame = frame * compound.getChildTransform(i);
    if (child->isConvex() &&
        convexRayMisses(from.getOrigin(), to.getOrigin(), *child, childFrame, callback.m_flags))
      return;
    btCollisionObjectWrapper wrapper(nullptr, child, object, childFrame, -1, i);
    ChildRayResult result(i, &callback);
    btCollisionWorld::rayTestSingleInternal(from, to, &wrapper, result);
  }

  const btCollisionObject* object;
  const btCompoundShape& compound;
  const btTransform& frame;
  const btTransform& from;
  const btTransform& to;
  btCollisionWorld::RayResultCallback& callback;
};

// btCollisionWorld::rayTestSingle for one object, with the shortcuts above.
void rayTestObject(const btTransform& from, const btTransform& to, btCollisionObject* object,
                   btCollisionWorld::RayResultCallback& callback, std::vector<std::int32_t>& gridScratch,
                   const detail::MeshRayGrid::Slab& slab) {
  const btCollisionShape* shape = object->getCollisionShape();

  const btTransform& frame = object->getWorldTransform();
  if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
      object->getUserIndex() != detail::kBodyObject) {
    const auto* record = static_cast<const detail::ColliderRecord*>(object->getUserPointer());
    const auto& mesh = static_cast<const btBvhTriangleMeshShape&>(*shape);
    if (record && record->shape.get() == shape && record->mesh && record->mesh->rays &&
        record->mesh->rays->serves(mesh) &&
        record->mesh->rays->rayTest(from.getOrigin(), to.getOrigin(), object, frame, callback, gridScratch,
                                    &slab))
      return;
  } else if (shape->isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    CompoundRayTester tester(object, compound, frame, from, to, callback);
    if (const btDbvt* tree = compound.getDynamicAabbTree()) {
      const btVector3 localFrom = frame.inverseTimes(from).getOrigin();
      const btVector3 localTo = frame.inverseTimes(to).getOrigin();
      btDbvt::rayTest(tree->m_root, localFrom, localTo, tester);
    } else {
      for (int i = 0, n = compound.getNumChildShapes(); i < n; ++i) tester.processChild(i);
    }
    return;
  } else if (shape->isConvex() &&
             convexRayMisses(from.getOrigin(), to.getOrigin(), *shape, frame, callback.m_flags)) {
    return;
  }
  btCollisionWorld::rayTestSingle(from, to, object, shape, frame, callback);
}

}  // namespace

void PhysicsWorld::Impl::rayTest(const btVector3& from, const btVector3& to,
                                 btCollisionWorld::RayResultCallback& callback, bool triggers) {
  if (rayListsVersion != objectsVersion) {
    rayListsVersion = objectsVersion;
    raySolids.clear();
    rayTriggers.clear();
    const btCollisionObjectArray& objects = dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* object = objects[i];
      if (object->getUserIndex() == detail::kBodyObject) {
        raySolids.push_back(object);
        continue;
      }
      const auto* record = static_cast<const detail::ColliderRecord*>(object->getUserPointer());
      // (Wheel sensors are not in Bullet's world: nothing to skip for them.)
      if (!record || record->role == detail::ColliderRole::None) continue;
      (record->trigger ? rayTriggers : raySolids).push_back(object);
    }
  }

  // The ray as btCollisionWorld::rayTest prepares it for the broadphase.
  const detail::MeshRayGrid::Slab slab = detail::MeshRayGrid::slabOf(from, to);
  const btScalar lambdaMax = slab.lambdaMax;

  // A box farther than this from the ray's own box fails the slab test below, whatever its
  // rounding: metres, plus shares of the coordinates' size and of the ray's length.
  btVector3 rayMin = from, rayMax = from;
  rayMin.setMin(to);
  rayMax.setMax(to);
  const btVector3 low = rayMin.absolute(), high = rayMax.absolute();
  const btScalar size = std::max({low.x(), low.y(), low.z(), high.x(), high.y(), high.z(), lambdaMax});
  const btScalar apart = btScalar(0.01) + btScalar(1e-4) * size;
  rayMin -= btVector3(apart, apart, apart);
  rayMax += btVector3(apart, apart, apart);

  rayCandidates.clear();
  auto consider = [&](const std::vector<btCollisionObject*>& list) {
    for (btCollisionObject* object : list) {
      auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
      if (!proxy || !proxy->leaf) continue;
      const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
      if (bounds[0].x() > rayMax.x() || bounds[0].y() > rayMax.y() || bounds[0].z() > rayMax.z() ||
          bounds[1].x() < rayMin.x() || bounds[1].y() < rayMin.y() || bounds[1].z() < rayMin.z())
        continue;
      btScalar tmin = 1;
      if (!btRayAabb2(from, slab.inverse, slab.sign, bounds, tmin, 0, lambdaMax) ||
          !callback.needsCollision(proxy))
        continue;
      rayCandidates.emplace_back(0, object);
    }
  };
  consider(raySolids);
  if (triggers) consider(rayTriggers);
  // The order matters only between several objects.
  if (rayCandidates.size() > 1) {
    for (auto& [key, object] : rayCandidates) {
      if (!visitingKey(*broadphase, static_cast<btDbvtProxy*>(object->getBroadphaseHandle())->leaf, key)) {
        dynamics->rayTest(from, to, callback);
        return;
      }
    }
    std::sort(rayCandidates.begin(), rayCandidates.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
  }

  btTransform fromFrame = btTransform::getIdentity(), toFrame = btTransform::getIdentity();
  fromFrame.setOrigin(from);
  toFrame.setOrigin(to);
  for (const auto& [key, object] : rayCandidates) {
    if (callback.m_closestHitFraction == btScalar(0)) break;  // as Bullet: nothing nearer to find
    rayTestObject(fromFrame, toFrame, object, callback, rayGridLeaves, slab);
  }
}

}  // namespace engine
