#pragma once
// The racing kit's race manager: one per race scene, reachable through `instance`. It spawns the
// racers on the grid, runs the countdown (one step a second), starts the race, counts laps and
// checkpoints along the ordered path nodes, applies the race type's rules (knock-outs,
// eliminations, checkpoint time, speed traps, drift), ends the player's race, pauses through
// the time scale, respawns racers and keeps the best lap per scene.
//
// Race types:
//   Circuit      laps against the opponents; complete when the player finishes
//   LapKnockout  each time the leader completes a lap the last racer still running is knocked out
//   TimeTrial    the player alone against the clock; best laps announced
//   SpeedTrap    as Circuit; speed traps add the speed met to the racer's speed record
//   Checkpoints  the player alone against a clock that checkpoints top up; it running out knocks
//                the player out
//   Elimination  every `eliminationTime` seconds the last racer is knocked out
//   Drift        the player alone scoring drift points against the gold, silver, bronze targets
// The player knocked out puts the race in the KnockedOut state; a finish puts it in Complete.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/render/color.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_listener.hpp"
#include "kits/racing/race_types.hpp"

namespace engine {
class GameObject;
}

namespace kits::racing {

class RacerStatistics;

/// A reward by finishing place: currency, and the names of what the place unlocks.
struct RaceReward {
  int currency = 0;
  std::string vehicleUnlock;
  std::string trackUnlock;
};

class RaceManager : public engine::Component {
 public:
  // --- race settings (scene fields; the menu's prefs override them when loadRaceSettings) ---------
  RaceType raceType = RaceType::Circuit;
  int totalLaps = 3;
  int opponentCount = 3;
  AiDifficulty aiDifficulty = AiDifficulty::Meduim;
  std::string playerName = "Player";
  /// Read "RaceType", "AiDifficulty", "RaceLaps", "AiCount" and "PlayerName" on creation where set.
  bool loadRaceSettings = true;

  // --- scene content ------------------------------------------------------------------------------
  /// The path nodes in lap order; the last one stands at the finish line.
  std::vector<engine::Ref<engine::GameObject>> pathNodes;
  /// Grid slots: the player's first, then the opponents'.
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;
  /// The player's car template (the scene controller picks it before the racers spawn) and the
  /// opponents' templates (used in turn).
  engine::Template playerCar;
  std::vector<engine::Template> opponentCars;
  std::vector<std::string> opponentNames = {"Alex", "Sam", "Robin", "Kim", "Jo", "Max", "Lee"};
  /// Cruising speeds (metres per second, lowest and highest) of opponents that follow the path
  /// without a driver, by difficulty (Custom, Easy, Meduim, Hard); each draws one at spawning.
  std::array<engine::Vec2, 4> followerSpeeds{{{22, 26}, {19, 23}, {23, 27}, {26, 30}}};
  /// Checkpoint triggers in lap order (their count is every racer's `checkpoints`).
  int checkpointCount = 0;

  // --- countdown ------------------------------------------------------------------------------------
  /// The countdown starts this long after the scene starts, unless the scene starts it itself.
  bool autoStartRace = true;
  float autoStartDelay = 1;
  int countdownFrom = 3;

  // --- race type rules ------------------------------------------------------------------------------
  float eliminationTime = 30;
  float eliminationCounter = 0;
  float initialCheckpointTime = 40;
  float checkpointTimeBonus = 15;
  /// Checkpoint race clock, seconds left.
  float checkpointTimer = 0;
  int goldDriftPoints = 20000;
  int silverDriftPoints = 10000;
  int bronzeDriftPoints = 5000;
  /// By finishing place (index 0 = first).
  std::vector<RaceReward> raceRewards;
  /// Collisions of a respawned racer are off for this long (seconds).
  float respawnGhostSeconds = 3;
  /// A racer's car this far below its last passed node has left the track (over a wall, off the
  /// edge) and is put back at that node (metres).
  float respawnBelowTrack = 15;
  /// An opponent that has passed no path node for this long is too slow (wedged, going round in
  /// circles, the wrong way) and is put back at its last passed node through its driver (seconds).
  float tooSlowSeconds = 15;
  /// Torque added to the player's car once the racers are spawned (newton metres).
  float playerTorqueBonus = 1000;

