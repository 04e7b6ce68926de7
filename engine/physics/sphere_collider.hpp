#pragma once
// A sphere; under non-uniform scale its radius follows the largest scale component.

#include "engine/physics/collider.hpp"

namespace engine {

struct SphereColliderDef {
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  bool isTrigger = false;
  PhysicMaterial material{};
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : SphereCollider(SphereColliderDef{}) {}
  explicit SphereCollider(const SphereColliderDef& def);

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);

 private:
  Vec3 center_;  // defaults live in SphereColliderDef
  float radius_;
};

}  // namespace engine
