/*
 * Runs a hover effect on two images, the parent's and inObj's. Entering enables the parent image
 * and sets a flag that lets onFrame advance the fill; leaving hides both images and resets the
 * strength, so the next hover starts from empty.
 */
#include "hangar/button_animation.hpp"

#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"

namespace hangar {

namespace {

engine::Image* imageOf(engine::GameObject* object) {
  return object ? object->getComponent<engine::Image>() : nullptr;
}

}  // namespace

void ButtonAnimation::onStart() {
  if (auto* image = imageOf(inObj.get())) image->setEnabled(false);
}

void ButtonAnimation::onPointerEnter() {
  if (auto* image = imageOf(gameObject().parent())) image->setEnabled(true);
  enter = true;
}

void ButtonAnimation::onFrame() {
  if (!enter) return;
  // Drawn before the strength advances: at rate 1 with 0.25 s frames the fill shows 0, 0.25, 0.5,
  // 0.75.
  if (auto* image = imageOf(gameObject().parent())) image->setFillAmount(currStrength);
  currStrength = engine::moveTowards(currStrength, maxStrength, recoveryRate * world().time().deltaTime());
  // The exact comparison relies on moveTowards stopping at maxStrength instead of passing it.
  if (currStrength == maxStrength)
    if (auto* image = imageOf(inObj.get())) image->setEnabled(true);
}

void ButtonAnimation::onPointerExit() {
  if (auto* image = imageOf(gameObject().parent())) image->setEnabled(false);
  if (auto* image = imageOf(inObj.get())) image->setEnabled(false);
  enter = false;
  currStrength = 0;
}

}  // namespace hangar
