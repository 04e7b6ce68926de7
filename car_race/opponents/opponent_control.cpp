/*
 * Drives an opponent car or bike from waypoint to waypoint. Each frame it casts seven sensor rays,
 * checks whether the vehicle is stuck, advances a running overtake and times the nitro. Each
 * physics step, navigate() combines the current waypoint, the catch-up rule and the sensor results
 * into a throttle and a steering value, and feed() hands them to whichever controller the object
 * has. The two loops share member fields, so a physics step works with the sensor flags of the
 * latest frame, and the frame's stuck check with the speed of the latest physics step.
 */
#include "car_race/opponents/opponent_control.hpp"

#include <algorithm>
#include <cmath>

#include "car_race/opponents/enemy_manager.hpp"
#include "core/layers.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world.hpp"
#include "kits/racing/bike_controller.hpp"
#include "kits/racing/brake_zone.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

namespace {
using engine::Vec3;
namespace tags = kits::racing::tags;

constexpr float kRadToDeg = 57.29578f;
// A racer this close ahead (metres) halves the speed wanted.
constexpr float kCloseAhead = 5;
constexpr float kCloseFactor = 0.5f;
// A player or opponent straight ahead: share of the speed wanted.
constexpr float kRacerAheadFactor = 0.3f;
// Catch-up: km/h over the player's top speed when pushed, and for the normal rule.
constexpr float kPushedOverPlayer = 10;
constexpr float kNormalOverPlayer = 5;
// Multiplies the wanted speed, not the throttle itself, so that the clamped throttle is driven to
// its upper limit.
constexpr float kPushedThrottle = 5;
// The start: a 1 s nitro, then start-phase bursts of 10 s until a random 12..17 s has passed.
constexpr float kStartNitro = 1;
constexpr float kStartPhaseNitro = 10;
constexpr float kTriggerNitro = 5;
// An overtake ends when the target is behind and this far away, or this far away at all.
constexpr float kOvertakeBehindDistance = 5;
constexpr float kOvertakeLostDistance = 20;
constexpr float kSideAngle = 90;
constexpr float kDiagonalAngle = 30;

// What the sensors see: everything solid but the ground under the car and what asks to be skipped.
int sensorMask() {
  // Starts from all layers and clears one bit for each layer to be ignored.
  return engine::kAllLayers & ~(1 << core::layers::Ground) & ~(1 << core::layers::IgnoreRaycast) &
         ~(1 << core::layers::UI);
}

bool taggedRacer(const engine::GameObject& root) {
  return root.compareTag(tags::Player) || root.compareTag(tags::Opponent);
}
}  // namespace

// Decides from the two ranks how hard an opponent chases. With the player first, every opponent is
// pushed; with the player third, ranks 4 and 5 are pushed while ranks 1 and 2 hold. Rank 0, which
// navigate() passes when there are no player statistics, and ranks from 5 on fall to the normal
// rule.
CatchUp catchUpRule(int playerRank, int rank) {
  switch (playerRank) {
    case 1:
      return CatchUp::Push;
    case 2:
      return rank >= 3 && rank <= 5 ? CatchUp::Push : CatchUp::Hold;
    case 3:
      return rank == 4 || rank == 5 ? CatchUp::Push : CatchUp::Hold;
    case 4:
      return rank == 5 ? CatchUp::Push : CatchUp::Hold;
    default:
      return CatchUp::Normal;
  }
}

// --- set-up -------------------------------------------------------------------------------------

void OpponentControl::onCreate() {
  engine::GameObject& self = gameObject();
  // The object may carry a car or a bike controller, and either reference may be empty. Where both
  // exist, most methods here test the car first.
  stats_ = engine::Ref<kits::racing::RacerStatistics>(self.getComponent<kits::racing::RacerStatistics>());
  car_ = engine::Ref<kits::racing::CarController>(self.getComponent<kits::racing::CarController>());
  bike_ = engine::Ref<kits::racing::BikeController>(self.getComponent<kits::racing::BikeController>());
  enemy_ = engine::Ref<EnemyManager>(self.getComponent<EnemyManager>());
  // Used as the second noise coordinate, so that opponents sampling at the same time wander
  // differently.
  randomValue = world().random().value() * 100;
}

void OpponentControl::onStart() {
  // Comes before the random behaviour below, which changes the rates of the wander and not the
  // amounts chosen by the difficulty.
  SetDifficulty(difficulty);
  if (randomBehaviour) {
    wanderRate = world().random().range(0.01f, 0.25f);
    accelerationFluctationRate = world().random().range(0.1f, 1.0f);
  }
  nitroBurst(kStartNitro);
}

