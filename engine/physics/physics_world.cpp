// The physics world's records: how bodies and colliders enter, change and leave Bullet, and the
// collision filter. The step phases, contacts, queries and wheels live in the other
// physics_world_*.cpp files.

#include "engine/physics/physics_world.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/assert.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine {

// The system is looked up on the first call and its address kept in physics_, so later calls cost
// a null test and a dereference.
PhysicsWorld& World::physics() {
  if (!physics_) physics_ = &system<PhysicsWorld>();
  return *physics_;
}

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ColliderRole;
using detail::toBt;
using detail::toQuat;
using detail::toVec;

namespace {

// Lower limit for half extents and radii. A box scaled flat to zero on one axis gets a half extent
// of 0.0001 there, so its volume stays above zero and buildShape still computes an inertia for it.
constexpr float kMinExtent = 1e-4f;
// Upper limit for a box's margin. buildShape takes a fifth of the smallest half extent when that
// is less: a half extent of 0.1 gives a margin of 0.02, and from 0.2 upward the margin stays 0.04.
constexpr float kDefaultMargin = 0.04f;

// Materials combine by averaging, as the games' physics did; Bullet multiplies by default.
// These are process-wide Bullet hooks, set to the same pure functions by every world.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Friction of 0.6 against 1.0 gives 0.8; averages above 10 are cut to 10.
  return std::min<btScalar>((a->getFriction() + b->getFriction()) * 0.5f, 10);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Compound parts are filtered one by one (layers and ignored pairs of single colliders).
bool childPairAllowed(const btCollisionShape* x, const btCollisionShape* y) {
  // buildShape stores the owning record in the shape's user pointer, which is how a bare child
  // shape leads back to its layer and id. A shape without a record is let through here, leaving
  // the pair to what OverlapFilter decided.
  const auto* rx = static_cast<const ColliderRecord*>(x->getUserPointer());
  const auto* ry = static_cast<const ColliderRecord*>(y->getUserPointer());
  if (!rx || !ry || !rx->impl) return true;
  return rx->impl->pairAllowed(*rx, *ry);
}

// Contacts with a triangle mesh use the mesh's edge information, so bodies slide and roll over
// the seams between triangles instead of catching on them.
// A sphere's contact lies on its surface along the (adjusted) normal; Bullet leaves points of
// neighbouring triangles at their edges, which would spin a ball resting on a flat mesh.
bool adjustMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                       const btCollisionObjectWrapper* w1, int partId1, int index1) {
  // While Bullet collides against a mesh, the wrapper on the mesh side holds the single triangle
  // being tested, so the test is for the triangle type and not the mesh type.
  const bool meshIs0 = w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
  const bool meshIs1 = w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
  // Neither side, or both sides, being a triangle leaves no mesh side to take edge information
  // from, so the point stays as it is.
  if (meshIs0 == meshIs1) return true;
  if (meshIs0) {
    // Bullet's helper wants the triangle's wrapper first, together with that triangle's part and
    // index; the other branch swaps the arguments for the same reason.
    btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
  } else {
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
  }
  const btCollisionObjectWrapper* other = meshIs0 ? w1 : w0;
  if (other->getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return true;
  const btScalar radius = static_cast<const btSphereShape*>(other->getCollisionShape())->getRadius();
  const btVector3 center = other->getWorldTransform().getOrigin();
  const btVector3& n = cp.m_normalWorldOnB;  // from body 1 toward body 0
  if (meshIs1) {
    // The sphere is body 0 and the normal points toward it, so its surface point lies against the
    // normal. With the centre at height 0.9, radius 1 and the normal up, A is at -0.1; a distance
    // of -0.1 then puts B at 0, on the mesh.
    cp.m_positionWorldOnA = center - n * radius;
    cp.m_positionWorldOnB = cp.m_positionWorldOnA - n * cp.m_distance1;
  } else {
    // The sphere is body 1 and the normal points away from it into the mesh, so the signs are
    // mirrored: centre at 0.9, radius 1 and the normal down put B at -0.1, and a distance of -0.1
    // puts A at 0.
    cp.m_positionWorldOnB = center + n * radius;
    cp.m_positionWorldOnA = cp.m_positionWorldOnB + n * cp.m_distance1;
  }
  cp.m_localPointA = w0->getWorldTransform().invXform(cp.m_positionWorldOnA);
  cp.m_localPointB = w1->getWorldTransform().invXform(cp.m_positionWorldOnB);
  return true;
}

// Decides whether the broadphase may form a pair: first by cheap group and mask bits, then by the
// record rules in proxiesAllowed. It refers to the Impl that owns it, and Bullet holds it by raw
// pointer, so it has to live as long as the pair cache uses it.
struct OverlapFilter final : btOverlapFilterCallback {
  explicit OverlapFilter(const PhysicsWorld::Impl& impl) : impl(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both directions have to agree. A body of several parts carries the union of its parts'
    // groups and masks, so this test passes when some part might meet the other side, and the
    // parts are told apart later.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    return impl.proxiesAllowed(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                               *static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
  const PhysicsWorld::Impl& impl;
};

// Keeps the list sorted by id and free of duplicates. rebuildBody copies this order into solids,
// so the front part, whose material the whole body takes, is the one with the lowest id whatever
// the order of attaching.
void insertById(std::vector<ColliderRecord*>& list, ColliderRecord* record) {
  auto at = std::lower_bound(list.begin(), list.end(), record,
                             [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
  if (at == list.end() || *at != record) list.insert(at, record);
}

// The layer has to be 0 to 31. The shift is done unsigned so that layer 31 reaches the top bit
// without signed overflow; layer 3 gives 8.
int layerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }

}  // namespace

// --- Impl construction ----------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : owner(owner) {
  // Bullet keeps raw pointers between these objects, so each is built after the ones it is given,
  // and they have to outlive the dynamics world.
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  dispatcher->setNearCallback(&detail::nearCallback);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                       configuration.get());
  // Gravity, forces and drag are applied by integrate(); Bullet only solves and moves.
  dynamics->setGravity(btVector3(0, 0, 0));
  // Every penetration is pushed out without adding velocity: a body pressed into a wall does not
  // spring off it (Bullet adds velocity for shallow ones by default).
  dynamics->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  // Static objects' bounds are refreshed when they move, not every step.
  dynamics->setForceUpdateAllAabbs(false);
  // Installed before any object joins, because the broadphase asks the filter when a pair forms
  // and then keeps the pair.
  filter = std::make_unique<OverlapFilter>(*this);
  dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
  // Bit b of entry a says whether layer a meets layer b, so at the start each layer meets all 32.
  for (auto& mask : layerMasks) mask = 0xFFFFFFFFu;
  // Bullet's contact callbacks are process-wide; every world wants the same ones, set once so
  // that worlds built on several threads at a time do not write them together.
  static std::once_flag callbacksSet;
  std::call_once(callbacksSet, [] {
    gCalculateCombinedFrictionCallback = &averageFriction;
    gCalculateCombinedRestitutionCallback = &averageRestitution;
    gContactAddedCallback = &adjustMeshContact;
    gCompoundChildShapePairCallback = &childPairAllowed;
    gCompoundCompoundChildShapePairCallback = &childPairAllowed;
  });
}

