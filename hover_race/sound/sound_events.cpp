/*
 * Carries integer sound ids from callers to subscribed handlers. The free functions fetch the
 * world's shared SoundEvents and raise one of its events, which runs the handlers in subscription
 * order before returning to the caller.
 */
#include "hover_race/sound/sound_events.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace hover_race {

void SoundEvent::subscribe(engine::Component& owner, Handler handler) {
  entries_.push_back(Entry{engine::Ref<engine::Component>(owner), std::move(handler)});
}

void SoundEvent::unsubscribe(const engine::Component& owner) {
  // Entries whose owner is gone are swept out here too, since raise() is const and merely skips
  // them.
  std::erase_if(entries_, [&](const Entry& e) { return !e.owner || e.owner.get() == &owner; });
}

void SoundEvent::raise(int soundId) const {
  // A handler may subscribe or unsubscribe others; it only changes the next raise.
  const std::vector<Entry> snapshot = entries_;
  // The owner is tested right before each call, so one destroyed by an earlier handler is skipped.
  for (const Entry& e : snapshot)
    if (e.owner) e.handler(soundId);
}

int SoundEvent::subscriberCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); }));
}

SoundEvents& soundEvents(engine::World& world) { return world.global<SoundEvents>(); }

void BKSound(engine::World& world, int soundID) { soundEvents(world).BacksoundListener.raise(soundID); }
void BTSound(engine::World& world, int soundID) { soundEvents(world).ButtonsoundListener.raise(soundID); }
void SPSound(engine::World& world, int soundID) { soundEvents(world).ShipsoundListener.raise(soundID); }

void BTSound(engine::World& world, ButtonSound sound) { BTSound(world, id(sound)); }
void SPSound(engine::World& world, ShipSound sound) { SPSound(world, id(sound)); }

}  // namespace hover_race
