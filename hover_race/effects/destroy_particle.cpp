/*
 * Schedules the removal once at start, so no per-frame countdown is needed.
 */
#include "hover_race/effects/destroy_particle.hpp"

#include "engine/game_object.hpp"

namespace hover_race {

void DestroyParticle::onStart() { destroy(gameObject(), kLifeSeconds); }

}  // namespace hover_race
