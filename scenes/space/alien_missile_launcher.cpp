#include "scenes/space/alien_missile_launcher.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "hover_race/combat/enemy_alien.hpp"

namespace scenes::space {

void AlienMissileLauncher::onFrame() {
  if (!alien || !alien->canAttack || alien->health <= 0 || !alien->player) return;
  const float now = world().time().time();
  if (now < nextLaunch_) return;
  engine::GameObject& ship = *alien->player;
  const engine::Vec3 from =
      alien->firePoint ? alien->firePoint->transform().position() : transform().position();
  if (engine::distance(from, ship.transform().position()) > range) return;
  nextLaunch_ = now + period;
  launch(ship, from);
}

void AlienMissileLauncher::launch(engine::GameObject& ship, const engine::Vec3& from) {
  // Lead the ship by its own velocity over the missile's flight time, refined a few times as
  // the flight time depends on the aim. The missile starts outside the alien's own body on the
  // side it flies to, since it bursts on the first thing it touches.
  const engine::Vec3 here = ship.transform().position();
  const auto* body = ship.getComponent<engine::Rigidbody>();
  const engine::Vec3 velocity = body ? body->velocity() : engine::kZero3;
  engine::Vec3 target = here;
  engine::Vec3 direction = engine::normalized(target - from);
  engine::Vec3 start = from;
  for (int i = 0; i < 4; ++i) {
    start = transform().position() + direction * clearance;
    target = here + velocity * (engine::distance(start, target) / missileSpeed);
    direction = engine::normalized(target - start);
  }
  engine::GameObject* shot = world().instantiate(missile, start, engine::lookRotation(direction));
  if (!shot) return;
  if (auto* body = shot->getComponentInChildren<engine::Rigidbody>())
    body->setVelocity(direction * missileSpeed);
}

}  // namespace scenes::space