void OpponentControl::SetDifficulty(AiDifficulty value) {
  engine::Random& random = world().random();
  switch (value) {
    case AiDifficulty::Custom:
      // Custom keeps the sensitivities, wander and nitro probability already set on the component,
      // and leaves the difficulty field alone too.
      return;
    case AiDifficulty::Easy:
      accelerationSensitivity = brakeSensitivity = 0.5f;
      accelerationWander = random.range(0.5f, 0.75f);
      nitroProbability = random.range(0.0f, 0.25f);
      break;
    case AiDifficulty::Meduim:
      accelerationSensitivity = brakeSensitivity = 6;
      accelerationWander = 0;
      nitroProbability = random.range(3.0f, 6.0f);
      break;
    case AiDifficulty::Hard:
      accelerationSensitivity = brakeSensitivity = 8;
      accelerationWander = 0;
      nitroProbability = random.range(4.0f, 7.0f);
      break;
  }
  difficulty = value;
}

void OpponentControl::GoStarightAi() {
  // While goAi is false, navigate() goes on controlling the throttle but repeats the last steering
  // value.
  goAi = false;
  invoke("GoAi", kGoStraightSeconds, [this] { goAi = true; });
}

void OpponentControl::RespawnRacer() {
  ++respawns;
  // Stuck, reverse and overtake state are cleared before the race manager is asked to respawn the
  // car, so an old manoeuvre does not carry on from the new place.
  stuckTimer = 0;
  reverse = false;
  reverseTimer = 0;
  endOvertake();
  if (auto* race = world().instance<kits::racing::RaceManager>()) race->RespawnRacer(gameObject());
}

// --- every frame --------------------------------------------------------------------------------

void OpponentControl::onFrame() {
  const float dt = world().time().deltaTime();
  // The sensors run first because stuckCheck() starts a reverse only if they found something in
  // front, and nitroBurst() reads the same flag.
  sense();
  stuckCheck(dt);
  if (reverse) {
    reverseTimer += dt;
    if (reverseTimer >= kReverseSeconds) {
      reverse = false;
      reverseTimer = 0;
    }
  }
  overtakeStep(dt);
  // The start phase's nitro: a new burst whenever the last is spent, until the phase's end; a
  // car on the grid cannot use it, so the phase begins with the race.
  const auto* race = world().instance<kits::racing::RaceManager>();
  const float now = world().time().time();
  if (nitroStarting && race && race->raceStarted) {
    // The car's flag is used whenever there is a car; the bike is asked only without one.
    const bool boosting = car_ ? car_->usingNitro : bike_ && bike_->usingNitro;
    if (!boosting) {
      const float ends = now + world().random().range(12.0f, 17.0f);
      // The earliest end drawn wins, so later bursts cannot prolong the phase. If the race starts
      // at 3 s and the draw gives 17 s, the burst after 13 s draws an end between 25 and 30 s, and
      // 17 stays.
      startPhaseEnds_ = startPhaseEnds_ < 0 ? ends : std::min(startPhaseEnds_, ends);
      nitroBurst(kStartPhaseNitro);
    }
    if (startPhaseEnds_ >= 0 && now >= startPhaseEnds_) nitroStarting = false;
  }
  // A negative nitroEnds_ means no burst is being timed. Clearing it here makes the switch-off
  // happen once per burst.
  if (nitroEnds_ >= 0 && now >= nitroEnds_) {
    nitroEnds_ = -1;
    if (car_) car_->usingNitro = false;
    if (bike_) bike_->usingNitro = false;
  }
}

engine::Transform& OpponentControl::sensorOrigin() {
  // The rays start from the EnemyManager's centre object when there is one, otherwise from the
  // vehicle's own transform.
  if (enemy_ && enemy_->com) return enemy_->com->transform();
  return transform();
}

bool OpponentControl::isRacer(const engine::RaycastHit& hit) const {
  if (!hit.collider || hit.collider->gameObject().layer() == core::layers::IgnoreCollision) return false;
  // The collider hit may sit on a child object, so the racer's statistics are looked for on the
  // root of its hierarchy.
  engine::GameObject& root = hit.collider->transform().root().gameObject();
  return root.getComponent<kits::racing::RacerStatistics>() != nullptr;
}

