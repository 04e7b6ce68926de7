/*
 * Uses the animator parameter itself as the running flag: Run sets it, and onFrame moves the
 * animal only while it reads at least 1.
 */
#include "car_race/track/animal_manager.hpp"

#include "core/shared_instance.hpp"
#include "engine/animation/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace car_race {

void AnimalManager::onCreate() { core::shareFirst(*this); }

void AnimalManager::onDestroy() { world().clearInstance(*this); }

void AnimalManager::onStart() {
  if (animList == AnimalKind::Crocodile && !anim)
    anim = engine::Ref<engine::Animator>(gameObject().getComponent<engine::Animator>());
}

void AnimalManager::Run() {
  if (anim) anim->setFloat(animPara, 1);
}

void AnimalManager::onFrame() {
  if (!anim || !target || anim->getFloat(animPara) < 1) return;
  const engine::Vec3 here = transform().position();
  const engine::Vec3 there = target->transform().position();
  const float step = speed * world().time().deltaTime();
  const float left = engine::distance(here, there);
  // With 8 units left and a step of 2, it covers a quarter of the way. Landing exactly when the
  // step suffices prevents overshoot and a division by zero at the target.
  transform().setPosition(left <= step ? there : here + (there - here) * (step / left));
}

}  // namespace car_race
