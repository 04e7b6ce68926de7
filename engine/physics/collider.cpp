#include "engine/physics/collider.hpp"

#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world.hpp"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::setIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setMeetsStaticGeometry(bool meets) {
  if (meetsStaticGeometry_ == meets) return;
  meetsStaticGeometry_ = meets;
  shapeChanged();  // placed again, so that its pairs are filtered anew
}

void Collider::setMaterial(const PhysicMaterial& material) {
  material_ = material;
  shapeChanged();
}

// Null covers both a static collider and one with no record.
Rigidbody* Collider::attachedRigidbody() const {
  if (!record_ || !record_->body) return nullptr;
  return record_->body->rigidbody;
}

void Collider::shapeChanged() {
  if (record_) record_->impl->colliderChanged(*this);
}

void Collider::onEnable() { world().physics().impl().addCollider(*this); }

// Looks the system up and accepts null, as there is then nothing to leave.
void Collider::onDisable() {
  if (PhysicsWorld* physics = world().findSystem<PhysicsWorld>())
    physics->impl().removeCollider(*this, false);
}

void Collider::onDestroy() {
  // The Exits owed for this collider's pairs go out now, while it still exists.
  if (PhysicsWorld* physics = world().findSystem<PhysicsWorld>()) physics->impl().removeCollider(*this, true);
}

}  // namespace engine
