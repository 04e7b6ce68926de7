#include "hover_race/combat/ai_missile.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace hover_race {

namespace {
// The missile sits under a carrier object; removing that removes the whole missile.
engine::GameObject& carrierOf(engine::GameObject& missile) {
  engine::GameObject* parent = missile.parent();
  return parent ? *parent : missile;
}
}  // namespace

void AiMissile::onStart() {
  if (!rb) rb = engine::Ref<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
  destroy(carrierOf(gameObject()), kLifeSeconds);
}

void AiMissile::onFrame() {
  if (rb) rb->addForce(transform().forward(), engine::ForceMode::Force);
}

void AiMissile::onTriggerEnter(engine::Collider&) { destroy(carrierOf(gameObject())); }

}  // namespace hover_race