  // --- state ----------------------------------------------------------------------------------------
  RaceState raceState = RaceState::StartingGrid;
  bool raceStarted = false;
  /// Set by the race interface once it has recorded the results: car controllers stop driving.
  bool raceIsComplete = false;
  engine::Ref<engine::GameObject> player;
  /// Share of the replay shown so far, 0 to 1, while in the Replay state.
  float replayProgress = 0;
  /// The player's car is sampled this often while racing, for the replay (seconds).
  float replaySampleSeconds = 0.1f;

  // --- operations -----------------------------------------------------------------------------------
  /// Spawns the racers now (normally done at start).
  void SpawnRacers();
  /// Starts the countdown after `delay` seconds; a second call while one runs is ignored.
  void StartCountdown(float delay);
  /// Toggles Paused (time scale 0) and back to the state it paused.
  void PauseRace();
  /// Puts a racer back at its last passed node, facing the next, with collisions off for a while.
  void RespawnRacer(engine::GameObject& racer);
  void RespawnPlayer();
  /// Knocks a racer still in the race out (a trackside gate's call); the player's race then ends
  /// with the fail panel. Nothing for a racer without statistics, finished or already out.
  void KnockOutRacer(engine::GameObject& racer, const std::string& reason);
  /// After the race: plays the player's drive back (the car carried along its recorded path), then
  /// returns to Complete. Does nothing before the race is complete or without a recording.
  void StartReplay();
  void StopReplay();
  /// "MM:SS:CC" (minutes, seconds, hundredths); negative times read as 0.
  static std::string FormatTime(float seconds);
  /// The hundredths of a second FormatTime shows for `seconds`, and their text.
  static long long ShownHundredths(float seconds);
  static std::string FormatHundredths(long long hundredths);
  /// The seconds of a FormatTime text; nothing for another text.
  static std::optional<float> parseTime(std::string_view text);

  void addListener(engine::Component& listener);
  /// The player's racer statistics, or null before spawning.
  RacerStatistics* playerStatistics() const;
  /// The racers still driving are timed and counted: from the start, and on after the player's
  /// race has ended (the opponents race on to the line), but not while paused or on the grid.
  bool raceRunning() const {
    return raceStarted && (raceState == RaceState::Racing || raceState == RaceState::Complete ||
                           raceState == RaceState::KnockedOut);
  }
  /// Called by racer statistics.
  void racerCrossedFinish(RacerStatistics& racer);
  void racerPassedCheckpoint(RacerStatistics& racer);
  void racerMetSpeedTrap(RacerStatistics& racer, float mph);
  /// Passes a drift message on to the listeners.
  void tellDrift(const std::string& text, const engine::Color& colour);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;
  void registerOperations(engine::Operations& ops) override;

 private:
  engine::Sequence countdown(float delay);
  void startRace();
  void setState(RaceState state);
  void finishRacer(RacerStatistics& racer);
  void knockOut(RacerStatistics& racer, const std::string& reason);
  /// A car out of the race stops where it is; the racers still running pass through it.
  void leaveTheRace(engine::GameObject& car);
  void endPlayerRace(const std::string& word);
  void knockOutLast(const std::string& reason);
  void saveBestLap(const RacerStatistics& racer);
  void readPrefs();
  engine::GameObject* spawnRacer(const engine::Template& car, int slot, const std::string& name,
                                 bool isPlayer);
  template <class Fn>
  void notify(Fn&& fn);

  void recordReplay(float dt);
  void respawnFallenRacers();
  void respawnSlowRacers();
  void balanceOpponents();
  void playReplay(float dt);

  struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
  };
  std::vector<Pose> replay_;
  float replayClock_ = 0;  // seconds since the last sample while racing, or into the replay
  std::vector<engine::Ref<engine::Component>> listeners_;
  RaceState pausedFrom_ = RaceState::Racing;
  bool countingDown_ = false;
  bool spawned_ = false;
  int finishers_ = 0;
  int leaderLapsDone_ = 0;  // knock-out: laps completed by the leader so far
};

}  // namespace kits::racing
