#pragma once
// The level's class-wide state: what the level controller, the objectives, the obstacles and the
// rewards share while a missions level runs. It lives in the world (world.global), so it is
// reset when the app starts and kept across scene loads; the level start sets it again.

namespace engine {
class World;
}

namespace missions {

struct LevelState {
  /// 1 = an objective finished the level.
  int CHK_LEVEL_Complete = 0;
  /// 1 = the hit allowance is used up.
  int CHK_GameOver = 0;
  /// 1 = a dialog or end screen is up: the timer stands and the end checks are off.
  int CHK_ALERT_OPEN = 0;
  /// The level's base reward.
  int LVL_Coin = 0;
  /// Seconds left.
  float timeLeft = 300;
  /// Reward paid at completion (base + time bonus).
  int Total_LVL_Coin = 0;
  /// Hits the car may still take.
  float Hit_count = 3;
};

/// The world's level state.
LevelState& levelState(engine::World& world);

/// Levels the missions game has.
inline constexpr int kLevelCount = 10;

/// "LVL_NO" as a level to play: a number outside 1..trackCount is logged, "LVL_NO" becomes 1
/// and level 1 is played (a stale or hand-edited store must not strand the player).
int checkedLevelNumber(engine::World& world, int trackCount);

}  // namespace missions
