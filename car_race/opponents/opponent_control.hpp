#pragma once
// The driver of an opponent's car in a career race. It follows the racing kit's path nodes with
// a wandering offset, reads seven ray sensors from the car's `com` object, slows for bends, brake
// zones and racers ahead, overtakes, backs off when stuck and is put back on the track when stuck
// too long, fires nitro, and applies the rank-based catch-up rule that keeps the opponents close to
// the player. It drives the kit's car controller (or the kit's bike controller on a motorbike).
//
// Units: speeds are signed km/h, the unit of the controllers' top speeds and of brake zones (the
// car controller's aiSpeed doubled, the bike's speed as is). Times are seconds of game time.
// Sensing runs every frame, navigation every physics step.

#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "kits/racing/racer_driver.hpp"

namespace engine {
class GameObject;
class Transform;
struct RaycastHit;
}  // namespace engine
namespace kits::racing {
class BikeController;
class CarController;
class RacerStatistics;
}  // namespace kits::racing

namespace car_race {

class EnemyManager;

using kits::racing::AiDifficulty;
enum class AiState { FollowingPath, Overtaking };

/// The catch-up rule's answer for a labelled opponent of rank `rank` with the player at
/// `playerRank`: pushed (player's top speed + 10, full throttle), left as it is, or the normal
/// cornering rule.
enum class CatchUp { Push, Hold, Normal };
CatchUp catchUpRule(int playerRank, int rank);

class OpponentControl : public engine::Component, public kits::racing::RacerDriver {
 public:
  AiDifficulty difficulty = AiDifficulty::Meduim;
  AiState aiState = AiState::FollowingPath;
  float accelerationSensitivity = 1;
  float accelerationWander = 0.1f;
  float accelerationFluctationRate = 0.5f;
  float brakeSensitivity = 1;
  float steerSensitivity = 0.01f;
  float avoidanceSensitivity = 0.1f;
  float maxWanderDistance = 3;
  float wanderRate = 0.1f;
  float cautionSpeed = 0.3f;
  float overtakeStrength = 1.5f;
  float nitroProbability = 0.5f;
  float cautionAngle = 45;
  float cautionAmount = 30;
  float maxOvertakeTime = 5;
  bool randomBehaviour = true;
  float forwardDistance = 18;
  float forwardLateralDistance = 1.5f;
  float sidewayDistance = 2.5f;
  float angleDistance = 8;
  float sensorHeight = 0;
  float respawnTime = 10;
  float brakeSpeed = 50;

  // --- state ---------------------------------------------------------------------------------
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> overtakeTarget;
  engine::Vec3 offsetTargetPos{0, 0, 0};
  engine::Vec3 steerVector{0, 0, 0};
  float newSteer = 0;
  float avoidanceSteer = 0;
  float avoidOffset = 0;
  float randomValue = 0;
  float requiredSpeed = 0;
  float aproachingAngle = 0;
  float spinningAngle = 0;
  float cautionRequired = 0;
  float throttleSensitvity = 0;
  float throttle = 0;
  float targetAngle = 0;
  float stuckTimer = 0;
  float reverseTimer = 0;
  float topSpeed = 0;
  float currentSpeed = 0;
  float overtakeCounter = 0;
  bool overtakeNow = false;
  bool reverse = false;
  bool somethingFront = false;
  bool somethingLeft = false;
  bool somethingRight = false;
  bool brakezone = false;
  bool frontSide_Player_Detect = false;
  bool nitroStarting = true;
  bool goAi = false;

  // --- counts for the balance sweep (per race) -----------------------------------------------
  int reverses = 0;
  int respawns = 0;
  int playerContacts = 0;
  /// The longest time stuck in one stretch so far (seconds).
  float longestStuck = 0;

  // --- the kit's calls -----------------------------------------------------------------------
  void SetDifficulty(AiDifficulty value) override;
  /// At the race start: the car goes straight for 8 s before it steers.
  void GoStarightAi() override;
  /// Back at the last passed node with collisions off for a while; the driver's state is reset.
  void RespawnRacer() override;

  /// The seven rays (normally every frame).
  void sense();
  /// One navigation step (normally every physics step).
  void navigate();
  void startOvertake();
  void startReverse();
  /// Nitro for `seconds`, unless the driver is disabled or the racer knocked out.
  void nitroBurst(float seconds);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  /// Seconds of the go-straight phase, of stuck before reversing, and of reversing.
  static constexpr float kGoStraightSeconds = 8;
  static constexpr float kStuckBeforeReverse = 3;
  static constexpr float kReverseSeconds = 3;
  /// Km/h at or below which the car counts as stuck.
  static constexpr float kStuckSpeed = 3;

 private:
  void stuckCheck(float dt);
  void overtakeStep(float dt);
  void endOvertake();
  void feed(float motor, float steer);
  float controllerTopSpeed() const;
  void setControllerTopSpeed(float value);
  float playerTopSpeed() const;
  bool isRacer(const engine::RaycastHit& hit) const;
  engine::Transform& sensorOrigin();

  // The side sensors' turns (30 and 90 degrees to either side), worked out once per car.
  struct SensorTurns {
    engine::AxisTurn diagonalRight, diagonalLeft, sideRight, sideLeft;
  };
  static SensorTurns sensorTurns();

  engine::Ref<kits::racing::RacerStatistics> stats_;
  engine::Ref<kits::racing::CarController> car_;
  engine::Ref<kits::racing::BikeController> bike_;
  engine::Ref<EnemyManager> enemy_;
  float startPhaseEnds_ = -1;  // game time the start-phase nitro ends, -1 before it is scheduled
  float nitroEnds_ = -1;       // game time the running nitro burst ends
  SensorTurns turns_ = sensorTurns();
};

}  // namespace car_race
