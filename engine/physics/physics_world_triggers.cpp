// Trigger overlaps. A trigger only needs to know whether it overlaps another collider, so its
// broadphase pairs skip Bullet's contact generation (points, normals, penetration depths: the
// costly part when one shape sits deep inside the other) and get a yes-or-no test of their
// shapes at the poses the step starts from instead. The pairs found join the step's touching
// pairs in collectContacts, and from there follow the same Enter, Stay and Exit rules.

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;

namespace {

// One collider's shape where it stands.
struct Part {
  ColliderRecord* record = nullptr;
  const btCollisionShape* shape = nullptr;
  btTransform pose;
};

bool aabbsOverlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB,
                  const btVector3& maxB) {
  return minA.x() <= maxB.x() && minB.x() <= maxA.x() && minA.y() <= maxB.y() && minB.y() <= maxA.y() &&
         minA.z() <= maxB.z() && minB.z() <= maxA.z();
}

bool partsOverlapByAabb(const Part& a, const Part& b) {
  btVector3 minA, maxA, minB, maxB;
  a.shape->getAabb(a.pose, minA, maxA);
  b.shape->getAabb(b.pose, minB, maxB);
  return aabbsOverlap(minA, maxA, minB, maxB);
}

// Boxes by separating axes, on their full extents (as Bullet's box-box contacts have them).
bool boxesOverlap(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
  const btVector3 ha = a.getHalfExtentsWithMargin();
  const btVector3 hb = b.getHalfExtentsWithMargin();
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  const btVector3 d = tb.getOrigin() - ta.getOrigin();
  btVector3 axesA[3], axesB[3];
  for (int i = 0; i < 3; ++i) {
    axesA[i] = ra.getColumn(i);
    axesB[i] = rb.getColumn(i);
  }
  const auto separates = [&](const btVector3& axis) {
    const btScalar length2 = axis.length2();
    if (length2 < SIMD_EPSILON) return false;  // parallel edges: the face axes decide
    btScalar reach = 0;
    for (int i = 0; i < 3; ++i)
      reach += ha[i] * std::abs(axesA[i].dot(axis)) + hb[i] * std::abs(axesB[i].dot(axis));
    return std::abs(d.dot(axis)) > reach;
  };
  for (int i = 0; i < 3; ++i)
    if (separates(axesA[i]) || separates(axesB[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separates(axesA[i].cross(axesB[j]))) return false;
  return true;
}

// A sphere and a box: the sphere's centre within its radius and the box's margin of the box's
// core (a box's corners are rounded by its margin, as GJK sees them).
bool sphereBoxOverlap(const btSphereShape& sphere, const btTransform& ts, const btBoxShape& box,
                      const btTransform& tb) {
  const btVector3 centre = tb.invXform(ts.getOrigin());
  const btVector3 core = box.getHalfExtentsWithoutMargin();
  btVector3 outside(0, 0, 0);
  for (int i = 0; i < 3; ++i) outside[i] = std::max<btScalar>(std::abs(centre[i]) - core[i], 0);
  const btScalar reach = sphere.getRadius() + box.getMargin();
  return outside.length2() <= reach * reach;
}

// Two convex shapes: spheres and boxes by their own tests, the rest by GJK's distance between
// the shapes' cores, which they overlap within when it is no more than their margins together.
bool convexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
  const int typeA = a.getShapeType();
  const int typeB = b.getShapeType();
  if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar reach =
        static_cast<const btSphereShape&>(a).getRadius() + static_cast<const btSphereShape&>(b).getRadius();
    return (tb.getOrigin() - ta.getOrigin()).length() <= reach;
  }
  if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
    return boxesOverlap(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b), tb);
  if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
    return sphereBoxOverlap(static_cast<const btSphereShape&>(a), ta, static_cast<const btBoxShape&>(b), tb);
  if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
    return sphereBoxOverlap(static_cast<const btSphereShape&>(b), tb, static_cast<const btBoxShape&>(a), ta);
  btGjkEpaSolver2::sResults result;
  if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), result)) {
    // Cores inside each other, or GJK gave up on shapes that just touch.
    return true;
  }
  return result.distance <= a.getMargin() + b.getMargin();
}

// A convex shape against the triangles of a mesh near it.
struct TriangleProbe final : btTriangleCallback {
  TriangleProbe(const btConvexShape& convex, const btTransform& inMesh, btScalar margin)
      : convex(convex), inMesh(inMesh), margin(margin) {}
  void processTriangle(btVector3* corners, int, int) override {
    if (found) return;
    // A triangle of no area has nothing to overlap (and would leave GJK without an answer).
    if ((corners[1] - corners[0]).cross(corners[2] - corners[0]).length2() < SIMD_EPSILON * SIMD_EPSILON)
      return;
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    triangle.setMargin(margin);
    found = convexOverlap(convex, inMesh, triangle, btTransform::getIdentity());
  }
  const btConvexShape& convex;
  btTransform inMesh;  // the convex shape's pose in the mesh's frame
  btScalar margin;
  bool found = false;
};

