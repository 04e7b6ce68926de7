/*
 * Plays music and effects from one sound object that is found by name. Static helpers locate the
 * live object and run an operation on it, and the operations set volumes and play sources. The
 * first copy is kept on creation, and only that copy starts the menu music. Menu and level music
 * trade places by volume, each silencing the other.
 */
#include "missions/sound/sound_manager.hpp"

#include "core/keep_first.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

engine::GameObject* Sound_Manager::findObject(engine::World& world) {
  // A copy queued for destruction can still be listed under the same name, so it is passed over.
  for (const auto& object : world.objects())
    if (object->name() == kSoundObjectName && !object->destroyQueued() && object->activeInHierarchy())
      return object.get();
  return nullptr;
}

Sound_Manager* Sound_Manager::find(engine::World& world) {
  engine::GameObject* object = findObject(world);
  return object ? object->getComponent<Sound_Manager>() : nullptr;
}

// Taking a member pointer lets callers run an operation without a null check of their own.
void Sound_Manager::with(engine::World& world, void (Sound_Manager::*operation)()) {
  if (Sound_Manager* manager = find(world)) (manager->*operation)();
}

void Sound_Manager::onCreate() { core::keepFirst(*this); }

void Sound_Manager::onStart() {
  // A duplicate would otherwise play a second menu track over the first.
  if (isInstance()) BG_Play();
}

void Sound_Manager::registerOperations(engine::Operations& ops) {
  ops.add("BG_Play", &Sound_Manager::BG_Play);
  ops.add("BG_Stop", &Sound_Manager::BG_Stop);
  ops.add("PlayareaBG_Sound", &Sound_Manager::PlayareaBG_Sound);
  ops.add("BT_CLICK_Sound", &Sound_Manager::BT_CLICK_Sound);
  ops.add("Alert_Open_Sound", &Sound_Manager::Alert_Open_Sound);
  ops.add("BT_BUY_CLICK_Sound", &Sound_Manager::BT_BUY_CLICK_Sound);
  ops.add("LVL_Complete_Sound", &Sound_Manager::LVL_Complete_Sound);
  ops.add("GameOver_Sound", &Sound_Manager::GameOver_Sound);
  ops.add("ClockAlert_Sound", &Sound_Manager::ClockAlert_Sound);
  ops.add("CarHorn_Sound", &Sound_Manager::CarHorn_Sound);
  ops.add("CoinCollect_Sound", &Sound_Manager::CoinCollect_Sound);
}

void Sound_Manager::BG_Play() {
  if (BG_Sound) {
    BG_Sound->volume = kMenuMusicVolume;
    // The menu music runs for the whole app; only its volume follows the switch.
    if (!BG_Sound->isPlaying() && BG_Sound->clip) BG_Sound->play();
  }
  // The level source is muted here, not stopped.
  if (Playarea_BG) Playarea_BG->volume = 0;
}

void Sound_Manager::BG_Stop() {
  // The source keeps running silently, so `BG_Play` can bring it back without restarting the clip.
  if (BG_Sound) BG_Sound->volume = 0;
}

void Sound_Manager::PlayareaBG_Sound() {
  if (world().prefs().getInt(keys::MUSIC) == 0 && Playarea_BG && !Playarea_Clip.empty()) {
    // The upper bound is exclusive: with 3 tracks the pick is 0, 1 or 2. The test for an empty
    // list above keeps the range from being empty.
    const int pick = world().random().range(0, static_cast<int>(Playarea_Clip.size()));
    Playarea_BG->clip = Playarea_Clip[static_cast<std::size_t>(pick)];
    Playarea_BG->play();
    Playarea_BG->volume = kLevelMusicVolume;
  }
  // This stands outside the test, so the menu music falls silent even when no level track starts.
  BG_Stop();
}

void Sound_Manager::effect(engine::Ref<engine::AudioSource>& source) {
  // An unset source is skipped, which makes each effect optional.
  if (world().prefs().getInt(keys::SOUND) != 0 || !source) return;
  source->play();
}

// These wrappers give each effect a form without arguments, as `with` requires.
void Sound_Manager::BT_CLICK_Sound() { effect(BT_Sound); }
void Sound_Manager::Alert_Open_Sound() { effect(BT_Sound_2); }
void Sound_Manager::BT_BUY_CLICK_Sound() { effect(BT_Buy_Sound); }
void Sound_Manager::LVL_Complete_Sound() { effect(LVL_Complete); }
void Sound_Manager::GameOver_Sound() { effect(GAME_OVER); }
void Sound_Manager::ClockAlert_Sound() { effect(Clock); }
void Sound_Manager::CarHorn_Sound() { effect(CarHorn); }
void Sound_Manager::CoinCollect_Sound() { effect(Coin_Collect); }

}  // namespace missions