OpponentControl::SensorTurns OpponentControl::sensorTurns() {
  return {.diagonalRight = engine::axisTurn(kDiagonalAngle),
          .diagonalLeft = engine::axisTurn(-kDiagonalAngle),
          .sideRight = engine::axisTurn(kSideAngle),
          .sideLeft = engine::axisTurn(-kSideAngle)};
}

void OpponentControl::sense() {
  // The obstacle flags and avoidance steering describe the current frame only, so they are cleared
  // before the rays set them again.
  somethingFront = somethingLeft = somethingRight = false;
  avoidanceSteer = 0;
  const engine::PhysicsWorld& physics = world().physics();
  const engine::Transform& origin = sensorOrigin();
  const Vec3 up = origin.up();
  const Vec3 from = origin.position() + up * sensorHeight;
  const Vec3 forward = origin.forward();
  const Vec3 right = origin.right();
  const int mask = sensorMask();
  auto cast = [&](const Vec3& start, const Vec3& direction, float length) {
    return physics.raycastSolid(start, direction, length, mask);
  };

  // 1. Centre, forward.
  if (auto hit = cast(from, forward, forwardDistance)) {
    somethingFront = true;
    if (isRacer(*hit)) {
      engine::GameObject& root = hit->collider->transform().root().gameObject();
      // Remembered on every centre hit on a racer, even during an overtake, so the manoeuvre
      // follows whichever racer is now in front.
      overtakeTarget = engine::Ref<engine::GameObject>(&root);
      if (!overtakeNow && !somethingLeft && !somethingRight) startOvertake();
      if (hit->distance < kCloseAhead) requiredSpeed *= kCloseFactor;
      if (taggedRacer(root)) frontSide_Player_Detect = true;
    } else {
      frontSide_Player_Detect = false;
    }
  } else {
    frontSide_Player_Detect = false;
  }
  // 2, 3. Forward from either side.
  for (float side : {1.0f, -1.0f}) {
    if (auto hit = cast(from + right * (side * forwardLateralDistance), forward, forwardDistance)) {
      somethingFront = true;
      if (isRacer(*hit) && hit->distance < kCloseAhead) requiredSpeed *= kCloseFactor;
    }
  }
  // 4 to 7. Turned 30 and 90 degrees to either side: something there steers the car away.
  auto sideRay = [&](const engine::AxisTurn& turn, bool toRight, float length) {
    // The turn is about the vehicle's own up axis, which keeps the side rays level with the car on
    // a slope.
    const Vec3 direction = engine::angleAxis(turn, up) * forward;
    if (auto hit = cast(from, direction, length)) {
      (toRight ? somethingRight : somethingLeft) = true;
      // Only racers cause steering; a wall just raises the side flag. A racer on the right gives a
      // negative value and one on the left a positive value. The value is assigned, not added, so
      // with racers on both sides the last ray to hit decides.
      if (isRacer(*hit)) avoidanceSteer = (toRight ? -0.5f : 0.5f) * avoidanceSensitivity;
    }
  };
  sideRay(turns_.diagonalRight, true, angleDistance);
  sideRay(turns_.diagonalLeft, false, angleDistance);
  sideRay(turns_.sideRight, true, sidewayDistance);
  sideRay(turns_.sideLeft, false, sidewayDistance);
}

void OpponentControl::stuckCheck(float dt) {
  const auto* race = world().instance<kits::racing::RaceManager>();
  // The timer runs only during the race, so waiting on the grid or standing after the finish does
  // not count as being stuck.
  if (!race || !race->raceStarted || !stats_ || stats_->finishedRace || stats_->knockedOut) return;
  if (currentSpeed <= kStuckSpeed) {
    stuckTimer += dt;
    longestStuck = std::max(longestStuck, stuckTimer);
    // Reversing is the first remedy and needs an obstacle in front. The timer keeps running while
    // the speed stays low, so a car that does not get free is respawned below.
    if (stuckTimer >= kStuckBeforeReverse && !reverse && somethingFront) startReverse();
  } else {
    stuckTimer = 0;
  }
  if (stuckTimer >= respawnTime) RespawnRacer();
}

void OpponentControl::startReverse() {
  ++reverses;
  reverse = true;
  reverseTimer = 0;
}

void OpponentControl::startOvertake() {
  aiState = AiState::Overtaking;
  overtakeNow = true;
  overtakeCounter = 0;
}

void OpponentControl::endOvertake() {
  overtakeNow = false;
  aiState = AiState::FollowingPath;
  overtakeCounter = 0;
}

