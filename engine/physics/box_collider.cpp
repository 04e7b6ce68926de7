/*
 * Stores a box's centre and edge lengths, taking sizes by magnitude, so (-2, 1, 1) becomes (2, 1,
 * 1); both setters then call shapeChanged().
 */
#include "engine/physics/box_collider.hpp"

namespace engine {

BoxCollider::BoxCollider(const BoxColliderDef& def) : center_(def.center), size_(glm::abs(def.size)) {
  setIsTrigger(def.isTrigger);
  setMaterial(def.material);
}

void BoxCollider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void BoxCollider::setSize(const Vec3& size) {
  size_ = glm::abs(size);
  shapeChanged();
}

}  // namespace engine
