/*
 * Keeps the free-coin lock as one number of seconds in PrefStore that the countdown, the charge
 * for time away and a new lock all read and write afresh. Start-up resumes a lock that is still
 * running. Pausing or quitting stamps the clock and raises FOUCUS_SSS, and the next frame that
 * sees the flag subtracts the time away.
 */
#include "missions/free_coins/counter.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/wall_clock.hpp"
#include "engine/world.hpp"
#include "missions/free_coins/exit_time.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

namespace {
constexpr const char* kCountdown = "FreeCoinCountdown";
}

bool Counter::live() const { return !gameObject().destroyQueued(); }

float Counter::timeLeft_Tap10X() const { return world().global<CounterState>().timeLeft_Tap10X; }

void Counter::registerOperations(engine::Operations& ops) {
  ops.add("FreeCoin_Disable", &Counter::FreeCoin_Disable);
}

// A flag left at 1 by the last quit is cleared only on the very first run, so otherwise the first
// onFrame charges the time the app was closed.
void Counter::onStart() {
  if (!live()) return;
  engine::PrefStore& prefs = world().prefs();
  if (prefs.getInt(keys::One_Time_SET) == 0) {
    prefs.setFloat(keys::FREECOIN_ENABLE_TIME, 0);
    prefs.setInt(keys::FOUCUS_SSS, 0);
    prefs.setInt(keys::One_Time_SET, 1);
  }
  const float left = prefs.getFloat(keys::FREECOIN_ENABLE_TIME);
  world().global<CounterState>().timeLeft_Tap10X = left;
  if (left > 0) startCountdown();
}

void Counter::onFrame() {
  if (!live()) return;
  engine::PrefStore& prefs = world().prefs();
  if (prefs.getInt(keys::FOUCUS_SSS) != 1) return;
  // Lowered before the charge, so one absence is charged once.
  prefs.setInt(keys::FOUCUS_SSS, 0);
  double away = secondsSince(prefs.getString(keys::EXIT_TIME), world().global<engine::WallClock>().now());
  if (away < 0) away = 0;  // the clock was set back
  // Charged against the lock as it stands now, not as it stood at start-up.
  const float left = prefs.getFloat(keys::FREECOIN_ENABLE_TIME);
  if (left > 0) {
    // Whole seconds only: a lock of 200 after 50.7 s away becomes 150.
    const float rest = left - static_cast<float>(std::floor(away));
    world().global<CounterState>().timeLeft_Tap10X = rest;
    if (rest > 0) {
      prefs.setFloat(keys::FREECOIN_ENABLE_TIME, rest);
      startCountdown();
    } else {
      prefs.setFloat(keys::FREECOIN_ENABLE_TIME, 0);
    }
  }
  world().log().info(fmt::format("Sec Diff : {}", away));
  world().log().info(fmt::format("Min Diff : {}", away / 60));
}

// The argument is ignored: a resume report that finds the flag still at 1 leaves the stored time
// alone.
void Counter::onAppPause(bool) { leaving(); }

void Counter::onAppQuit() { leaving(); }

void Counter::leaving() {
  if (!live()) return;
  engine::PrefStore& prefs = world().prefs();
  // Only the first report after a return stores the time, so the moment of leaving stays until
  // it is charged.
  if (prefs.getInt(keys::FOUCUS_SSS) == 0)
    prefs.setString(keys::EXIT_TIME, formatExitTime(world().global<engine::WallClock>().now()));
  prefs.setInt(keys::FOUCUS_SSS, 1);
}

void Counter::FreeCoin_Disable() {
  if (!live()) return;
  world().prefs().setFloat(keys::FREECOIN_ENABLE_TIME, kLockSeconds);
  startCountdown();
}

void Counter::startCountdown() {
  // Two countdowns at once would lower the lock by 2 a second.
  stopSequence(kCountdown);
  startSequence(kCountdown, countdown());
}

engine::Sequence Counter::countdown() {
  for (;;) {
    co_await engine::wait(1.0f);
    engine::PrefStore& prefs = world().prefs();
    // Read again after each wait, so a lock shortened or renewed meanwhile is the one lowered.
    const float left = prefs.getFloat(keys::FREECOIN_ENABLE_TIME);
    if (left <= 0) co_return;
    prefs.setFloat(keys::FREECOIN_ENABLE_TIME, left - 1);
  }
}

}  // namespace missions
