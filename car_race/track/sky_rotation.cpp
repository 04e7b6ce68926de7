/*
 * Computes the sky's angle from the total game time instead of adding steps, so a late tick causes
 * no drift.
 */
#include "car_race/track/sky_rotation.hpp"

#include "engine/render/material.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/world.hpp"

namespace car_race {

void SkyRotation::onStart() {
  invokeRepeating("Rotate", 0, 0.1f, [this] {
    engine::RenderSettings& look = engine::renderSettings(world());
    if (look.skybox) look.skybox->setFloat("_Rotation", world().time().time() * speed);
  });
}

}  // namespace car_race
