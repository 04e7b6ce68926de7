#pragma once
// An axis-aligned box in its object's local frame.

#include "engine/physics/collider.hpp"

namespace engine {

struct BoxColliderDef {
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  bool isTrigger = false;
  PhysicMaterial material{};
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : BoxCollider(BoxColliderDef{}) {}
  explicit BoxCollider(const BoxColliderDef& def);

  /// Local offset of the box centre, in the object's local (scaled) units.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  /// Full edge lengths in local units; negative components are taken by magnitude.
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);

 private:
  Vec3 center_;  // defaults live in BoxColliderDef
  Vec3 size_;
};

}  // namespace engine