bool meshOverlap(const btConvexShape& convex, const btTransform& tc, const btConcaveShape& mesh,
                 const btTransform& tm) {
  const btTransform inMesh = tm.inverse() * tc;
  btVector3 lo, hi;
  convex.getAabb(inMesh, lo, hi);
  TriangleProbe probe(convex, inMesh, mesh.getMargin());
  mesh.processAllTriangles(&probe, lo, hi);
  return probe.found;
}

// Whether two parts overlap; nothing when neither is convex.
std::optional<bool> partsOverlap(const Part& a, const Part& b) {
  const bool convexA = a.shape->isConvex();
  const bool convexB = b.shape->isConvex();
  if (convexA && convexB) {
    return convexOverlap(static_cast<const btConvexShape&>(*a.shape), a.pose,
                         static_cast<const btConvexShape&>(*b.shape), b.pose);
  }
  if (convexA && b.shape->isConcave()) {
    return meshOverlap(static_cast<const btConvexShape&>(*a.shape), a.pose,
                       static_cast<const btConcaveShape&>(*b.shape), b.pose);
  }
  if (convexB && a.shape->isConcave()) {
    return meshOverlap(static_cast<const btConvexShape&>(*b.shape), b.pose,
                       static_cast<const btConcaveShape&>(*a.shape), a.pose);
  }
  return std::nullopt;
}

// The colliders of a collision object where they stand: a body's compound parts one by one.
template <class F>
void forEachPart(const btCollisionObject& object, const F& fn) {
  if (object.getUserIndex() != detail::kBodyObject) {
    fn(Part{static_cast<ColliderRecord*>(object.getUserPointer()), object.getCollisionShape(),
            object.getWorldTransform()});
    return;
  }
  const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
  if (body->solids.size() == 1) {
    fn(Part{body->solids.front(), object.getCollisionShape(), object.getWorldTransform()});
    return;
  }
  const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
  const int children = std::min(compound->getNumChildShapes(), static_cast<int>(body->solids.size()));
  for (int i = 0; i < children; ++i) {
    fn(Part{body->solids[static_cast<std::size_t>(i)], compound->getChildShape(i),
            object.getWorldTransform() * compound->getChildTransform(i)});
  }
}

bool sensesByOverlap(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

PhysicsWorld::Impl* implOf(const btCollisionObject& object) {
  if (object.getUserIndex() == detail::kBodyObject)
    return static_cast<const BodyRecord*>(object.getUserPointer())->impl;
  return static_cast<const ColliderRecord*>(object.getUserPointer())->impl;
}

}  // namespace

bool PhysicsWorld::Impl::senseTriggerPair(const btBroadphasePair& pair) {
  const btBroadphaseProxy& p0 = *pair.m_pProxy0;
  const btBroadphaseProxy& p1 = *pair.m_pProxy1;
  const auto& o0 = *static_cast<const btCollisionObject*>(p0.m_clientObject);
  const auto& o1 = *static_cast<const btCollisionObject*>(p1.m_clientObject);
  // The pair cache keeps pairs a while after their bounds part.
  if (!aabbsOverlap(p0.m_aabbMin, p0.m_aabbMax, p1.m_aabbMin, p1.m_aabbMax)) return true;
  const bool multi0 = o0.getUserIndex() == detail::kBodyObject &&
                      static_cast<const BodyRecord*>(o0.getUserPointer())->solids.size() > 1;
  const bool multi1 = o1.getUserIndex() == detail::kBodyObject &&
                      static_cast<const BodyRecord*>(o1.getUserPointer())->solids.size() > 1;
  const std::size_t before = triggerTouches.size();
  bool tested = true;
  forEachPart(o0, [&](const Part& a) {
    forEachPart(o1, [&](const Part& b) {
      if (!tested || !a.record || !b.record || !a.record->collider || !b.record->collider) return;
      // Compound parts are filtered one by one; single ones were filtered with their pair.
      if ((multi0 || multi1) && !pairAllowed(*a.record, *b.record)) return;
      if ((multi0 || multi1) && !partsOverlapByAabb(a, b)) return;
      const std::optional<bool> overlap = partsOverlap(a, b);
      if (!overlap) {
        tested = false;
        return;
      }
      if (*overlap) triggerTouches.push_back({a.record, b.record});
    });
  });
  if (!tested) triggerTouches.resize(before);
  return tested;
}

namespace detail {

// Bullet's pass over the broadphase pairs: trigger pairs get the overlap test, the rest contacts.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto& o0 = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto& o1 = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (sensesByOverlap(o0) || sensesByOverlap(o1)) {
    PhysicsWorld::Impl* impl = implOf(o0);
    if (impl && impl->senseTriggerPair(pair)) return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace detail

}  // namespace engine