PhysicsWorld::Impl::~Impl() {
  // Components are gone by now (the world destroys objects before systems); only Bullet is left.
  for (auto& body : bodies) {
    if (body->inWorld) dynamics->removeRigidBody(body->bt.get());
    if (body->rigidbody) body->rigidbody->record_ = nullptr;
  }
  // Static colliders and body triggers have an object inside Bullet's world. A compound child has
  // no object, and a wheel sensor owns one that was not added, so neither is removed here.
  for (auto& record : colliders) {
    if (record->object && record->role != ColliderRole::WheelSensor)
      dynamics->removeCollisionObject(record->object.get());
  }
  // Bodies go before collider records because their compounds point at shapes those records own;
  // records in released may still own such shapes too.
  bodies.clear();
  colliders.clear();
  released.clear();
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const Vec3& gravity) {
  // A NaN or infinity here would spread into velocities and positions, so the previous gravity
  // stays in force.
  if (!detail::finite(gravity)) {
    logError("Physics: gravity is not finite; ignored");
    return;
  }
  gravity_ = gravity;
}

// --- filtering --------------------------------------------------------------------------------------

bool PhysicsWorld::layersCollide(int a, int b) const {
  TRIDRIVE_ASSERT(a >= 0 && a < 32 && b >= 0 && b < 32, "layers are 0 to 31");
  // Reads bit b of row a: a row ending in binary 1011 has bit 2 clear, so that layer does not meet
  // layer 2.
  return (impl_->layerMasks[a] >> b) & 1u;
}

int PhysicsWorld::layerCollisionMask(int layer) const {
  TRIDRIVE_ASSERT(layer >= 0 && layer < 32, "layers are 0 to 31");
  // The 32 bits are returned as a signed int, so a layer that meets all others reads as -1.
  return static_cast<int>(impl_->layerMasks[layer]);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  TRIDRIVE_ASSERT(a >= 0 && a < 32 && b >= 0 && b < 32, "layers are 0 to 31");
  // Both rows are written so that the table stays symmetric, which pairAllowed relies on when it
  // reads a single row. Separating layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
  const std::uint32_t bitA = 1u << a, bitB = 1u << b;
  const std::uint32_t before = impl_->layerMasks[a];
  if (collide) {
    impl_->layerMasks[a] |= bitB;
    impl_->layerMasks[b] |= bitA;
  } else {
    impl_->layerMasks[a] &= ~bitB;
    impl_->layerMasks[b] &= ~bitA;
  }
  // The rows change together, so comparing row a is enough. A real change has to re-add everything
  // at the next flush, because Bullet's existing pairs were filtered with the old masks; setting
  // the same value again costs nothing.
  if (impl_->layerMasks[a] != before) {
    impl_->refilterAll = true;
    impl_->anyDirty = true;
  }
}

bool PhysicsWorld::Impl::isIgnored(std::uint64_t a, std::uint64_t b) const {
  if (ignored.empty()) return false;
  // A negative end time means the ignore has no end. With an end at 2.0 and the clock at
  // 1.9999995, the slack makes the ignore count as over.
  auto it = ignored.find(detail::makeKey(a, b));
  // A microsecond of slack: step times summed in floats should not keep an ignore one step more.
  return it != ignored.end() && (it->second.until < 0 || it->second.until > owner.simulatedTime_ + 1e-6);
}

// The verdict on two single colliders, reached from proxiesAllowed for whole objects and from
// childPairAllowed for compound parts, so layers, ignores and ghost time give the same answer on
// both paths.
bool PhysicsWorld::Impl::pairAllowed(const ColliderRecord& x, const ColliderRecord& y) const {
  if (!((layerMasks[x.layer] >> y.layer) & 1u)) return false;
  if (isIgnored(x.id, y.id)) return false;
  // Ghost time lets two different bodies pass through each other. A body still meets static
  // colliders, and triggers still notice it, because the test needs a body on both sides and no
  // trigger. The anyGhost flag skips the work while no ghost time is running.
  if (anyGhost && x.body && y.body && x.body != y.body && !x.trigger && !y.trigger) {
    const double now = owner.simulatedTime_;
    if (x.body->ghostUntil > now + 1e-6 || y.body->ghostUntil > now + 1e-6) return false;
  }
  return true;
}

