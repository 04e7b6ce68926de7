/*
 * Turns a sound id into a raise on one of the world's shared signals, so a caller needs only the
 * world; the enum overloads convert with id() and forward to the int versions.
 */
#include "hover_race/sound/sound_events.hpp"

#include "engine/world.hpp"

namespace hover_race {

SoundEvents& soundEvents(engine::World& world) { return world.global<SoundEvents>(); }

void BKSound(engine::World& world, int soundID) { soundEvents(world).BacksoundListener.raise(soundID); }
void BTSound(engine::World& world, int soundID) { soundEvents(world).ButtonsoundListener.raise(soundID); }
void SPSound(engine::World& world, int soundID) { soundEvents(world).ShipsoundListener.raise(soundID); }

void BTSound(engine::World& world, ButtonSound sound) { BTSound(world, id(sound)); }
void SPSound(engine::World& world, ShipSound sound) { SPSound(world, id(sound)); }

}  // namespace hover_race
