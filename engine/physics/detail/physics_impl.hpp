#pragma once
// Private to engine/physics: the Bullet objects behind bodies and colliders, and the contact
// bookkeeping. Nothing outside engine/physics includes this file: the guard below makes that a
// build error, and scripts/check_includes says so by name.
//
// Frames: a body's Bullet transform is its object's world pose moved to the centre of mass
// (rotation unchanged); compound children and body triggers are placed relative to the body
// object's unscaled frame. Shapes carry their collider's world scale baked in.

#ifndef TRIDRIVE_BUILDING_ENGINE
#error "engine/physics/detail is private to the engine library; use engine/physics/*.hpp"
#endif

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/detail/mesh_shape_cache.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {
class Collider;
class Rigidbody;
class WheelCollider;
class GameObject;
}  // namespace engine

namespace engine::detail {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
// Inline: every body's pose and velocities are checked several times a step.
inline bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool finite(const Quat& q) {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

/// Tag in btCollisionObject::getUserIndex() telling what the user pointer is.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

struct BodyRecord;

/// How a collider is present in Bullet.
enum class ColliderRole {
  None,         // not placed yet, or nothing to place (an empty mesh, a wheel without a body)
  Static,       // its own static collision object
  Child,        // a child of its body's compound shape
  BodyTrigger,  // its own collision object following its body
  WheelSensor,  // a wheel's trigger-sensing sphere following its body
};

/// Local values of one object between a collider and its body, to notice moved compound parts.
struct ChainLink {
  const Transform* transform = nullptr;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
};

struct ColliderRecord {
  PhysicsWorld::Impl* impl = nullptr;
  Collider* collider = nullptr;  // null once the collider has left (record awaiting release)
  WheelCollider* wheel = nullptr;
  std::uint64_t id = 0;
  int layer = 0;
  bool trigger = false;
  bool meetsStatic = false;  // a trigger under a body that also meets static solids
  ColliderRole role = ColliderRole::None;
  BodyRecord* body = nullptr;

  std::unique_ptr<btCollisionShape> shape;
  // The triangles, tree and inner-edge table a mesh shape reads (shared between worlds); kept
  // alive with it.
  std::shared_ptr<const MeshShapeData> mesh;
  std::unique_ptr<btCollisionObject> object;  // Static, BodyTrigger, WheelSensor

  // Shape frame relative to the body object's unscaled frame (Child, BodyTrigger).
  btTransform local = btTransform::getIdentity();
  std::vector<ChainLink> chain;
  // Last world pose of the collider's object pushed into Bullet (Static).
  Vec3 lastPosition{0, 0, 0};
  Quat lastRotation{1, 0, 0, 0};
  const Transform* parentSeen = nullptr;
  float volume = 0;           // for the body's mass distribution
  Vec3 shapeCenter{0, 0, 0};  // shape centre in the body object's frame (Child)
  btMatrix3x3 unitInertia;    // inertia per kilogram about the shape centre, shape axes
  bool dirty = true;
  bool loggedBadPose = false;
  float sensorRadius = 0;
  // WheelSensor: kept out of Bullet's world and paired with the triggers in senseWheels. Its
  // bounds and filter sit in a proxy of its own (Bullet's pairs keep the lower-numbered side
  // first, so `joinedAt` numbers every object as it joins, like Bullet's proxies).
  btBroadphaseProxy sensorProxy;
  std::uint64_t joinedAt = 0;
};

struct BodyRecord {
  PhysicsWorld::Impl* impl = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btRigidBody> bt;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> solids;    // compound children, in child index order
  std::vector<ColliderRecord*> attached;  // every collider resolved to this body, by id
  bool inWorld = false;
  bool dirty = true;  // compound, mass properties or flags need rebuilding
  bool kinematicApplied = false;
  Vec3 centerOfMass{0, 0, 0};
  Vec3 inertia{1, 1, 1};
  // Object pose as last read back after the physics wrote it, to tell teleports apart.
  Vec3 lastPosition{0, 0, 0};
  Quat lastRotation{1, 0, 0, 0};
  btVector3 preStepVelocity{0, 0, 0};
  double ghostUntil = -1;  // passes through other bodies until this simulated time
  int group = 0;           // union of the solid children's layer bits
  int mask = 0;            // union of the layers they meet
};

/// A pair of colliders touching, keyed by their ids (smaller first).
struct PairKey {
  std::uint64_t a = 0, b = 0;
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const noexcept {
    return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
  }
};
inline PairKey makeKey(std::uint64_t x, std::uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

struct ContactPair {
  PairKey key;
  Ref<Collider> a, b;  // a has the smaller id
  bool trigger = false;
  bool delivered = false;  // Enter was delivered, so an Exit is owed
  bool alive = true;
};

/// Open-addressing table from pair keys to indices; emptied in constant time every step.
class PairTable {
 public:
  static constexpr std::uint32_t kNone = ~0u;
  /// The index stored under key; stores `index` first when the key is new.
  std::uint32_t findOrInsert(const PairKey& key, std::uint32_t index);
  std::uint32_t find(const PairKey& key) const;
  void clear();

 private:
  struct Slot {
    PairKey key;
    std::uint32_t index = 0;
    std::uint32_t stamp = 0;  // a slot is used when its stamp is the current one
  };
  std::size_t slotOf(const PairKey& key) const { return PairKeyHash()(key) & (slots_.size() - 1); }
  void grow();
  std::vector<Slot> slots_;
  std::uint32_t stamp_ = 1;
  std::size_t size_ = 0;
};

enum class EventKind { Enter, Stay, Exit };

struct ContactEvent {
  EventKind kind = EventKind::Enter;
  bool trigger = false;
  std::uint32_t pairIndex = PairTable::kNone;  // Enter and Stay: into pairs
  Ref<Collider> a, b;                          // Exit: the two sides
  // Exit raised because one side left: that side receives nothing.
  const Collider* leaving = nullptr;
  std::uint32_t firstPoint = 0, pointCount = 0;  // into stepPoints, as seen by a
  Vec3 velocityOfBRelativeToA{0, 0, 0};
};

/// A pair found touching in this step's manifolds.
struct Touch {
  PairKey key;
  ColliderRecord* a = nullptr;  // smaller id
  ColliderRecord* b = nullptr;
  bool trigger = false;
  Vec3 velocityOfBRelativeToA{0, 0, 0};
};

/// Two colliders found overlapping by the trigger test (either order).
struct TriggerTouch {
  ColliderRecord* x = nullptr;
  ColliderRecord* y = nullptr;
};

/// Bullet's pass over the broadphase pairs: trigger pairs get the overlap test
/// (PhysicsWorld::Impl::senseTriggerPair), the others Bullet's contacts.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

/// Records owned in id order (creation order), walked every step. Removal leaves a hole that
/// the next compact() closes, so removing during a walk is safe.
template <class T>
class IdList {
 public:
  class Iterator {
   public:
    Iterator(std::unique_ptr<T>* at, std::unique_ptr<T>* end) : at_(at), end_(end) { skip(); }
    std::unique_ptr<T>& operator*() const { return *at_; }
    Iterator& operator++() {
      ++at_;
      skip();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    void skip() {
      while (at_ != end_ && !*at_) ++at_;
    }
    std::unique_ptr<T>* at_;
    std::unique_ptr<T>* end_;
  };

  Iterator begin() { return {items_.data(), items_.data() + items_.size()}; }
  Iterator end() { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
  std::size_t size() const { return live_; }

  void add(std::unique_ptr<T> item) {
    auto at =
        std::lower_bound(items_.begin(), items_.end(), item->id,
                         [](const std::unique_ptr<T>& x, std::uint64_t id) { return !x || x->id < id; });
    // Holes sort anywhere; keep it simple and close them first when inserting in the middle.
    if (at != items_.end()) {
      compact();
      at = std::lower_bound(items_.begin(), items_.end(), item->id,
                            [](const std::unique_ptr<T>& x, std::uint64_t id) { return x->id < id; });
    }
    items_.insert(at, std::move(item));
    ++live_;
  }
  T* find(std::uint64_t id) {
    for (auto& item : items_)
      if (item && item->id == id) return item.get();
    return nullptr;
  }
  std::unique_ptr<T> take(std::uint64_t id) {
    for (auto& item : items_) {
      if (item && item->id == id) {
        --live_;
        return std::move(item);
      }
    }
    return nullptr;
  }
  void compact() { std::erase(items_, nullptr); }
  void clear() {
    items_.clear();
    live_ = 0;
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
  std::size_t live_ = 0;
};

/// Collision pairs to skip: by collider pair, with an optional end time.
struct IgnoredPair {
  double until = -1;  // < 0: until undone
};

}  // namespace engine::detail

namespace engine {

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::uint64_t nextColliderId = 1;
  std::uint64_t nextBodyId = 1;
  detail::IdList<detail::ColliderRecord> colliders;
  detail::IdList<detail::BodyRecord> bodies;
  // Records of colliders that left while still referenced by a compound; freed at the next flush.
  std::vector<std::unique_ptr<detail::ColliderRecord>> released;
  bool anyDirty = true;
  bool refilterAll = false;

  std::uint32_t layerMasks[32];
  std::unordered_map<detail::PairKey, detail::IgnoredPair, detail::PairKeyHash> ignored;
  bool anyGhost = false;

  std::vector<detail::ContactPair> pairs;  // creation order
  std::vector<detail::ContactEvent> stepEvents;
  std::vector<detail::ContactEvent> leaveEvents;
  // Scratch of collectContacts and deliver, kept between steps for their capacity.
  detail::PairTable touchTable;
  std::vector<detail::Touch> touches;
  // Trigger pairs overlapping at the step's start, found while Bullet pairs the objects.
  std::vector<detail::TriggerTouch> triggerTouches;
  std::vector<ContactPoint> stepPoints;  // grouped by touch
  std::vector<ContactPoint> regrouped;
  std::vector<std::uint32_t> pointTouch;  // the touch of each point, as found
  std::vector<std::uint32_t> touchFirst;
  std::vector<std::uint32_t> touchPair;
  std::vector<std::uint32_t> freshTouches;
  std::vector<std::unique_ptr<Collision>> collisionScratch;
  // Bumped whenever an object joins or leaves the Bullet world.
  std::uint64_t objectsVersion = 0;
  // Bumped by everything that can change what a query finds: steps, syncs, rebuilds, colliders
  // and bodies joining, leaving or changing. Between two bumps the same ray finds the same hit.
  std::uint64_t stateVersion = 0;
  // Ray casts answered since stateVersion was rayCacheVersion: a frame without a physics step
  // asks the sensors' rays of the frame before again.
  struct RayQuery {
    Vec3 origin, direction;
    float maxDistance = 0;
    int layerMask = 0;
    bool triggers = false;
  };
  struct CachedRay {
    RayQuery query;
    std::optional<RaycastHit> hit;
  };
  std::uint64_t rayCacheVersion = ~std::uint64_t{0};
  std::vector<CachedRay> rayCache;
  std::size_t rayCacheNext = 0;   // where the next lookup starts: rays come in the same order
  bool rayCacheRepeated = false;  // a ray was answered from the cache in this version
  bool rayCacheRemembers = true;
  std::uint64_t rayCacheUsefulVersion = 0;  // the last version in which a ray repeated
  // For rayTest: the objects a ray may hit (solids, triggers; never wheel sensors), as of
  // rayListsVersion, and scratch for the ones a ray reaches, keyed by the broadphase's order.
  std::uint64_t rayListsVersion = ~std::uint64_t{0};
  std::vector<btCollisionObject*> raySolids, rayTriggers;
  std::vector<std::pair<std::uint64_t, btCollisionObject*>> rayCandidates;
  // For rayTest against meshes with a ray grid: the leaves near one ray.
  std::vector<std::int32_t> rayGridLeaves;
  // simulateWheels: the bodies in the world that have wheels, in id order, each with its range of
  // wheelRecords (in id order), as of wheelListVersion (an objectsVersion).
  struct WheelBody {
    detail::BodyRecord* body = nullptr;
    std::size_t first = 0, end = 0;
  };
  std::uint64_t wheelListVersion = ~std::uint64_t{0};
  std::vector<detail::ColliderRecord*> sensorRecords;   // every placed wheel sensor
  std::vector<detail::ColliderRecord*> triggerRecords;  // the triggers in Bullet's world
  std::uint64_t nextJoin = 1;
  std::vector<WheelBody> wheelBodies;
  std::vector<detail::ColliderRecord*> wheelRecords;
  std::size_t scratchDepth = 0;
  bool aabbsStale = false;
  bool unloading = false;
  bool dispatching = false;

  // --- records ---------------------------------------------------------------------------------
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider, bool destroying);
  void colliderChanged(Collider& collider);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void bodyChanged(Rigidbody& rb);
  detail::BodyRecord* resolveBody(const GameObject& object) const;
  /// Applies every pending rebuild; queries and steps call it first.
  void flush();
  void placeCollider(detail::ColliderRecord& record);
  void unplaceCollider(detail::ColliderRecord& record);
  bool buildShape(detail::ColliderRecord& record);
  void rebuildBody(detail::BodyRecord& body);
  void computeLocal(detail::ColliderRecord& record);
  void addObject(btCollisionObject& object, int group, int mask);
  void readdBody(detail::BodyRecord& body);

  // --- triggers (physics_world_triggers.cpp) ---------------------------------------------------
  /// Tests a broadphase pair with a trigger in it for overlap, noting the touching colliders;
  /// false when its shapes need Bullet's contact generation instead (two triangle meshes).
  bool senseTriggerPair(const btBroadphasePair& pair);

  // --- filtering -------------------------------------------------------------------------------
  bool pairAllowed(const detail::ColliderRecord& x, const detail::ColliderRecord& y) const;
  bool proxiesAllowed(const btCollisionObject& x, const btCollisionObject& y) const;
  bool isIgnored(std::uint64_t a, std::uint64_t b) const;
  void refilter(detail::ColliderRecord& record);

  // --- step phases -----------------------------------------------------------------------------
  void expireIgnores(double now);
  /// Teleports and kinematic moves into Bullet; movePosition/moveRotation only when stepping.
  void syncIn(bool applyMoves);
  void simulateWheels(float dt);
  void listWheels();
  /// The wheel sensors' trigger overlaps, found as Bullet's pass over its pairs would find them.
  void senseWheels();
  void integrate(float dt);
  void syncOut();
  void collectContacts();
  void dispatch(std::vector<detail::ContactEvent>& events);
  void deliver(detail::ContactEvent& event);
  void leaveExits(const Collider& collider, const detail::ColliderRecord& record);
  /// Brings broadphase bounds up to the poses the last step wrote (queries need them).
  void freshAabbs();
  /// The hit of the same ray asked since the last change of state, if there was one.
  const std::optional<RaycastHit>* cachedRay(const RayQuery& query);
  void rememberRay(const RayQuery& query, const std::optional<RaycastHit>& hit);

  // --- rays (physics_world_rays.cpp) -----------------------------------------------------------
  /// btCollisionWorld::rayTest with the same hits, ties included, at a fraction of the cost.
  /// `triggers`: whether the callback may accept trigger colliders at all.
  void rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback,
               bool triggers);

  // --- helpers ---------------------------------------------------------------------------------
  detail::ColliderRecord* colliderOf(const btCollisionObject* object, int childIndex) const;
  const detail::BodyRecord* bodyOf(const btCollisionObject* object) const;
  btTransform bodyObjectFrame(const detail::BodyRecord& body) const;
  void placeFollowers(detail::BodyRecord& body);
};

}  // namespace engine
