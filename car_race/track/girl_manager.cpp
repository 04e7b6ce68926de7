/*
 * Plays the figure's clip once at the start, if it has an animation.
 */
#include "car_race/track/girl_manager.hpp"

#include "engine/animation/animation.hpp"

namespace car_race {

void GirlManager::onStart() {
  if (!anim) return;
  if (start.empty())
    anim->play();
  else
    anim->play(start);
}

}  // namespace car_race