bool PhysicsWorld::Impl::proxiesAllowed(const btCollisionObject& x, const btCollisionObject& y) const {
  // The user index tells which record type the user pointer holds: a BodyRecord for a rigid body,
  // a ColliderRecord for a collider's own object. It has to be checked before the cast.
  const bool xBody = x.getUserIndex() == detail::kBodyObject;
  const bool yBody = y.getUserIndex() == detail::kBodyObject;
  const BodyRecord* bx = xBody ? static_cast<const BodyRecord*>(x.getUserPointer())
                               : static_cast<const ColliderRecord*>(x.getUserPointer())->body;
  const BodyRecord* by = yBody ? static_cast<const BodyRecord*>(y.getUserPointer())
                               : static_cast<const ColliderRecord*>(y.getUserPointer())->body;
  if (!bx && !by) return false;  // a pair needs a body on one side
  if (bx == by) return false;    // parts of one body never meet
  // A body of one part is filtered as that part (compound parts are filtered one by one later).
  const ColliderRecord* rx = xBody ? (bx->solids.size() == 1 ? bx->solids.front() : nullptr)
                                   : static_cast<const ColliderRecord*>(x.getUserPointer());
  // This stays null for a body with no solid parts or with several, since no single collider can
  // speak for it; the tests below therefore check for null.
  const ColliderRecord* ry = yBody ? (by->solids.size() == 1 ? by->solids.front() : nullptr)
                                   : static_cast<const ColliderRecord*>(y.getUserPointer());
  // placeCollider also sets the trigger flag on wheel sensors, so the role is taken out of the
  // trigger tests. Two sensors then count as no trigger on either side, and the pair is refused.
  const bool xSensor = rx && rx->role == ColliderRole::WheelSensor;
  const bool ySensor = ry && ry->role == ColliderRole::WheelSensor;
  const bool xTrigger = rx && rx->trigger && !xSensor;
  const bool yTrigger = ry && ry->trigger && !ySensor;
  // Wheels sense triggers only.
  if (xSensor || ySensor) return (xSensor && yTrigger) || (ySensor && xTrigger);
  // A trigger under a body passes through the static triangle meshes (the level's geometry)
  // unless it asks to meet them.
  const auto staticMesh = [](const BodyRecord* body, const ColliderRecord* r, bool trigger) {
    // True for a solid triangle mesh with no body above it. A mesh that is itself a trigger does
    // not count, so two triggers can still meet.
    return !body && r && !trigger && r->shape && r->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
  };
  if (xTrigger && !rx->meetsStatic && staticMesh(by, ry, yTrigger)) return false;
  if (yTrigger && !ry->meetsStatic && staticMesh(bx, rx, xTrigger)) return false;
  if (!xTrigger && !yTrigger) {
    // Solid pairs report (and push) when one side is a moving body.
    const bool xDynamic = bx && !bx->kinematicApplied;
    // kinematicApplied is the state last given to Bullet by rebuildBody, so a switch made on the
    // component counts once the body has been rebuilt.
    const bool yDynamic = by && !by->kinematicApplied;
    // Two kinematic bodies, or a kinematic body and a static collider, form no pair. Triggers skip
    // this test and do notice kinematic bodies.
    if (!xDynamic && !yDynamic) return false;
    // Repeated here because a body with several parts has no single record and so does not reach
    // pairAllowed below; its ghost time would otherwise be missed at this stage.
    if (anyGhost && bx && by) {
      const double now = owner.simulatedTime_;
      if (bx->ghostUntil > now + 1e-6 || by->ghostUntil > now + 1e-6) return false;
    }
  }
  if (rx && ry) return pairAllowed(*rx, *ry);
  // At least one side is a body without a single record. The pair is let through, and
  // childPairAllowed settles it part by part.
  return true;
}

// Makes new filter rules reach pairs that already exist. The change takes effect at the next
// flush, which takes the object out of Bullet and adds it again.
void PhysicsWorld::Impl::refilter(ColliderRecord& record) {
  ++stateVersion;
  // Bullet keeps broadphase pairs once made: re-adding the object runs the filter again.
  if (record.body && record.role == ColliderRole::Child) {
    // A child has no Bullet object of its own; its pairs belong to the body, so the body is the
    // one to re-add.
    record.body->dirty = true;
  } else {
    record.dirty = true;
  }
  anyDirty = true;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  // Colliders get their id here if they have not been added yet. addCollider keeps an id that is
  // already set, so an ignore made beforehand applies once the collider joins.
  if (a.colliderId() == 0) a.id_ = impl_->nextColliderId++;
  if (b.colliderId() == 0) b.id_ = impl_->nextColliderId++;
  const detail::PairKey key = detail::makeKey(a.colliderId(), b.colliderId());
  if (ignore) {
    // An end time of -1 means until further notice, and it replaces a timed ignore on the same
    // pair.
    impl_->ignored[key] = detail::IgnoredPair{-1};
  } else {
    impl_->ignored.erase(key);
  }
  // A collider without a record has no pairs to redo; the ignore is read when it is placed.
  if (a.record_) impl_->refilter(*a.record_);
  if (b.record_) impl_->refilter(*b.record_);
}

void PhysicsWorld::ignoreCollisionFor(Collider& a, Collider& b, float seconds) {
  // Written as a negated comparison so that NaN is refused along with zero and negative times.
  if (!(seconds > 0)) return;
  ignoreCollision(a, b, true);
  // ignoreCollision has just stored an endless entry, and this gives it an end. The latest call
  // wins: a second call for 1 second shortens an ignore with 5 seconds left, unlike the ghost time
  // of a body.
  impl_->ignored[detail::makeKey(a.colliderId(), b.colliderId())].until = simulatedTime_ + seconds;
}

void PhysicsWorld::ignoreBodyCollisionsFor(Rigidbody& body, float seconds) {
  if (!(seconds > 0) || !body.record_) return;
  // A shorter ghost time never cuts a longer one short.
  body.record_->ghostUntil = std::max(body.record_->ghostUntil, simulatedTime_ + seconds);
  // Rebuilding takes the body out of Bullet and adds it again, which drops the pairs it already
  // had, so the ghost time also covers bodies it is touching now.
  body.record_->dirty = true;
  impl_->anyGhost = true;
  impl_->anyDirty = true;
}

