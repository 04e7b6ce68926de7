#pragma once
// A hostile alien hovering near the track: faces the player, sounds its attack within range, and
// dies to bullets and player missiles.

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine {
class GameObject;
}

namespace hover_race {

class EnemyAlien : public engine::Component {
 public:
  /// Hits left (2 at start).
  float health = 2;
  /// Attack range: the distance must be within both.
  float followDistance = 100;
  float minimumDistance = 90;
  /// Seconds between attack sounds (scene).
  float timeDelayForShoot = 1;
  /// Earliest game time of the next attack.
  float timeStamp = 0;
  /// Turned toward the player when attacking (scene).
  engine::Ref<engine::GameObject> firePoint;
  /// The object tagged "Player", found at start.
  engine::Ref<engine::GameObject> player;
  /// Set once the race has started.
  bool canAttack = false;
  /// Explosion on the last bullet hit, and the effect of a missile kill (scene).
  engine::Template explosion;
  engine::Template DeadParticle;
  /// Seconds before the alien and its explosion are removed.
  float deadLength = 1;
  float explotionLength = 1;
  /// Used only by the approach move, which nothing in the race starts.
  float speed = 15;
  float lockYPosition = -5.5f;

  void onStart() override;
  void onFrame() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence waitForStart();
  void hit(bool playAnimation);
  void killByMissile();
};

}  // namespace hover_race
