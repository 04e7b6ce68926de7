#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody on its object or
// up its parents; colliders without one are static. Solid colliders of one body form one
// compound shape; triggers detect overlaps and report them, they never push.
//
// A collider takes part in the simulation while it is enabled on an active object. Shapes are
// read from the object's world scale when they are (re)built: after a setter, on enable, and
// when its object is re-parented.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/physics/physic_material.hpp"
#include "engine/transform.hpp"

namespace engine {

class Rigidbody;
class PhysicsWorld;

namespace detail {
struct ColliderRecord;
}

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  /// A trigger under a body meets static triangle meshes (the level's geometry: tracks, walls)
  /// only when this is set: few triggers care about them, and each such pair costs work every
  /// step.
  bool meetsStaticGeometry() const { return meetsStaticGeometry_; }
  void setMeetsStaticGeometry(bool meets);
  const PhysicMaterial& material() const { return material_; }
  /// Also known as the shared material; the default is friction 0.6, no bounce.
  void setMaterial(const PhysicMaterial& material);
  /// The body this collider belongs to, or null for a static collider (or one not simulated).
  Rigidbody* attachedRigidbody() const;
  /// True while the collider is part of the physics world.
  bool isSimulated() const { return record_ != nullptr; }
  /// Creation order among colliders; orders contact pairs and events.
  std::uint64_t colliderId() const { return id_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  Collider();
  /// Subclasses call this when their shape's parameters change.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct detail::ColliderRecord;

  bool isTrigger_ = false;
  bool meetsStaticGeometry_ = false;
  PhysicMaterial material_{};
  std::uint64_t id_ = 0;
  detail::ColliderRecord* record_ = nullptr;  // owned by the physics world while simulated
};

}  // namespace engine