bool PhysicsWorld::isCollisionIgnored(const Collider& a, const Collider& b) const {
  // An id of 0 means the collider was neither added nor named in an ignore, so no entry can exist
  // for it.
  if (a.colliderId() == 0 || b.colliderId() == 0) return false;
  return impl_->isIgnored(a.colliderId(), b.colliderId());
}

// Ends the timed ignores and ghost times that have run out. Forgetting the entry is not enough:
// the broadphase refused these pairs while they were ignored, so the colliders or bodies are
// marked to be added again, which lets the pairs form.
void PhysicsWorld::Impl::expireIgnores(double now) {
  for (auto it = ignored.begin(); it != ignored.end();) {
    // The same slack as in isIgnored, so an entry is removed at the very time from which the
    // filter stops honouring it.
    if (it->second.until >= 0 && it->second.until <= now + 1e-6) {
      // The key is copied first because erasing destroys the entry it lives in.
      const detail::PairKey key = it->first;
      it = ignored.erase(it);
      // A collider may have gone while its ignore was still running, so the lookup can come back
      // empty.
      for (std::uint64_t id : {key.a, key.b}) {
        if (ColliderRecord* found = colliders.find(id)) refilter(*found);
      }
    } else {
      ++it;
    }
  }
  if (anyGhost) {
    bool still = false;
    for (auto& body : bodies) {
      if (body->ghostUntil < 0) continue;
      if (body->ghostUntil <= now + 1e-6) {
        // Back to the value for no ghost time, so that the body is marked dirty once and not again
        // on each later call.
        body->ghostUntil = -1;
        body->dirty = true;
        anyDirty = true;
      } else {
        still = true;
      }
    }
    // Drops to false when no ghost time is left running, which turns the ghost tests in the filter
    // off again.
    anyGhost = still;
  }
}

// --- records ---------------------------------------------------------------------------------------

BodyRecord* PhysicsWorld::Impl::resolveBody(const GameObject& object) const {
  // Walks from the object itself upward, so the nearest Rigidbody wins. One without a record is
  // passed over, which is how removeBody finds the next body up after clearing its own link. Null
  // means the collider is static.
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (Rigidbody* rb : o->getComponents<Rigidbody>())
      if (rb->record_) return rb->record_;
  }
  return nullptr;
}

// Only the bookkeeping is done here: id, owning body and record. The shape and the Bullet object
// are made by flush, so adding many colliders in a row costs one pass.
void PhysicsWorld::Impl::addCollider(Collider& collider) {
  ++stateVersion;
  if (collider.record_) return;
  if (collider.id_ == 0) collider.id_ = nextColliderId++;
  auto record = std::make_unique<ColliderRecord>();
  record->impl = this;
  record->collider = &collider;
  record->wheel = dynamic_cast<WheelCollider*>(&collider);
  record->id = collider.id_;
  record->body = resolveBody(collider.gameObject());
  if (record->body) insertById(record->body->attached, record.get());
  // The raw pointers stored here and in the body's list stay valid when the record is moved into
  // colliders, because only the owning pointer moves.
  collider.record_ = record.get();
  colliders.add(std::move(record));
  anyDirty = true;
}

// Runs when a collider leaves, whether or not it is being destroyed. Exits are queued while the
// record and its placement still exist, then the record is detached from Bullet, its body and its
// component, in that order.
void PhysicsWorld::Impl::removeCollider(Collider& collider, bool destroying) {
  ++stateVersion;
  ColliderRecord* record = collider.record_;
  if (record) {
    leaveExits(collider, *record);
    // Read before unplaceCollider, which resets the role to None.
    const bool child = record->role == ColliderRole::Child;
    unplaceCollider(*record);
    if (record->body) std::erase(record->body->attached, record);
    // A released record can outlive the component until the next flush, so its links to the
    // component are cut now.
    record->collider = nullptr;
    record->wheel = nullptr;
    collider.record_ = nullptr;
    // A compound still holds the shape until its body is rebuilt at the next flush.
    std::unique_ptr<ColliderRecord> owned = colliders.take(record->id);
    // The record owns the shape that the compound points to, so it waits in released until flush
    // has rebuilt the bodies. A record that was not a child is freed at the end of this block.
    if (child && owned) released.push_back(std::move(owned));
  }
  if (destroying) {
    // Deliver this collider's owed Exits now: after this call it no longer exists.
    std::vector<detail::ContactEvent> now;
    std::vector<detail::ContactEvent> later;
    for (auto& event : leaveEvents) (event.leaving == &collider ? now : later).push_back(std::move(event));
    // The remaining events are put back before dispatching, so leaveEvents is whole again while
    // the handlers run.
    leaveEvents = std::move(later);
    if (!now.empty()) dispatch(now);
  }
}

void PhysicsWorld::Impl::colliderChanged(Collider& collider) {
  ++stateVersion;
  if (!collider.record_) return;
  collider.record_->dirty = true;
  anyDirty = true;
}

void PhysicsWorld::Impl::addBody(Rigidbody& rb) {
  ++stateVersion;
  if (rb.record_) return;
  auto record = std::make_unique<BodyRecord>();
  record->impl = this;
  record->rigidbody = &rb;
  record->id = nextBodyId++;
  BodyRecord* body = record.get();
  // Linked before the colliders are gathered, because resolveBody skips a Rigidbody that has no
  // record.
  rb.record_ = body;
  bodies.add(std::move(record));
  // Pushes gathered on the component before it joined are dropped, so the body does not start with
  // a jolt.
  rb.linearAcceleration_ = rb.linearVelocityChange_ = Vec3(0);
  rb.torque_ = rb.angularImpulse_ = rb.angularAcceleration_ = rb.angularVelocityChange_ = Vec3(0);
  // Colliders below that now belong to this body move into it.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>()) {
    ColliderRecord* record = c->record_;
    if (!record) continue;
    // Resolved for each collider anew, since a nearer Rigidbody in between keeps the colliders
    // below it.
    BodyRecord* owner = resolveBody(c->gameObject());
    if (owner == record->body) continue;
    // Done while record->body still names the old owner, so that the old owner's compound is
    // marked for rebuilding without this part.
    unplaceCollider(*record);
    if (record->body) std::erase(record->body->attached, record);
    record->body = owner;
    if (owner) insertById(owner->attached, record);
    record->dirty = true;
  }
  anyDirty = true;
}

