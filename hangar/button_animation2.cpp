/*
 * Swaps two objects on hover, with a sound and a title shift. Start and exit both show inObj and
 * return the title to z 0; references that are unset are skipped.
 */
#include "hangar/button_animation2.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "hangar/career_button_sound.hpp"

namespace hangar {

void ButtonAnimation2::setTitleZ(float z) {
  if (!title) return;
  // Edits a copy of the position so the title keeps its x and y.
  engine::Vec3 p = title->transform().localPosition();
  p.z = z;
  title->transform().setLocalPosition(p);
}

void ButtonAnimation2::onStart() {
  if (inObj) inObj->setActive(true);
  setTitleZ(0);
}

void ButtonAnimation2::onPointerEnter() {
  if (rightObj) rightObj->setActive(true);
  if (inObj) inObj->setActive(false);
  playCareerButtonSound(world(), 0);
  setTitleZ(kTitleHoverZ);
}

void ButtonAnimation2::onPointerExit() {
  if (rightObj) rightObj->setActive(false);
  if (inObj) inObj->setActive(true);
  setTitleZ(0);
}

}  // namespace hangar
