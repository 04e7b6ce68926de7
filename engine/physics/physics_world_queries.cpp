// Ray casts, sphere casts and overlap tests against the current poses.

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

#include "engine/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ColliderRole;
using detail::toBt;
using detail::toVec;

namespace {

// Answers rays, swept spheres and overlap tests by running Bullet's tests with callbacks that
// share one filter. The filter works twice: on whole objects before the narrow test, then on the
// single collider each hit is traced back to. Accepted hits are kept as fractions of the path and
// turned into distances, points and owners at the end. Each public query first flushes and
// refreshes bounds, then checks its input. Single raycasts also go through a cache that lasts for
// one state version.
struct QueryFilter {
  int layerMask = kAllLayers;
  bool triggers = true;
  // Null excludes nothing.
  const BodyRecord* exclude = nullptr;  // a body whose own colliders are skipped (wheels)

  // Bit n of the mask stands for layer n: a mask of 5 (binary 101) accepts layers 0 and 2. The
  // cast to unsigned keeps the shift free of sign extension for a negative mask. The exclude test
  // is guarded because a record without a body would otherwise equal a null exclude and be
  // refused.
  bool accepts(const ColliderRecord& r) const {
    return r.collider && r.role != ColliderRole::WheelSensor && r.role != ColliderRole::None &&
           (triggers || !r.trigger) && ((static_cast<unsigned>(layerMask) >> r.layer) & 1u) &&
           (!exclude || r.body != exclude);
  }
  // A body passes here if its group shares a single bit with the mask, so some of its parts may
  // still be on unwanted layers. That is why the result callbacks run accepts again on the part
  // that was hit.
  bool acceptsProxy(const btCollisionObject& o) const {
    if (o.getUserIndex() == detail::kBodyObject) {
      const auto* body = static_cast<const BodyRecord*>(o.getUserPointer());
      return body != exclude && (body->group & layerMask) != 0;
    }
    const auto* r = static_cast<const ColliderRecord*>(o.getUserPointer());
    return r && accepts(*r);
  }
};

// The collider a query hit: a body's compound part by its child index, else the object's own.
ColliderRecord* hitRecord(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
  if (o->getUserIndex() != detail::kBodyObject) return static_cast<ColliderRecord*>(o->getUserPointer());
  const auto* body = static_cast<const BodyRecord*>(o->getUserPointer());
  // Bullet reuses m_triangleIndex for a compound's child index. A shape part below zero marks that
  // use; otherwise the number is a triangle of a mesh and must not index solids.
  const int child = info ? info->m_triangleIndex : -1;
  if (child >= 0 && child < static_cast<int>(body->solids.size()) && (!info || info->m_shapePart < 0))
    return body->solids[child];
  // With one solid the answer is clear without an index. With several, null makes the callers drop
  // the hit rather than credit the wrong collider.
  return body->solids.size() == 1 ? body->solids.front() : nullptr;
}

// A null record means nothing was hit. The fraction runs from 0 at the start of the path to 1 at
// its end.
struct Hit {
  ColliderRecord* record = nullptr;
  btScalar fraction = 1;
  btVector3 normal{0, 1, 0};
  btVector3 point{0, 0, 0};
  int triangle = -1;
};

// Works in two modes: the closest hit shortens the ray as it goes, while collecting all hits
// leaves it at full length.
struct RayCallback final : btCollisionWorld::RayResultCallback {
  RayCallback(const QueryFilter& filter, bool all) : filter(filter), all(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.acceptsProxy(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderRecord* record = hitRecord(r.m_collisionObject, r.m_localShapeInfo);
    // Returning the unchanged fraction ignores this hit without shortening the ray, so an unwanted
    // part can't hide a wanted one behind it.
    if (!record || !filter.accepts(*record)) return m_closestHitFraction;
    Hit hit;
    hit.record = record;
    hit.fraction = r.m_hitFraction;
    // A local normal is only rotated into world space; translation has no meaning for a direction.
    hit.normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // For a convex part of a compound the same field holds the child index, so it is reported as a
    // triangle only when the collider's own shape is concave.
    const bool mesh = record->shape && record->shape->isConcave();
    hit.triangle = mesh && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    if (all) {
      hits.push_back(hit);
      // The fraction stays at its starting value here, so hits beyond this one are still reported.
      return m_closestHitFraction;
    }
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    closest = hit;
    return r.m_hitFraction;
  }
  QueryFilter filter;
  bool all;
  Hit closest;
  std::vector<Hit> hits;
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  explicit SweepCallback(const QueryFilter& filter) : filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.acceptsProxy(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    ColliderRecord* record = hitRecord(r.m_hitCollisionObject, r.m_localShapeInfo);
    // As for rays, a refused hit leaves the sweep's length alone.
    if (!record || !filter.accepts(*record)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    closest.record = record;
    closest.fraction = r.m_hitFraction;
    closest.normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, Bullet gives this point in world space for a convex sweep, so it needs no
    // transform.
    closest.point = r.m_hitPointLocal;
    const bool mesh = record->shape && record->shape->isConcave();
    closest.triangle = mesh && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return r.m_hitFraction;
  }
  QueryFilter filter;
  Hit closest;
};

// Gathers colliders rather than contacts: many contact points on one collider end as a single
// entry.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const QueryFilter& filter, const btCollisionObject& probe) : filter(filter), probe(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.acceptsProxy(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Positive distance means the shapes are near each other but apart; exactly touching, at 0,
    // counts as overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the probe as either object of the pair, so the other object and its child
    // index are picked from the opposite side.
    const bool probeFirst = w0->getCollisionObject() == &probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    const int index = probeFirst ? index1 : index0;
    ColliderRecord* record = nullptr;
    if (other->getUserIndex() == detail::kBodyObject) {
      const auto* body = static_cast<const BodyRecord*>(other->getUserPointer());
      // A lone solid is taken without looking at the index, which only matters for choosing among
      // several.
      if (body->solids.size() == 1) {
        record = body->solids.front();
      } else if (index >= 0 && index < static_cast<int>(body->solids.size())) {
        record = body->solids[index];
      }
    } else {
      record = static_cast<ColliderRecord*>(other->getUserPointer());
    }
    // Keyed by id, so repeated contacts collapse and the results come out in id order, not in the
    // order Bullet found them.
    if (record && filter.accepts(*record)) found.emplace(record->id, record->collider);
    return 0;
  }
  QueryFilter filter;
  const btCollisionObject& probe;
  std::map<std::uint64_t, Collider*> found;
};

// Direction must be of unit length and length the one the cast used, since the fraction is
// relative to it: fraction 0.25 of a 40 long ray is a distance of 10. The record must not be null.
RaycastHit toHit(const Hit& hit, const Vec3& origin, const Vec3& direction, float length) {
  RaycastHit out;
  out.distance = hit.fraction * length;
  out.point = origin + direction * out.distance;
  out.normal = glm::normalize(toVec(hit.normal));
  out.collider = hit.record->collider;
  out.rigidbody = hit.record->body ? hit.record->body->rigidbody : nullptr;
  // The rigidbody's transform wins when there is one; a collider without a body reports its own.
  out.transform = out.rigidbody ? &out.rigidbody->transform() : &out.collider->transform();
  out.triangleIndex = hit.triangle;
  return out;
}

// Checks a query's input; gives the unit direction and a finite length, or nothing.
std::optional<std::pair<Vec3, float>> prepareRay(const btBroadphaseInterface& broadphase, const Vec3& origin,
                                                 const Vec3& direction, float maxDistance,
                                                 const char* query) {
  // An infinite maxDistance is allowed through and bounded further down; only NaN is refused.
  if (!detail::finite(origin) || !detail::finite(direction) || std::isnan(maxDistance)) {
    logError(fmt::format("Physics: {} with a non-finite origin, direction or distance; no hit", query));
    return std::nullopt;
  }
  const float length = glm::length(direction);
  // Written as negated comparisons so that a NaN would fail too. A near-zero direction or negative
  // distance finds nothing, without a log message.
  if (!(length > 1e-12f) || !(maxDistance >= 0)) return std::nullopt;
  // Bound very long rays by the world's extent, so hit points keep their precision.
  constexpr float kLong = 1000;
  if (maxDistance <= kLong) return std::make_pair(direction / length, maxDistance);
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  float reach = 0;
  // The three bits of corner choose low or high on each axis: corner 5 (binary 101) is high x, low
  // y, high z.
  for (int corner = 0; corner < 8; ++corner) {
    const btVector3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                      (corner & 4) ? hi.z() : lo.z());
    reach = std::max(reach, (c - toBt(origin)).length());
  }
  // An infinite ray whose farthest corner is 2500 away becomes 2501 long; with that corner at 300
  // it becomes 1000. Callers must use this length, not maxDistance, to scale fractions.
  return std::make_pair(direction / length, std::min(maxDistance, std::max(reach + 1.0f, kLong)));
}

