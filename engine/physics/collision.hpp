#pragma once
// What a collision callback is told about the other side of a contact.

#include <vector>

#include "engine/transform.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point of a contact, seen from the receiving side.
struct ContactPoint {
  /// World position, halfway between the two surfaces.
  Vec3 point{0, 0, 0};
  /// Unit normal pointing from the other collider toward the receiving one.
  Vec3 normal{0, 1, 0};
  /// Distance between the surfaces at this point; negative while they overlap (metres).
  float separation = 0;
  /// The receiving side's collider and the other side's collider.
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// Passed to onCollisionEnter/Stay/Exit. Every pointer is valid for the duration of the call;
/// hold a Ref to keep any of them.
struct Collision {
  /// The other side's collider, and its body's object when it has a body (else the collider's
  /// own object): the games test the body's object, not the part that touched.
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  /// The other side's body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The other side's body's transform when it has one, else its collider's.
  Transform* transform = nullptr;
  /// Empty in an Exit.
  std::vector<ContactPoint> contacts;
  /// Velocity of the other side relative to the receiving side at the start of the step
  /// (metres per second); zero in an Exit.
  Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace engine
