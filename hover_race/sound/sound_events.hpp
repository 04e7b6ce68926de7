#pragma once
// The space game's four sound events. Each carries an int sound id; the sound hub subscribes
// one handler to each, and callers raise them without touching any audio player. The
// subscriber lists are class-wide state of the app, so they live in the world's globals.

#include "engine/signal.hpp"
#include "hover_race/sound/sound_ids.hpp"

namespace engine {
class World;
}  // namespace engine

namespace hover_race {

// Each carries the sound id.
struct SoundEvents {
  engine::Signal<int> BacksoundListener;
  engine::Signal<int> ButtonsoundListener;
  engine::Signal<int> ShipsoundListener;
  /// No part of the games raises it; the hub still listens.
  engine::Signal<int> playAreaSoundListener;
};

/// The app's sound events.
SoundEvents& soundEvents(engine::World& world);

// Raise one event with a sound id: what the hub's BKSound, BTSound and SPSound do, for callers
// that reach them through the hub's shared instance.
void BKSound(engine::World& world, int soundID);
void BTSound(engine::World& world, int soundID);
void SPSound(engine::World& world, int soundID);
void BTSound(engine::World& world, ButtonSound sound);
void SPSound(engine::World& world, ShipSound sound);

}  // namespace hover_race
