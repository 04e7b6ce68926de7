#include "car_race/track/crowd_animation_manager.hpp"

#include "engine/animation/animator.hpp"

namespace car_race {

namespace {
// Each animation a tenth further along the animator's blend.
constexpr float kStep = 0.1f;
}  // namespace

void CrowdAnimationManager::onStart() {
  if (anim) anim->setFloat(animKey, kStep * static_cast<float>(static_cast<int>(myanim)));
}

}  // namespace car_race
