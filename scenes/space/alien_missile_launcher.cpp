#include "scenes/space/alien_missile_launcher.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "hover_race/enemy_alien.hpp"

namespace scenes::space {

void AlienMissileLauncher::onStart() {
  invokeRepeating("launch", period, period, [this] { launch(); });
}

void AlienMissileLauncher::launch() {
  if (!alien || !alien->canAttack || alien->health <= 0 || !alien->player) return;
  engine::GameObject& ship = *alien->player;
  const engine::Vec3 from = alien->firePoint ? alien->firePoint->transform().position() : transform().position();
  engine::Vec3 target = ship.transform().position();
  if (engine::distance(from, target) > range) return;
  // Lead the ship by its own velocity over the missile's flight time.
  if (const auto* body = ship.getComponent<engine::Rigidbody>())
    target += body->velocity() * (engine::distance(from, target) / missileSpeed);
  const engine::Vec3 direction = engine::normalized(target - from);
  engine::GameObject* shot = world().instantiate(missile, from, engine::lookRotation(direction));
  if (!shot) return;
  if (auto* body = shot->getComponentInChildren<engine::Rigidbody>()) body->setVelocity(direction * missileSpeed);
}

}  // namespace scenes::space
