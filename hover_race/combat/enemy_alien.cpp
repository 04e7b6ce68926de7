/*
 * A sequence holds the alien idle until the start signal, after which onFrame aims it at the
 * player and times the attack sounds. Damage arrives through the physics callbacks: bullets take
 * one health each through hit, while a missile ends in killByMissile whatever health is left.
 */
#include "hover_race/combat/enemy_alien.hpp"

#include "core/tags.hpp"
#include "engine/animation/animation.hpp"
#include "engine/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/ui/text.hpp"
#include "hover_race/race_control/start_signal.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "hover_race/sound/sound_events.hpp"

namespace hover_race {

void EnemyAlien::onStart() {
  health = 2;
  player = engine::Ref<engine::GameObject>(world().findWithTag(core::tags::Player));
  startSequence("WaitForStart", waitForStart());
}

engine::Sequence EnemyAlien::waitForStart() {
  co_await engine::waitUntil([this] {
    const VehicleMovement* ship = player ? player->getComponent<VehicleMovement>() : nullptr;
    // If the tagged object is missing or carries no VehicleMovement, the world's shared instance
    // supplies the countdown text instead.
    if (!ship) ship = world().instance<VehicleMovement>();
    return ship && startSignalGiven(ship->timerText);
  });
  canAttack = true;
}

void EnemyAlien::onFrame() {
  if (!canAttack || health == 0 || !player) return;
  const engine::Vec3 target = player->transform().position();
  transform().lookAt(target);
  const float away = engine::distance(transform().position(), target);
  // The smaller limit decides: with 100 and 90, an alien 95 units away still faces the player but
  // does not attack.
  if (away > followDistance || away > minimumDistance) return;
  if (firePoint) firePoint->transform().lookAt(target);
  const float now = world().time().time();
  // A timeStamp of 0 lets the first attack sound at once; with a delay of 1, one at 12.0 s allows
  // the next from 13.0 s.
  if (now >= timeStamp) {
    SPSound(world(), ShipSound::AlienAttack);
    timeStamp = now + timeDelayForShoot;
  }
}

void EnemyAlien::hit(bool playAnimation) {
  const float before = health;
  health -= 1;
  if (health > 0) {
    // From 2 health, the first hit leaves 1 and plays the clip; the second reaches 0 and explodes.
    // Testing the earlier value stops further hits during the removal delay from spawning another
    // explosion.
    if (playAnimation)
      if (auto* animation = gameObject().getComponent<engine::Animation>()) animation->play("byte");
  } else if (before > 0) {
    // The last hit: the explosion stays a little longer than the alien.
    if (engine::GameObject* blast =
            world().instantiate(explosion, transform().position(), transform().rotation()))
      destroy(*blast, explotionLength);
    destroy(gameObject(), deadLength);
  }
}

void EnemyAlien::killByMissile() {
  // Once removal is queued, another missile contact must not repeat the sound and effect.
  if (gameObject().destroyQueued()) return;
  SPSound(world(), ShipSound::AlienDown);
  world().instantiate(DeadParticle, transform().position(), transform().rotation());
  destroy(gameObject());
}

void EnemyAlien::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  if (collision.gameObject->compareTag(core::tags::SpaceshipBullet)) hit(true);
  if (collision.gameObject->compareTag(core::tags::PlayerMissile)) killByMissile();
}

void EnemyAlien::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(core::tags::PlayerMissile)) return;
  hit(false);
  killByMissile();
}

}  // namespace hover_race
