/*
 * Drives the hover shine from the pointer events. The effect is looked up on the same object at
 * each event, so a button without one still plays its sound.
 */
#include "hangar/on_button_hover.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "hangar/career_button_sound.hpp"
#include "kits/widgets/shine_effect.hpp"

namespace hangar {

void onButtonHover::onPointerEnter() {
  playCareerButtonSound(world(), 0);
  if (auto* shine = gameObject().getComponent<kits::widgets::ShineEffect>()) shine->setShining(true);
}

void onButtonHover::onPointerExit() {
  if (auto* shine = gameObject().getComponent<kits::widgets::ShineEffect>()) shine->setShining(false);
}

}  // namespace hangar
