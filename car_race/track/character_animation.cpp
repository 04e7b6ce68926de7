/*
 * Picks one clip at the start, then paces a walking character back and forth, with a repeating
 * timer flipping the direction that onFrame reads.
 */
#include "car_race/track/character_animation.hpp"

#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace car_race {

void Character_Animation::onStart() {
  characterPos = transform().position();
  Get_Scale = transform().localScale().z;
  std::string_view clip = kWalkClip;
  // Setting wins over Idle, and Idle over Walk; with none of them set the idle clip plays.
  if (Setting)
    clip = kSittingClip;
  else if (Idle || !Walk)
    clip = kIdleClip;
  if (auto* clips = gameObject().getComponent<engine::Animation>()) clips->play(clip);
  if (clip == kWalkClip)
    invokeRepeating("Turn", kTurnSeconds, kTurnSeconds, [this] { isForward = !isForward; });
}

void Character_Animation::onFrame() {
  if (!Walk) return;
  const float way = isForward ? 1.0f : -1.0f;
  engine::Transform& t = transform();
  t.setPosition(t.position() + t.forward() * (way * kWalkSpeed * world().time().deltaTime()));
  const engine::Vec3 scale = t.localScale();
  // Backward steps negate the starting z scale, turning 1 into -1, so the model is mirrored
  // instead of rotated and forward() keeps its direction.
  t.setLocalScale({scale.x, scale.y, way * Get_Scale});
}

}  // namespace car_race
