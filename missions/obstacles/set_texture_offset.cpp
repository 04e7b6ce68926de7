/*
 * Advances a texture's vertical offset on a repeating timer.
 */
#include "missions/obstacles/set_texture_offset.hpp"

#include "engine/game_object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"

namespace missions {

void SetTextureOffset::onStart() {
  invokeRepeating("Step", kStepSeconds, kStepSeconds, [this] {
    engine::Renderer* target = renderer ? renderer.get() : gameObject().getComponent<engine::Renderer>();
    // The offset is not wrapped: from 0 it runs 1/3, 2/3, 1, 4/3 and on, and it rises even when no
    // renderer is found.
    offsetValue += 1.0f / 3.0f;
    if (target) target->material().setMainTextureOffset({0, offsetValue});
  });
}

}  // namespace missions
