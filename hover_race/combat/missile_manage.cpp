#include "hover_race/combat/missile_manage.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace hover_race {

void MissileManage::onStart() {
  if (!rb) rb = engine::Ref<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
}

void MissileManage::onFrame() {
  // Once a frame, whatever the frame time: the missile keeps speeding up.
  if (rb) rb->addForce(transform().forward() * speed, engine::ForceMode::VelocityChange);
}

void MissileManage::onCollisionEnter(const engine::Collision&) { destroy(gameObject()); }

void MissileManage::onTriggerEnter(engine::Collider&) { destroy(gameObject(), kTriggerLifeSeconds); }

}  // namespace hover_race
