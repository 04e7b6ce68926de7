/*
 * Swings a coin on a timer and, when the player first enters it, raises two saved counters, plays
 * a sound and destroys the object. The swing sequence only flips `Rotate`, which the frame step
 * reads as the sign of the turn.
 */
#include "missions/rewards/diamond_collect.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "missions/missions_keys.hpp"
#include "missions/sound/sound_manager.hpp"

namespace missions {

void Diamond_Collect::onStart() { startSequence("Swing", swing()); }

engine::Sequence Diamond_Collect::swing() {
  while (true) {
    // The upper bound is exclusive, so r is 2, 3 or 4. Sharing one r between both halves brings
    // the coin back roughly to where it began.
    const auto r = static_cast<float>(world().random().range(2, 5));
    Rotate = true;
    co_await engine::wait(r);
    Rotate = false;
    co_await engine::wait(r);
  }
}

void Diamond_Collect::onFrame() { transform().rotate(engine::Vec3(1, 0, 0), Rotate ? Value : -Value); }

void Diamond_Collect::onTriggerEnter(engine::Collider& other) {
  // The car's colliders may all enter in one step; the coin is paid once.
  if (taken_ || !other.gameObject().compareTag(kits::vehicle::kPlayerTag)) return;
  taken_ = true;
  engine::PrefStore& prefs = world().prefs();
  prefs.setInt(keys::CURRENT_GOLD, prefs.getInt(keys::CURRENT_GOLD) + 1);
  prefs.setInt(keys::GamePlayDrift_Coin, prefs.getInt(keys::GamePlayDrift_Coin) + 1);
  // The pickup still counts when no sound manager is live.
  Sound_Manager::with(world(), &Sound_Manager::CoinCollect_Sound);
  world().destroy(gameObject());
}

}  // namespace missions
