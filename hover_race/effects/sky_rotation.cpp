/*
 * Computes the angle from total game time instead of adding to it, so 45 s gives 90 degrees.
 */
#include "hover_race/effects/sky_rotation.hpp"

#include "engine/render/render_settings.hpp"
#include "engine/world.hpp"

namespace hover_race {

void Sky_Rotation::onFrame() {
  if (auto& sky = engine::renderSettings(world()).skybox)
    sky->setFloat("_Rotation", 2 * world().time().time());
}

}  // namespace hover_race
