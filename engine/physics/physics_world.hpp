#pragma once
// The physics world of one World, on Bullet: rigid bodies, colliders, queries, contact events
// and wheels. One fixed step per World physics step, in this order:
//   1. timed collision ignores that ran out are lifted;
//   2. changed colliders and bodies are rebuilt; Transforms moved by game code (teleports) and
//      kinematic bodies are pushed into the simulation;
//   3. wheels cast their suspension rays and add their forces;
//   4. gathered forces, gravity and drag become velocities;
//   5. Bullet steps once; while it pairs the objects, trigger pairs are tested for overlap;
//   6. dynamic bodies' poses are written back into their Transforms;
//   7. touching pairs are compared with the last step's: Enter, Stay and Exit events.
// The events are delivered after the step (WorldSystem::afterPhysicsStep) in the creation order
// of the pairs: for each event the receiving side's components on the collider's object, then
// on its body's object (when that is another object); first the side of the older collider.
// Only components that are active and enabled receive events.
//
// A pair needs a body on one side: triggers report against any collider of a body (kinematic
// or not), solid pairs report when one side is a dynamic body. A trigger under a body meets the
// static triangle meshes only when it asks to (Collider::setMeetsStaticGeometry). Triggers are
// found by overlap of their shapes, never by contact points. When a collider leaves (it is
// disabled or its object deactivated), its touching pairs end: the remaining side gets the Exit
// at the next delivery, or at once when the collider is being destroyed. The leaving side gets
// no Exit. While a scene unloads no Exit is raised.
//
// Contacts are found at the poses a step starts from (Bullet detects before it integrates), so
// an Enter is reported after the first step that begins with the two touching.
//
// Layer masks are 32-bit ints, bit i for layer i; ~0 is all layers.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collision.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

/// Whether a query hits trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// Every layer.
inline constexpr int kAllLayers = ~0;
/// Every layer but "Ignore Raycast" (layer 2): what queries use when no mask is given.
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);

/// One hit of a query. The pointers are valid until the end of the frame's deferred destroys.
struct RaycastHit {
  Vec3 point{0, 0, 0};
  /// Unit surface normal, facing the query's origin for triangle meshes.
  Vec3 normal{0, 1, 0};
  /// From the origin along the direction (metres).
  float distance = 0;
  Collider* collider = nullptr;
  /// The collider's body, or null.
  Rigidbody* rigidbody = nullptr;
  /// The body's transform when there is a body, else the collider's.
  Transform* transform = nullptr;
  /// The triangle hit on a MeshCollider, else -1.
  int triangleIndex = -1;
};

/// Counters of the last step, for tests and benchmarks.
struct PhysicsStats {
  int bodies = 0;
  int colliders = 0;
  int touchingPairs = 0;
  int eventsDelivered = 0;  // contact hooks called on components that implement them
  std::int64_t steps = 0;
};

class PhysicsWorld : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const { return world_; }

  /// Contact callbacks may make colliders leave (destroyed, disabled), owing Exits that are
  /// delivered in further rounds after the step's events; past this many rounds the rest wait
  /// for the next step's delivery, so callbacks that keep making leavers cannot stall a step.
  static constexpr int kMaxExitRounds = 4;

  /// Metres per second squared; default (0, -9.81, 0).
  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& gravity);

  // --- queries --------------------------------------------------------------------------------------
  // Queries see the poses of the last physics step. Transforms moved by game code since then are
  // seen after the next step, or at once after syncTransforms().

  /// Pushes Transforms moved since the last step into the simulation now.
  void syncTransforms();
  /// The nearest hit along the ray, if any. A zero or non-finite direction, a non-finite origin
  /// or a negative distance hits nothing (with a log line for non-finite input).
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    int layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide) const;
  /// The same skipping triggers.
  std::optional<RaycastHit> raycastSolid(const Vec3& origin, const Vec3& direction,
                                         float maxDistance = std::numeric_limits<float>::infinity(),
                                         int layerMask = kDefaultRaycastLayers) const {
    return raycast(origin, direction, maxDistance, layerMask, QueryTriggers::Ignore);
  }
  /// Every collider the ray crosses (the nearest hit of each), nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     int layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide) const;
  /// A sphere swept along the ray; the hit's distance is how far the sphere's centre travelled.
  std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       int layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
  /// Colliders overlapping the sphere, in creation order.
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;

  // --- collision filtering ---------------------------------------------------------------------------
  /// Two colliders pass through each other (and report nothing) until this is undone.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  /// As ignoreCollision for `seconds` of simulated time, then they collide again.
  void ignoreCollisionFor(Collider& a, Collider& b, float seconds);
  /// Every collider of `body` passes through every other body's colliders for `seconds` of
  /// simulated time (static colliders still hold it); a longer time already set stays.
  void ignoreBodyCollisionsFor(Rigidbody& body, float seconds);
  bool isCollisionIgnored(const Collider& a, const Collider& b) const;
  /// The collision matrix: whether colliders on layers a and b meet (default: every pair).
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  /// The layers that meet layer `layer`, as a mask.
  int layerCollisionMask(int layer) const;

  const PhysicsStats& stats() const { return stats_; }
  /// Seconds of simulated time since the world started.
  double simulatedTime() const { return simulatedTime_; }

  // --- WorldSystem ---------------------------------------------------------------------------------
  void physicsStep(float seconds) override;
  void afterPhysicsStep() override;
  void sceneUnloading() override;

  /// The Bullet side (engine/physics/detail); colliders and bodies register through it.
  struct Impl;

 private:
  Impl& impl() const { return *impl_; }

  friend class Collider;
  friend class Rigidbody;
  friend class WheelCollider;

  World& world_;
  Vec3 gravity_{0, -9.81f, 0};
  double simulatedTime_ = 0;
  PhysicsStats stats_{};
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