void PhysicsWorld::Impl::removeBody(Rigidbody& rb) {
  ++stateVersion;
  BodyRecord* body = rb.record_;
  if (!body) return;
  // The velocities are copied back to the component. If it is added again, rebuildBody starts the
  // new Bullet body from them, so the motion carries on.
  if (body->bt) {
    rb.velocity_ = toVec(body->bt->getLinearVelocity());
    rb.angularVelocity_ = toVec(body->bt->getAngularVelocity());
  }
  if (body->inWorld) dynamics->removeRigidBody(body->bt.get());
  ++objectsVersion;
  body->inWorld = false;
  // Cleared before the colliders are resolved again; otherwise resolveBody would find this same
  // body.
  rb.record_ = nullptr;
  // Its colliders go to the next body up, or become static where they are.
  const std::vector<ColliderRecord*> attached = body->attached;
  for (ColliderRecord* record : attached) {
    // A child has no Bullet object to take out, and the compound it belongs to is freed below, so
    // resetting the role is enough.
    if (record->role == ColliderRole::Child) {
      record->role = ColliderRole::None;
    } else {
      unplaceCollider(*record);
    }
    record->body = record->collider ? resolveBody(record->collider->gameObject()) : nullptr;
    if (record->body) insertById(record->body->attached, record);
    record->dirty = true;
  }
  // Records released earlier may still be referenced by this body's compound; it goes now.
  body->bt.reset();
  // Freed after the Bullet body, which pointed to it as its shape.
  body->compound.reset();
  // This gives up the record itself, so body is not used after this line.
  bodies.take(body->id);
  anyDirty = true;
}

void PhysicsWorld::Impl::bodyChanged(Rigidbody& rb) {
  ++stateVersion;
  if (!rb.record_) return;
  rb.record_->dirty = true;
  // Mesh parts join or leave the compound when the body turns kinematic or dynamic.
  for (ColliderRecord* record : rb.record_->attached)
    if (record->collider && dynamic_cast<MeshCollider*>(record->collider)) record->dirty = true;
  anyDirty = true;
}

// --- placing in Bullet -------------------------------------------------------------------------------

void PhysicsWorld::Impl::addObject(btCollisionObject& object, int group, int mask) {
  dynamics->addCollisionObject(&object, group, mask);
  // Only colliders keep the time of joining; a rigid body's user pointer leads to a BodyRecord,
  // which the cast must not touch.
  if (object.getUserIndex() == detail::kColliderObject)
    static_cast<ColliderRecord*>(object.getUserPointer())->joinedAt = nextJoin;
  // Wheel sensors draw from the same counter in placeCollider, so their place in the joining order
  // can be compared with that of objects in Bullet's world.
  ++nextJoin;
  ++objectsVersion;
}

btTransform PhysicsWorld::Impl::bodyObjectFrame(const BodyRecord& body) const {
  // This is the frame of the game object and not of the Bullet body, whose origin lies at the
  // centre of mass.
  const Transform& t = body.rigidbody->transform();
  return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// Works out the collider's pose relative to its body's object. Needs shapeCenter, so buildShape
// has to run first.
void PhysicsWorld::Impl::computeLocal(ColliderRecord& record) {
  const Transform& ct = record.collider->transform();
  const Transform& bt = record.body->rigidbody->transform();
  record.chain.clear();
  btTransform relative = btTransform::getIdentity();
  if (&ct != &bt) {
    // Records each transform from the collider up to, but not including, the body, with the local
    // pose it had. An empty chain means the collider sits on the body's own object, which
    // rebuildBody requires for using its shape directly.
    for (const Transform* t = &ct; t && t != &bt; t = t->parent())
      record.chain.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    // Only rotation and position are taken relative to the body: with an unrotated body at x 1 and
    // a collider at x 3, the offset is 2. Scale is left out because buildShape has already put the
    // world scale into the shape.
    const Quat inverse = glm::inverse(bt.rotation());
    relative.setRotation(toBt(inverse * ct.rotation()));
    relative.setOrigin(toBt(inverse * (ct.position() - bt.position())));
  }
  record.local = relative * btTransform(btQuaternion::getIdentity(), toBt(record.shapeCenter));
}

// Builds the shape at world scale and fills in volume, centre and inertia. Returns false, without
// setting a new shape, for a mesh without triangles or a collider type not handled here.
bool PhysicsWorld::Impl::buildShape(ColliderRecord& record) {
  Collider& c = *record.collider;
  // The sign is kept for centres and mesh vertices so that mirrored objects come out mirrored,
  // while sizes use the absolute value: a scale of -2 moves a centre at 1 to -2.
  const Vec3 signedScale = c.transform().lossyScale();
  const Vec3 scale = glm::abs(signedScale);
  std::unique_ptr<btCollisionShape> shape;
  Vec3 center(0);
  float volume = 0;
  if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
    const Vec3 half = glm::max(box->size() * scale * 0.5f, Vec3(kMinExtent));
    auto b = std::make_unique<btBoxShape>(toBt(half));
    b->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
    shape = std::move(b);
    center = box->center() * signedScale;
    volume = 8 * half.x * half.y * half.z;
  } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, 3, 2)
    // becomes 1.5.
    const float r = std::max(sphere->radius() * std::max({scale.x, scale.y, scale.z}), kMinExtent);
    shape = std::make_unique<btSphereShape>(r);
    center = sphere->center() * signedScale;
    volume = 4.0f / 3.0f * SIMD_PI * r * r * r;
  } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
    const int axis = capsule->direction();
    // The two axes across the capsule, found by wrapping around: for axis 2 they are 0 and 1.
    const float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(capsule->radius() * radial, kMinExtent);
    // Bullet wants the length between the cap centres, not the full height. Height 2 with radius
    // 0.5 leaves 1; a height below the diameter leaves 0, which is a sphere.
    const float cylinder = std::max(capsule->height() * scale[axis] - 2 * r, 0.0f);
    if (axis == 0) {
      shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    } else if (axis == 1) {
      shape = std::make_unique<btCapsuleShape>(r, cylinder);
    } else {
      shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    center = capsule->center() * signedScale;
    volume = SIMD_PI * r * r * cylinder + 4.0f / 3.0f * SIMD_PI * r * r * r;
  } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
    if (mesh->triangleCount() == 0) {
      logError(fmt::format("MeshCollider on \"{}\" has no triangles; it collides with nothing",
                           c.gameObject().name()));
      return false;
    }
    // Each build gets its own data: the old one may still back a shape waiting in the graveyard.
    std::vector<btScalar> vertices;
    vertices.reserve(mesh->vertices().size() * 3);
    for (const Vec3& v : mesh->vertices()) {
      const Vec3 s = v * signedScale;
      vertices.insert(vertices.end(), {s.x, s.y, s.z});
    }
    // The volume stays 0 for a mesh, which keeps it out of the mass and centre of mass in
    // rebuildBody.
    record.mesh = detail::sharedMeshShape(std::move(vertices),
                                          std::vector<int>(mesh->indices().begin(), mesh->indices().end()));
    shape = detail::meshShapeOver(*record.mesh);
  } else {
    return false;
  }
  // The filter finds the record again through this pointer, so the record has to stay at one
  // address while the shape is in use.
  shape->setUserPointer(&record);
  record.unitInertia = btMatrix3x3::getIdentity();
  if (volume > 0) {
    btVector3 inertia;
    // Computed for a mass of 1, so rebuildBody can multiply it by whatever share of the mass the
    // part receives.
    shape->calculateLocalInertia(1, inertia);
    record.unitInertia = btMatrix3x3(inertia.x(), 0, 0, 0, inertia.y(), 0, 0, 0, inertia.z());
  }
  record.volume = volume;
  record.shapeCenter = center;
  record.shape = std::move(shape);
  return true;
}

