#pragma once
// On timed effects, which remove themselves through ParticleDestruction or DestroyParticle; no behaviour.

#include "engine/component.hpp"

namespace hover_race {

class PEDestoryTimed : public engine::Component {};

}  // namespace hover_race