// Bit for bit: a cached answer must be the one the same computation would give.
bool sameBits(float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); }
// Comparing bits makes 0 and -0 differ, which costs at most a missed repeat.
bool sameBits(const Vec3& x, const Vec3& y) {
  return sameBits(x.x, y.x) && sameBits(x.y, y.y) && sameBits(x.z, y.z);
}

bool sameRay(const PhysicsWorld::Impl::RayQuery& x, const PhysicsWorld::Impl::RayQuery& y) {
  return x.layerMask == y.layerMask && x.triggers == y.triggers && sameBits(x.maxDistance, y.maxDistance) &&
         sameBits(x.origin, y.origin) && sameBits(x.direction, y.direction);
}

}  // namespace

// Null means not cached; a pointer to an empty optional is a remembered miss. The pointer leads
// into rayCache, so copy the answer before the cache changes. The call also settles
// rayCacheRemembers for the version, so it must come before rememberRay.
const std::optional<RaycastHit>* PhysicsWorld::Impl::cachedRay(const RayQuery& query) {
  if (rayCacheVersion != stateVersion) {
    // A scene whose rays never repeat (each asked once between two steps) keeps paying for the
    // remembering alone: after a while without a repeat, only every 64th version remembers, to
    // notice when they start repeating.
    constexpr std::uint64_t kUsefulFor = 16, kProbeEvery = 64;
    // rayCacheVersion still names the previous version here, so this must run before it is
    // overwritten.
    if (rayCacheRepeated) rayCacheUsefulVersion = rayCacheVersion;
    rayCacheVersion = stateVersion;
    rayCacheRepeated = false;
    // If version 100 was the last with a repeat, versions up to 116 remember, 117 to 127 do not,
    // and 128 tries again. A repeat during 128 starts a new run of 16.
    rayCacheRemembers = stateVersion - rayCacheUsefulVersion <= kUsefulFor || stateVersion % kProbeEvery == 0;
    rayCache.clear();
    rayCacheNext = 0;
    return nullptr;
  }
  const std::size_t count = rayCache.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The search starts just after the last match, so rays asked again in the same order are found
    // on the first comparison. The remainder wraps an index that has reached count.
    const std::size_t at = (rayCacheNext + i) % count;
    if (!sameRay(rayCache[at].query, query)) continue;
    rayCacheNext = at + 1;
    rayCacheRepeated = true;
    return &rayCache[at].hit;
  }
  return nullptr;
}

