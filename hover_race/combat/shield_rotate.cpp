/*
 * Changes the renderer and the visible flag together in setShown, and turns the bubble by a fixed
 * angle per frame: at 5 degrees, 72 frames make a full turn.
 */
#include "hover_race/combat/shield_rotate.hpp"

#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/render/renderer.hpp"

namespace hover_race {

void ShieldRotate::setShown(bool shown) {
  if (auto* renderer = gameObject().getComponent<engine::Renderer>()) renderer->setEnabled(shown);
  visible = shown;
}

void ShieldRotate::onStart() { setShown(false); }

void ShieldRotate::onFrame() {
  if (visible) transform().rotate(engine::kUp, rotationSpeed, engine::Space::Self);
}

}  // namespace hover_race
