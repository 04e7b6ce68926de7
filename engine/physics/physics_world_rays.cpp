// Ray tests without Bullet's walk of the broadphase tree.
//
// A race's broadphase holds a few dozen objects, and the track's huge bounds sit at the top of
// its tree, so Bullet's ray test visits nearly every node for every ray. Here each ray looks at
// the flat object list instead: the callback's filter first (most objects are sensors and
// triggers no ray wants), then the same slab test on the same leaf bounds Bullet would do. The
// objects that remain are tested in the order Bullet's walk reaches them (first set, then the
// fixed one; the second child before the first), so the nearest hit and the winner of an exact
// tie are Bullet's.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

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
      if (!record || record->role == detail::ColliderRole::WheelSensor ||
          record->role == detail::ColliderRole::None)
        continue;
      (record->trigger ? rayTriggers : raySolids).push_back(object);
    }
  }

  // The ray as btCollisionWorld::rayTest prepares it for the broadphase.
  btVector3 direction = to - from;
  direction.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
    signs[i] = inverse[i] < btScalar(0);
  }
  const btScalar lambdaMax = direction.dot(to - from);

  rayCandidates.clear();
  auto consider = [&](const std::vector<btCollisionObject*>& list) {
    for (btCollisionObject* object : list) {
      auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
      if (!proxy || !proxy->leaf) continue;
      const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
      btScalar tmin = 1;
      if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax) || !callback.needsCollision(proxy))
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
    btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback);
  }
}

}  // namespace engine