void PhysicsWorld::Impl::rememberRay(const RayQuery& query, const std::optional<RaycastHit>& hit) {
  // A frame's sensors ask a few dozen rays; a scene that casts far more between two steps keeps
  // only the first ones.
  constexpr std::size_t kMaxCachedRays = 256;
  if (rayCacheRemembers && rayCache.size() < kMaxCachedRays) rayCache.push_back({query, hit});
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                int layerMask, QueryTriggers triggers) const {
  // Both calls come before the cache compares versions and before the broadphase is read, so the
  // lookup and the cast see the state they leave.
  impl_->flush();
  impl_->freshAabbs();
  const Impl::RayQuery query{origin, direction, maxDistance, layerMask, triggers == QueryTriggers::Collide};
  if (const auto* cached = impl_->cachedRay(query)) return *cached;
  const auto ray = prepareRay(*impl_->broadphase, origin, direction, maxDistance, "raycast");
  if (!ray) return std::nullopt;  // not remembered: a bad query is logged every time
  const auto [dir, length] = *ray;
  RayCallback callback(QueryFilter{layerMask, query.triggers, nullptr}, false);
  impl_->rayTest(toBt(origin), toBt(origin + dir * length), callback, query.triggers);
  std::optional<RaycastHit> hit;
  if (callback.closest.record) hit = toHit(callback.closest, origin, dir, length);
  // Misses are stored as well, so a repeated ray that hits nothing is also answered without a
  // cast.
  if (impl_->rayCacheRemembers) impl_->rememberRay(query, hit);
  return hit;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) const {
  impl_->flush();
  impl_->freshAabbs();
  std::vector<RaycastHit> out;
  const auto ray = prepareRay(*impl_->broadphase, origin, direction, maxDistance, "raycastAll");
  if (!ray) return out;
  const auto [dir, length] = *ray;
  RayCallback callback(QueryFilter{layerMask, triggers == QueryTriggers::Collide, nullptr}, true);
  impl_->rayTest(toBt(origin), toBt(origin + dir * length), callback, triggers == QueryTriggers::Collide);
  // The nearest hit of each collider.
  std::map<std::uint64_t, Hit> nearest;
  for (const Hit& hit : callback.hits) {
    // A mesh can report several triangles for one ray; only the smallest fraction per collider id
    // survives.
    auto [it, inserted] = nearest.try_emplace(hit.record->id, hit);
    if (!inserted && hit.fraction < it->second.fraction) it->second = hit;
  }
  for (const auto& [id, hit] : nearest) out.push_back(toHit(hit, origin, dir, length));
  // The list arrives in id order and the sort is stable, so colliders at equal distance keep that
  // order from call to call.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return out;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, int layerMask,
                                                   QueryTriggers triggers) const {
  impl_->flush();
  impl_->freshAabbs();
  if (!(radius > 0) || !std::isfinite(radius)) return std::nullopt;
  const auto ray = prepareRay(*impl_->broadphase, origin, direction, maxDistance, "sphereCast");
  if (!ray) return std::nullopt;
  const auto [dir, length] = *ray;
  btSphereShape sphere(radius);
  SweepCallback callback(QueryFilter{layerMask, triggers == QueryTriggers::Collide, nullptr});
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * length));
  impl_->dynamics->convexSweepTest(&sphere, from, to, callback);
  if (!callback.closest.record) return std::nullopt;
  // The distance is how far the sphere's centre travelled. The point from toHit would be that
  // centre, so it is replaced by the contact point on the surface.
  RaycastHit hit = toHit(callback.closest, origin, dir, length);
  hit.point = toVec(callback.closest.point);
  return hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) const {
  impl_->flush();
  impl_->freshAabbs();
  std::vector<Collider*> out;
  if (!detail::finite(center) || !std::isfinite(radius)) {
    logError("Physics: overlapSphere with a non-finite centre or radius; nothing found");
    return out;
  }
  if (!(radius > 0)) return out;
  btSphereShape sphere(radius);
  // The probe is never added to the world. It only borrows the sphere, so both must live until
  // contactTest returns.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCallback callback(QueryFilter{layerMask, triggers == QueryTriggers::Collide, nullptr}, probe);
  impl_->dynamics->contactTest(&probe, callback);
  for (const auto& [id, collider] : callback.found) out.push_back(collider);
  return out;
}

}  // namespace engine
