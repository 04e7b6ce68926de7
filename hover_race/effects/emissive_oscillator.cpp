/*
 * Derives the pulse from game time each frame and stores no phase, so objects on the same clock
 * pulse together.
 */
#include "hover_race/effects/emissive_oscillator.hpp"

#include <cmath>

#include "engine/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"

namespace hover_race {

void EmissiveOscillator::onFrame() {
  auto* renderer = gameObject().getComponent<engine::Renderer>();
  if (!renderer) return;
  // Maps the sine from -1..1 to 0..1: 0.5 s gives 1, black, and 1.5 s gives 0, white.
  const float t = std::sin(world().time().time() * engine::kPi) * 0.5f + 0.5f;
  const engine::Color emission = engine::Color::lerp(engine::Color::white, engine::Color::black, t);
  // The same colour lights the scene's global illumination.
  renderer->material().setColor("_Emission", emission);
  renderer->material().setColor("_EmissionColor", emission);
}

}  // namespace hover_race
