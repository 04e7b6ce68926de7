/*
 * Keeps a sphere's centre and radius, folding a negative radius to its absolute value; the setters
 * call shapeChanged() after storing the new value.
 */
#include "engine/physics/sphere_collider.hpp"

#include <cmath>

namespace engine {

SphereCollider::SphereCollider(const SphereColliderDef& def)
    : center_(def.center), radius_(std::fabs(def.radius)) {
  setIsTrigger(def.isTrigger);
  setMaterial(def.material);
}

void SphereCollider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  radius_ = std::fabs(radius);
  shapeChanged();
}

}  // namespace engine
