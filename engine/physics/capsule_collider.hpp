#pragma once
// A capsule along one local axis; height is the full length including both caps.

#include "engine/physics/collider.hpp"

namespace engine {

struct CapsuleColliderDef {
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2;
  /// 0 = x, 1 = y, 2 = z.
  int direction = 1;
  bool isTrigger = false;
  PhysicMaterial material{};
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : CapsuleCollider(CapsuleColliderDef{}) {}
  explicit CapsuleCollider(const CapsuleColliderDef& def);

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  /// 0, 1 or 2; other values are refused with a log line.
  void setDirection(int axis);

 private:
  Vec3 center_;  // defaults live in CapsuleColliderDef
  float radius_;
  float height_;
  int direction_ = 1;  // kept when a definition names no axis (0 x, 1 y, 2 z)
};

}  // namespace engine