// Reads the component's current state and gives the record its role: wheel sensor, part of a body,
// trigger following a body, or static. Expects an unplaced record, as flush leaves it. An early
// return keeps the role None, and the collider then takes no part in collisions.
void PhysicsWorld::Impl::placeCollider(ColliderRecord& record) {
  Collider& c = *record.collider;
  GameObject& object = c.gameObject();
  record.layer = object.layer();
  record.trigger = c.isTrigger();
  record.meetsStatic = c.meetsStaticGeometry();
  record.parentSeen = object.transform().parent();
  record.role = ColliderRole::None;
  const int group = layerBit(record.layer);
  const int mask = static_cast<int>(layerMasks[record.layer]);

  if (record.wheel) {
    if (!record.body) {
      logWarning(
          fmt::format("WheelCollider on \"{}\" has no Rigidbody above it; it does nothing", object.name()));
      return;
    }
    record.trigger = true;
    record.sensorRadius = std::max(record.wheel->radius, kMinExtent);
    record.shape = std::make_unique<btSphereShape>(record.sensorRadius);
    record.shape->setUserPointer(&record);
    record.object = std::make_unique<btCollisionObject>();
    record.object->setCollisionShape(record.shape.get());
    record.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
    record.object->setUserPointer(&record);
    record.object->setUserIndex(detail::kColliderObject);
    const Transform& t = c.transform();
    record.object->setWorldTransform(
        btTransform(toBt(t.rotation()), toBt(t.transformPoint(record.wheel->center))));
    record.role = ColliderRole::WheelSensor;
    btVector3 lo, hi;
    record.shape->getAabb(record.object->getWorldTransform(), lo, hi);
    // The sensor stays out of Bullet's broadphase, so it gets a proxy of its own, carrying the
    // bounds, object, group and mask that a pair test needs.
    record.sensorProxy = btBroadphaseProxy(lo, hi, record.object.get(), group, mask);
    record.joinedAt = nextJoin++;
    ++objectsVersion;
    return;
  }

  if (!buildShape(record)) return;
  const PhysicMaterial& material = c.material();
  if (record.body && !record.trigger) {
    // Bullet's triangle mesh shapes are not made for dynamic bodies, so one is accepted as a solid
    // part only while the body is kinematic.
    if (record.shape->isConcave() && !record.body->rigidbody->isKinematic()) {
      logWarning(
          fmt::format("MeshCollider on \"{}\" is under a moving Rigidbody; triangle meshes are static only",
                      object.name()));
      return;
    }
    record.role = ColliderRole::Child;
    computeLocal(record);
    // flush rebuilds bodies after placing colliders, so the new part enters the compound within
    // the same flush.
    record.body->dirty = true;
    return;
  }

  record.object = std::make_unique<btCollisionObject>();
  record.object->setCollisionShape(record.shape.get());
  record.object->setUserPointer(&record);
  record.object->setUserIndex(detail::kColliderObject);
  record.object->setFriction(material.dynamicFriction);
  record.object->setRestitution(material.bounciness);
  int flags = record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (record.body) {
    record.role = ColliderRole::BodyTrigger;
    computeLocal(record);
    record.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Asleep to Bullet, so that its pass over the active objects' bounds skips it: it is placed,
    // bounds and all, whenever its body moves (placeFollowers). Trigger pairs are tested
    // whatever the sides' activation.
    record.object->setActivationState(ISLAND_SLEEPING);
    // The same product as in placeFollowers, so the trigger starts exactly where later moves of
    // the body will put it.
    record.object->setWorldTransform(bodyObjectFrame(*record.body) * record.local);
  } else {
    record.role = ColliderRole::Static;
    // Bullet calls the contact-added hook, here adjustMeshContact, for objects with this flag, so
    // seams between triangles are smoothed on static meshes.
    if (record.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
      flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    record.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    record.object->setActivationState(ISLAND_SLEEPING);
    const Transform& t = c.transform();
    record.lastPosition = t.position();
    record.lastRotation = t.rotation();
    // A NaN position would give the broadphase bounds it cannot sort, so the pose is replaced
    // before it reaches Bullet.
    if (!detail::finite(record.lastPosition) || !detail::finite(record.lastRotation)) {
      logError(fmt::format("Collider on \"{}\" has a non-finite pose; placed at the origin", object.name()));
      record.lastPosition = Vec3(0);
      record.lastRotation = Quat(1, 0, 0, 0);
    }
    // The centre offset is applied inside the object's rotation, so an off-centre shape turns
    // around the object's origin.
    record.object->setWorldTransform(btTransform(toBt(record.lastRotation), toBt(record.lastPosition)) *
                                     btTransform(btQuaternion::getIdentity(), toBt(record.shapeCenter)));
  }
  // Joining comes last: Bullet computes the bounds and runs the filter on the way in, and both
  // need the shape, pose, user pointer and role set above.
  addObject(*record.object, group, mask);
}

// Undoes placeCollider according to the role. The shape stays in the record, because a compound
// may still point to it. Resetting the role at the end makes a second call do nothing.
void PhysicsWorld::Impl::unplaceCollider(ColliderRecord& record) {
  switch (record.role) {
    case ColliderRole::Static:
    case ColliderRole::BodyTrigger:
      dynamics->removeCollisionObject(record.object.get());
      [[fallthrough]];
    case ColliderRole::WheelSensor:  // kept out of Bullet's world (senseWheels pairs it)
      ++objectsVersion;
      record.object.reset();
      break;
    case ColliderRole::Child:
      // The part leaves the compound when the body is rebuilt, since rebuildBody gathers only
      // records whose role is Child.
      if (record.body) record.body->dirty = true;
      anyDirty = true;
      break;
    case ColliderRole::None:
      break;
  }
  record.role = ColliderRole::None;
}

// Brings the Bullet body in line with its parts and component: gathers the solids, derives centre
// of mass and inertia, picks the shape, then sets the properties and adds the body again. The body
// is out of the world meanwhile, so its shape can be swapped and its pairs are filtered afresh.
void PhysicsWorld::Impl::rebuildBody(BodyRecord& body) {
  Rigidbody& rb = *body.rigidbody;
  if (body.inWorld) dynamics->removeRigidBody(body.bt.get());
  ++objectsVersion;
  body.inWorld = false;

  body.solids.clear();
  for (ColliderRecord* record : body.attached)
    if (record->role == ColliderRole::Child) body.solids.push_back(record);

  // Mass spreads over the solid parts by volume; meshes (kinematic only) carry none.
  float totalVolume = 0;
  btVector3 weighted(0, 0, 0);
  for (ColliderRecord* s : body.solids) {
    // Volumes of 1 at x 0 and 3 at x 4 give a weighted sum of 12 over 4, so the centre of mass
    // lies at x 3.
    totalVolume += s->volume;
    weighted += s->local.getOrigin() * s->volume;
  }
  Vec3 com(0);
  // An explicit centre of mass wins over the computed one and is read in the body object's own
  // frame.
  if (rb.centerOfMassOverride_) {
    com = *rb.centerOfMassOverride_;
  } else if (totalVolume > 0) {
    com = toVec(weighted / totalVolume);
  }
  body.centerOfMass = com;

  // A lone part on the body object at the centre of mass is the body's shape itself: cheaper
  // contacts, and Bullet's continuous detection works on convex shapes only.
  bool direct = false;
  // The shape can stand in for the compound only if it needs no offset from the Bullet body's
  // frame: no rotation, and a centre within a millionth of a unit of the centre of mass. An
  // override elsewhere therefore forces the compound.
  if (body.solids.size() == 1 && body.solids.front()->chain.empty()) {
    const btTransform& local = body.solids.front()->local;
    direct =
        local.getBasis() == btMatrix3x3::getIdentity() && (local.getOrigin() - toBt(com)).length2() < 1e-12f;
  }
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
  btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (std::size_t i = 0; i < body.solids.size(); ++i) {
    ColliderRecord* s = body.solids[i];
    btTransform child = s->local;
    child.setOrigin(child.getOrigin() - toBt(com));
    compound->addChildShape(child, s->shape.get());
    if (totalVolume > 0 && s->volume > 0) {
      // A mass of 8 over volumes 1 and 3 is split into 2 and 6.
      const float m = rb.mass_ * s->volume / totalVolume;
      const btMatrix3x3& r = child.getBasis();
      // Turns the part's inertia from its own axes to the body's axes before the parts are summed.
      btMatrix3x3 part = r * s->unitInertia.scaled(btVector3(m, m, m)) * r.transpose();
      const btVector3 d = child.getOrigin();
      const btScalar d2 = d.length2();
      // The parallel axis theorem moves the inertia to the body's centre of mass: a mass of 2 at
      // offset (0, 3, 0) adds 18 about x and z and nothing about y.
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) part[row][col] += m * ((row == col ? d2 : 0) - d[row] * d[col]);
      inertia = btMatrix3x3(inertia[0] + part[0], inertia[1] + part[1], inertia[2] + part[2]);
    }
  }
  // Bullet takes three inertia values along the body's axes, so the off-diagonal terms are left
  // out.
  Vec3 diagonal(inertia[0][0], inertia[1][1], inertia[2][2]);
  if (totalVolume <= 0) diagonal = Vec3(0.1f * rb.mass_);  // a 1 m ball's inertia when there is no shape
  // Bullet reads an inertia of 0 as an axis that cannot turn, so each value is kept above zero.
  body.inertia = glm::max(diagonal, Vec3(1e-6f));

  const btTransform frame = btTransform(toBt(rb.transform().rotation()), toBt(rb.transform().position())) *
                            btTransform(btQuaternion::getIdentity(), toBt(com));
  btCollisionShape* shape = direct ? body.solids.front()->shape.get() : compound.get();
  // The Bullet body is made once and kept across rebuilds, so its velocities survive a change of
  // shape; the component's stored velocities count only for the first build.
  if (!body.bt) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, shape, toBt(body.inertia));
    info.m_startWorldTransform = frame;
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    body.bt = std::make_unique<btRigidBody>(info);
    body.bt->setUserPointer(&body);
    body.bt->setUserIndex(detail::kBodyObject);
    body.bt->setLinearVelocity(toBt(rb.velocity_));
    body.bt->setAngularVelocity(toBt(rb.angularVelocity_));
  } else {
    body.bt->setCollisionShape(shape);
    body.bt->setWorldTransform(frame);
  }
  body.bt->setInterpolationWorldTransform(frame);
  // The old compound is free now: the body left the world above.
  body.compound = direct ? nullptr : std::move(compound);

  btRigidBody& bt = *body.bt;
  const bool kinematic = rb.isKinematic_;
  // Read before setMassProps, which sets or clears the static flag by itself, and written back
  // after it, so the flags set below have the last word.
  int flags = bt.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) {
    bt.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    bt.setLinearVelocity(btVector3(0, 0, 0));
    bt.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    bt.setMassProps(rb.mass_, toBt(body.inertia));
  }
  bt.setCollisionFlags(flags | (kinematic ? btCollisionObject::CF_STATIC_OBJECT : 0));
  bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bt.setGravity(btVector3(0, 0, 0));
  bt.setDamping(0, 0);
  // The world inertia depends on both the mass properties and the rotation, so it is refreshed
  // after both are set.
  bt.updateInertiaTensor();
  bt.forceActivationState(DISABLE_DEACTIVATION);
  const unsigned c = rb.constraints_;
  // A factor of 0 removes the solver's effect on a frozen axis, and 1 leaves it free.
  bt.setLinearFactor(btVector3(c & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                               c & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                               c & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
  bt.setAngularFactor(btVector3(c & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                c & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                c & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
  const PhysicMaterial material = body.solids.empty()             ? PhysicMaterial{}
                                  : body.solids.front()->collider ? body.solids.front()->collider->material()
                                                                  : PhysicMaterial{};
  bt.setFriction(material.dynamicFriction);
  bt.setRestitution(material.bounciness);

  // Continuous detection for fast moves: a step longer than a quarter of the body's thinnest
  // half extent is swept with the inscribed sphere, so it stops at the surface instead of sinking
  // deep into it.
  if (!kinematic && !body.solids.empty()) {
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // Half extents of (1, 0.2, 0.5) make 0.2 the thinnest, so steps longer than 0.05 are swept
    // with a sphere of radius 0.196.
    const btScalar thinnest = std::max<btScalar>(std::min({half.x(), half.y(), half.z()}), kMinExtent);
    bt.setCcdMotionThreshold(0.25f * thinnest);
    bt.setCcdSweptSphereRadius(0.98f * thinnest);
  } else {
    // A threshold of 0 switches the sweep off, which also undoes the setting of an earlier
    // rebuild.
    bt.setCcdMotionThreshold(0);
  }

  body.group = 0;
  body.mask = 0;
  for (ColliderRecord* s : body.solids) {
    body.group |= layerBit(s->layer);
    body.mask |= static_cast<int>(layerMasks[s->layer]);
  }
  // Set before the body joins, because proxiesAllowed reads it, as it does solids, when Bullet
  // forms the first pairs.
  body.kinematicApplied = kinematic;
  dynamics->addRigidBody(&bt, body.group, body.mask);
  ++objectsVersion;
  body.inWorld = true;
  body.lastPosition = rb.transform().position();
  body.lastRotation = rb.transform().rotation();
  body.dirty = false;
  placeFollowers(body);
}

void PhysicsWorld::Impl::placeFollowers(BodyRecord& body) {
  std::optional<btTransform> frame;
  for (ColliderRecord* record : body.attached) {
    if (record->role != ColliderRole::BodyTrigger) continue;
    // Computed for the first trigger found, so a body without triggers does not pay for it.
    if (!frame) frame = bodyObjectFrame(body);
    record->object->setWorldTransform(*frame * record->local);
    // These objects are marked asleep and the world does not refresh all bounds by itself, so the
    // bounds are updated by hand after each move.
    dynamics->updateSingleAabb(record->object.get());
  }
}

// Applies all pending changes to Bullet in one pass. Colliders come first, since placing them
// changes roles and marks bodies dirty; bodies then rebuild from the finished parts; only after
// that are old shapes and released records let go.
void PhysicsWorld::Impl::flush() {
  if (!anyDirty) return;
  // Cleared at the start, so a change flagged while this pass runs stays flagged for the next
  // flush.
  anyDirty = false;
  ++stateVersion;
  // A change of the layer table can affect any pair, so each collider and body is placed again
  // with the new masks.
  if (refilterAll) {
    refilterAll = false;
    for (auto& record : colliders) record->dirty = true;
    for (auto& body : bodies) body->dirty = true;
  }
  // Old shapes stay alive until every compound that held them is rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> oldShapes;
  std::vector<std::shared_ptr<const detail::MeshShapeData>> oldMeshes;
  for (auto& record : colliders) {
    if (!record->dirty || !record->collider) continue;
    record->dirty = false;
    unplaceCollider(*record);
    // The compound still points to this shape until its body is rebuilt below, so it is set aside
    // here and freed when the function returns.
    if (record->shape) oldShapes.push_back(std::move(record->shape));
    if (record->mesh) oldMeshes.push_back(std::move(record->mesh));
    placeCollider(*record);
  }
  for (auto& body : bodies)
    if (body->dirty) rebuildBody(*body);
  // The bodies that held these records' shapes were marked dirty on removal and have just been
  // rebuilt, so nothing points to the shapes any more.
  released.clear();
  colliders.compact();
  bodies.compact();
}

}  // namespace engine