void OpponentControl::overtakeStep(float dt) {
  if (!overtakeNow) return;
  overtakeCounter += dt;
  // A target that has gone or an attempt that lasts too long ends the overtake, before the target
  // is used below.
  if (!overtakeTarget || overtakeCounter > maxOvertakeTime) return endOvertake();
  const Vec3 at = overtakeTarget->transform().position();
  // In the car's own space, x tells the side: a target at x = 2 is on the right and gives an
  // offset of -overtakeStrength, to the left.
  const Vec3 local = transform().inverseTransformPoint(at);
  // To the other side of the target; one straight ahead counts as on the right.
  avoidOffset = -engine::sign(local.x) * overtakeStrength;
  const float away = engine::distance(at, transform().position());
  // More than 90 degrees from the forward direction counts as behind. A target 6 m behind ends the
  // overtake and one 4 m behind does not; ahead, 15 m keeps it going and 21 m ends it.
  const bool behind = engine::angle(transform().forward(), at - transform().position()) > kSideAngle;
  if ((behind && away > kOvertakeBehindDistance) || away > kOvertakeLostDistance) endOvertake();
}

void OpponentControl::nitroBurst(float seconds) {
  if (!enabled() || (stats_ && stats_->knockedOut)) return;
  if (car_) {
    // With something in front the car's nitro is switched off instead of on, though the end time
    // below is still set. A bike already boosting returns early and keeps its earlier end time.
    car_->usingNitro = !somethingFront;
  } else if (bike_) {
    if (bike_->usingNitro) return;
    bike_->usingNitro = true;
  } else {
    return;
  }
  nitroEnds_ = world().time().time() + seconds;
}

// --- every physics step -------------------------------------------------------------------------

float OpponentControl::controllerTopSpeed() const {
  return car_ ? car_->topSpeed : bike_ ? bike_->topSpeed : 0.0f;
}

void OpponentControl::setControllerTopSpeed(float value) {
  if (car_) car_->topSpeed = value;
  if (bike_) bike_->topSpeed = value;
}

float OpponentControl::playerTopSpeed() const {
  const auto* race = world().instance<kits::racing::RaceManager>();
  const auto* own =
      race && race->player ? race->player->getComponent<kits::racing::CarController>() : nullptr;
  return own ? own->topSpeed : controllerTopSpeed();
}

void OpponentControl::onPhysicsStep() {
  if (stats_) navigate();
}

void OpponentControl::navigate() {
  currentSpeed = car_ ? car_->aiSpeed * 2 : bike_ ? bike_->speed : 0.0f;
  // In a brake zone, or once knocked out, the limit is brakeSpeed, the value last stored by
  // onTriggerStay.
  topSpeed = brakezone || (stats_ && stats_->knockedOut) ? brakeSpeed : controllerTopSpeed();
  target = stats_ ? stats_->target : engine::Ref<engine::GameObject>();
  // Without a waypoint nothing is fed, so the controller keeps the inputs of the last step.
  if (!target) return;
  // Starts from the limit again on each step, so the factors below do not build up from step to
  // step.
  requiredSpeed = topSpeed;
  const engine::Transform& waypoint = target->transform();
  aproachingAngle = engine::angle(waypoint.forward(), transform().forward());
  const auto* body = gameObject().getComponent<engine::Rigidbody>();
  spinningAngle = body ? engine::magnitude(body->angularVelocity()) * cautionAmount : 0.0f;
  // The larger of spin and heading error counts. With a cautionAngle of 50, a value of 25 gives
  // 0.5, and 50 or more gives 1.
  cautionRequired =
      engine::clamp01(engine::inverseLerp(0, cautionAngle, std::max(spinningAngle, aproachingAngle)));

  auto normalRule = [&] {
    // This changes the controller's limit, while topSpeed was read earlier in the step; the new
    // limit is therefore seen from the next step on.
    setControllerTopSpeed(playerTopSpeed() + kNormalOverPlayer);
    // With a topSpeed of 100, a cautionSpeed of 0.4 and half caution, the speed wanted is 70.
    requiredSpeed = engine::lerp(topSpeed, topSpeed * cautionSpeed, cautionRequired);
  };
  // A racer straight ahead takes precedence over catching up. A vehicle without EnemyManager
  // follows the normal rule, and one whose EnemyManager has no label keeps the plain limit.
  if (frontSide_Player_Detect) {
    requiredSpeed *= kRacerAheadFactor;
  } else if (!enemy_) {
    normalRule();
  } else if (enemy_->racerUI) {
    const auto* race = world().instance<kits::racing::RaceManager>();
    const auto* player = race ? race->playerStatistics() : nullptr;
    switch (catchUpRule(player ? player->rank : 0, stats_->rank)) {
      case CatchUp::Push:
        setControllerTopSpeed(playerTopSpeed() + kPushedOverPlayer);
        // At a limit of 100 the speed wanted becomes 500, so a car already doing 100 still gets
        // full throttle at a sensitivity of 0.5.
        requiredSpeed *= kPushedThrottle;
        break;
      case CatchUp::Hold:
        break;
      case CatchUp::Normal:
        normalRule();
        break;
    }
  }

  const float now = world().time().time();
  // An overtake replaces the wander with its fixed side offset. Otherwise noise is mapped from
  // 0..1 to both sides of the path: 0.75 with a maxWanderDistance of 4 gives an offset of 2.
  const float offset = overtakeNow
                           ? avoidOffset
                           : maxWanderDistance * (2 * engine::perlinNoise(now * wanderRate, randomValue) - 1);
  offsetTargetPos = waypoint.position() + waypoint.right() * offset;

  throttleSensitvity = requiredSpeed < currentSpeed ? brakeSensitivity : accelerationSensitivity;
  // The speed error is scaled and clamped first, then reduced by the wander. Wanting 100 at 99.5
  // with a sensitivity of 0.5 gives 0.25; a wander of 0.6 with noise 0.5 multiplies that by 0.7,
  // giving 0.175.
  throttle = engine::clamp(throttleSensitvity * (requiredSpeed - currentSpeed), -1.0f, 1.0f) *
             (1 - accelerationWander +
              engine::perlinNoise(now * accelerationFluctationRate, randomValue) * accelerationWander);

  if (goAi) {
    steerVector = transform().inverseTransformPoint(offsetTargetPos);
    // In local space z points ahead and x to the right, so a point at x = 1, z = 1 lies at 45
    // degrees and one straight ahead at 0.
    targetAngle = std::atan2(steerVector.x, steerVector.z) * kRadToDeg;
    newSteer = engine::clamp(targetAngle * steerSensitivity, -1.0f, 1.0f) * engine::sign(currentSpeed);
  }
  feed(throttle, newSteer);
}

