/*
 * Turns drifting into coins: the frame step watches the saved drift flag and starts a counting or
 * a paying sequence when it changes. The running count is shared through the world and the level's
 * total sits in the preferences; both are cleared at start.
 */
#include "missions/rewards/drift_coin_plus.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

namespace {
struct DriftState {
  float DriftCoin_Value = 0;
};
}  // namespace

float& driftCoinValue(engine::World& world) { return world.global<DriftState>().DriftCoin_Value; }

void DriftCoin_Plus::onStart() {
  driftCoinValue(world()) = 0;
  world().prefs().setInt(keys::GamePlayDrift_Coin, 0);
}

void DriftCoin_Plus::onFrame() {
  engine::PrefStore& prefs = world().prefs();
  if (DriftCoin_TXT) DriftCoin_TXT->text = "+" + std::to_string(std::lround(driftCoinValue(world())));
  if (Coin_TXT) Coin_TXT->text = std::to_string(prefs.getInt(keys::GamePlayDrift_Coin));
  const int drift = prefs.getInt(keys::DRIFT_START);
  // `Starting` remembers the last state handled, so a sequence starts once per change and not on
  // every frame.
  if (drift == 1 && !Starting) {
    if (Drift_Obj) Drift_Obj->setActive(true);
    Starting = true;
    startSequence(count());
  } else if (drift == 0 && Starting) {
    Starting = false;
    startSequence(payOut());
  }
}

engine::Sequence DriftCoin_Plus::count() {
  // The flag is tested after the wait, so a drift of 0.5 s counts at 0.2, 0.4 and 0.6 s and earns
  // 3 coins.
  do {
    co_await engine::wait(kStepSeconds);
    driftCoinValue(world()) += 1;
  } while (world().prefs().getInt(keys::DRIFT_START) == 1);
}

engine::Sequence DriftCoin_Plus::payOut() {
  // This delay outlasts one counting step, so the last coin is in before the sum is read.
  co_await engine::wait(kPayDelay);
  if (Drift_Obj) Drift_Obj->setActive(false);
  engine::PrefStore& prefs = world().prefs();
  float& value = driftCoinValue(world());
  const int coins = static_cast<int>(value);
  prefs.setInt(keys::CURRENT_GOLD, prefs.getInt(keys::CURRENT_GOLD) + coins);
  prefs.setInt(keys::GamePlayDrift_Coin, prefs.getInt(keys::GamePlayDrift_Coin) + coins);
  value = 0;
}

}  // namespace missions
