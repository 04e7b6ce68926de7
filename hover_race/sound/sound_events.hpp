#pragma once
// The space game's four sound events. Each carries an int sound id; the sound hub subscribes
// one handler to each, and callers raise them without touching any audio player. The
// subscriber lists are class-wide state of the app, so they live in the world's globals.

#include <functional>
#include <vector>

#include "engine/object.hpp"
#include "hover_race/sound/sound_ids.hpp"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace hover_race {

/// One event: handlers in subscription order, each owned by a component so that a handler whose
/// owner is gone is never called.
class SoundEvent {
 public:
  using Handler = std::function<void(int)>;

  void subscribe(engine::Component& owner, Handler handler);
  /// Removes every handler `owner` subscribed.
  void unsubscribe(const engine::Component& owner);
  /// Calls the handlers subscribed when the raise began; nothing when none is.
  void raise(int soundId) const;
  /// Live handlers.
  int subscriberCount() const;

 private:
  struct Entry {
    engine::Ref<engine::Component> owner;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

struct SoundEvents {
  SoundEvent BacksoundListener;
  SoundEvent ButtonsoundListener;
  SoundEvent ShipsoundListener;
  /// No part of the games raises it; the hub still listens.
  SoundEvent playAreaSoundListener;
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