// While reversing a car backs away on the kit's reverse (its throttle pulled back) with the
// steering mirrored, so a car pressed against a wall gets off it before it is put back.
void OpponentControl::feed(float motor, float steer) {
  // Avoidance is added after the mirroring, so it keeps its direction while reversing. It also
  // comes after navigate()'s clamp: a steer of 0.8 with an avoidance of 0.5 sends 1.8.
  const float sent = (reverse ? -steer : steer) + 2 * avoidanceSteer;
  if (car_) {
    car_->motorInput = reverse ? -1.0f : engine::clamp(motor, 0.0f, 1.0f);
    car_->handbrakeInput = 0;
    car_->steerInput = sent;
  } else if (bike_) {
    bike_->motorInput = reverse ? 0.0f : engine::clamp(motor, 0.0f, 1.0f);
    // A bike takes its negative throttle as brake: -0.4 becomes motor 0 and brake 0.4. While
    // reversing it gets full brake and no motor.
    bike_->brakeInput = reverse ? 1.0f : -engine::clamp(motor, -1.0f, 0.0f);
    bike_->steerInput = sent;
  }
}

// --- contacts -----------------------------------------------------------------------------------

void OpponentControl::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  engine::GameObject& root = collision.gameObject->transform().root().gameObject();
  if (!root.getComponent<kits::racing::RacerStatistics>()) return;
  // Counted before the angle test, so contacts from behind are included.
  if (root.compareTag(tags::Player)) ++playerContacts;
  if (engine::angle(transform().forward(), root.transform().position() - transform().position()) >=
      kSideAngle)
    return;
  // A new contact ahead changes the target of a running overtake without restarting its timer.
  overtakeTarget = engine::Ref<engine::GameObject>(&root);
  if (!overtakeNow) startOvertake();
}

void OpponentControl::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag(tags::NitroTrigger) && world().random().value() <= nitroProbability)
    nitroBurst(kTriggerNitro);
}

void OpponentControl::onTriggerStay(engine::Collider& other) {
  if (const auto* zone = other.gameObject().getComponent<kits::racing::BrakeZone>()) {
    // Set again on each stay report, so if zones overlap, leaving one clears the flag only until
    // the other reports next.
    brakezone = true;
    brakeSpeed = zone->targetSpeed;
  }
}

void OpponentControl::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().getComponent<kits::racing::BrakeZone>()) brakezone = false;
}

}  // namespace car_race
