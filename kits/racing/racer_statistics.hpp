#pragma once
// One racer's standing in the race: rank, lap, checkpoints, lap and race times, best lap, finish,
// knock-out and wrong-way flags, names, and its place along the race manager's path nodes. It
// sits on the racer's root object (the one with the car body) and keeps itself up to date every
// frame while the race runs; the finish line and the checkpoints reach it as triggers.
//
// Path nodes: the racer aims at `target`, the node after `lastPassedNode`. A node counts as passed
// once the racer is beyond the node's plane (across the direction of travel there) and near it.

#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace kits::racing {

class RacerStatistics : public engine::Component {
 public:
  // --- names ----------------------------------------------------------------------------------
  std::string racerName = "Racer";
  std::string vehicleName;  // the kit names it after the car template when the car leaves it empty

  // --- standing -------------------------------------------------------------------------------
  int rank = 1;
  /// The lap being driven, from 1; totalLaps + 1 once finished.
  int lap = 1;
  /// Checkpoints passed since the start, and the number of checkpoints in one lap.
  int checkpoint = 0;
  int checkpoints = 0;
  bool finishedRace = false;
  bool knockedOut = false;
  bool goingWrongway = false;
  /// Sum of the speeds (mph) met at speed traps.
  float speedRecord = 0;
  /// Order of finishing, from 1; 0 while racing.
  int finishPosition = 0;
  /// Order of knock-outs, from 1; 0 while in the race.
  int knockOutOrder = 0;

  // --- times (seconds of game time while racing, and their kit-formatted texts) --------------------
  float lapSeconds = 0;
  float prevLapSeconds = 0;  // 0 until a lap is done
  float bestLapSeconds = 0;  // 0 until a lap is done
  float totalSeconds = 0;
  std::string currentLapTime = "00:00:00";
  std::string prevLapTime;  // empty until a lap is done
  std::string bestLapTime;  // empty until a lap is done
  std::string totalRaceTime = "00:00:00";

  // --- path -------------------------------------------------------------------------------------
  /// Index of the last path node passed (-1 before the first), the node aimed at, and how many
  /// nodes have been passed since the start (the rank's measure of progress).
  int lastPassedNode = -1;
  engine::Ref<engine::GameObject> target;
  int nodesPassed = 0;
  /// Seconds of racing since the last node was passed (or since the racer was put back).
  float secondsSinceNode = 0;
  /// A node counts as passed within this distance of it (metres).
  float nodePassRadius = 45;

  bool isPlayer() const;
  /// Progress for ranking: nodes passed, then nearness to the next one (higher is further on).
  double progress() const;
  /// The racer's speed over the last frame, km/h (whatever moves it: wheels or a path).
  float speedKmh() const { return speedKmh_; }

  void onCreate() override;
  void onPhysicsStep() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;

  /// Sets the next node from lastPassedNode (after a respawn or at the start).
  void aimAtNextNode();
  /// Closes the current lap; called by the race manager on a valid finish-line crossing.
  void completeLap();
  /// Stops the clocks: the racer is out of the race.
  void markFinished(int position);
  void markKnockedOut(int order);

 private:
  void updateTimes(float dt);
  void passNodes();
  void updateWrongWay(float dt);

  float wrongWayTimer_ = 0;
  float speedKmh_ = 0;
  engine::Vec3 velocity_{0, 0, 0};
  engine::Vec3 lastPosition_{0, 0, 0};
  bool placed_ = false;
  long long shownLap_ = -1;  // hundredths the time texts show (-1: not written by the clock yet)
  long long shownTotal_ = -1;
};

}  // namespace kits::racing
