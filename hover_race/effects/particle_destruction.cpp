/*
 * Hands the whole countdown to a delayed destroy at start.
 */
#include "hover_race/effects/particle_destruction.hpp"

#include "engine/game_object.hpp"

namespace hover_race {

void ParticleDestruction::onStart() { destroy(gameObject(), kLifeSeconds); }

}  // namespace hover_race
