#pragma once
// The race order: the player's running place, the scoreboard rows with names and finish times,
// the AI display names, and the two special formats (time limit and elimination; the finish
// line runs the elimination itself).
//
// Standings are keyed by the racer (its `Ship`), never by display name: the four AI names are
// drawn with repetition and the player may carry one of them, so names only label the rows.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace hover_race {

class Ship;

/// One racer's progress report since the last clearing.
struct RacerProgress {
  engine::Ref<Ship> racer;
  std::string name;
  int sum = 0;
  bool isPlayer = false;
};

/// One racer's finish time (the player's reads 0 until the player finishes).
struct RacerTime {
  engine::Ref<Ship> racer;
  std::string name;
  float seconds = 0;
  bool isPlayer = false;
};

class RaceManager1 : public engine::Component {
 public:
  /// What a scoreboard row shows while it holds no racer.
  static constexpr const char* kRunning = "Running..";
  /// The time shown beside a racer knocked out of an elimination race.
  static constexpr const char* kOut = "Out";

  // --- scene ------------------------------------------------------------------------------------
  /// The five racers.
  std::vector<engine::Ref<Ship>> allShips;
  /// The waypoint at which a ship counts a lap.
  engine::Ref<engine::GameObject> lastIndex;
  /// Scoreboard rows: name and time, five each.
  std::vector<engine::Ref<engine::Text>> textRanks;
  std::vector<engine::Ref<engine::Text>> time;
  /// The reward shown beside each scoreboard row.
  std::vector<engine::Ref<engine::Text>> rewards;
  /// The player's running place ("2/5").
  engine::Ref<engine::Text> rankInAllPlayer;
  /// AI display names to draw from.
  std::vector<std::string> playerNames = defaultPlayerNames();
  /// Seconds left in the time-limit scenes.
  float timeLeft = 0;

  // --- run time ---------------------------------------------------------------------------------
  /// The 4 names drawn for this race, in `enemyList` order.
  std::vector<std::string> randomNames;
  /// The ships of `allShips` tagged "Enemy", in that order.
  std::vector<engine::Ref<engine::GameObject>> enemyList;
  /// Finish times as collected, and ordered by time (smallest first, ties in entry order).
  std::vector<RacerTime> timeStore;
  std::vector<RacerTime> timeStore1;
  /// Progress sums of the racers that reported since the last clearing, in report order.
  std::vector<RacerProgress> playersPosition;
  /// The result banner is filled once.
  bool showRank = true;
  /// Racers knocked out of an elimination race, in the order they went; the scoreboard lists
  /// them from the bottom up, below every finisher and every racer still racing.
  std::vector<RacerTime> knockedOut;

  /// A racer's progress report: `rank` holds, per lap, the waypoint index reached in it. Stores
  /// the sum for `racer`, refreshes the player's place label and returns the sum.
  int Sum(const std::vector<int>& rank, const std::string& name, Ship& racer);

  /// Row index (0-based) of the player's own scoreboard entry, or -1 while it has none.
  int playerRow() const;

  /// The finish line knocked `ship` out of the race.
  void racerKnockedOut(engine::GameObject& ship);

  std::string ConvertTimeToString(float seconds) const;

  /// The 27 AI display names, in their fixed order.
  static std::vector<std::string> defaultPlayerNames();
  /// The scenes that race against a time limit.
  static bool isTimeLimitScene(std::string_view sceneName);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  void clearPositions();
  void collectFinishTimes();
  void refreshScoreBoard();
  void runTimeLimit();
  // A racer's finish time in seconds, 0 while it has none.
  float finishTimeOf(const Ship& racer) const;
  // The player's place among the five: behind every racer that finished first, then by progress
  // among those still racing; 0 while there is nothing to rank it by.
  int playerPlace() const;
  void showPlayerPlace();
  // The display name of a racer: the player's name, or the name drawn for that AI ship.
  std::string nameOf(const engine::GameObject& ship) const;

  // Whether this scene races against a time limit, resolved once from the scene's name.
  bool timeLimit_ = false;
};

}  // namespace hover_race
