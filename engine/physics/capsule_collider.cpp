/*
 * Keeps a capsule's centre, radius, height and axis index, taking radius and height by magnitude;
 * changes accepted by the setters are followed by shapeChanged().
 */
#include "engine/physics/capsule_collider.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/log.hpp"

namespace engine {

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : center_(def.center), radius_(std::fabs(def.radius)), height_(std::fabs(def.height)) {
  // An axis outside 0 to 2 is skipped here without a log, unlike in setDirection().
  if (def.direction >= 0 && def.direction <= 2) direction_ = def.direction;
  setIsTrigger(def.isTrigger);
  setMaterial(def.material);
}

void CapsuleCollider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = std::fabs(radius);
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = std::fabs(height);
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  // Returns before the assignment, so a rejected axis keeps the old direction and triggers no
  // shapeChanged().
  if (axis < 0 || axis > 2) {
    logError(fmt::format("CapsuleCollider on \"{}\": direction {} is not 0, 1 or 2; ignored",
                         gameObject().name(), axis));
    return;
  }
  direction_ = axis;
  shapeChanged();
}

}  // namespace engine
