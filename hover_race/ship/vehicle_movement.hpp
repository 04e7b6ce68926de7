#pragma once
// Flies the player's hover ship: holds it above the track with a PID, aligns it with the
// surface, banks the body into turns, pushes it forward and by the player's thrust, and owns its
// health, wall and missile reactions, boost pads, nitro, shield, missiles, hull dents and crash.

#include <vector>

#include "core/layers.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "hover_race/ship/pid_controller.hpp"
#include "hover_race/ship/ship_upgrades.hpp"

namespace engine {
class GameObject;
class Image;
class MeshFilter;
class Rigidbody;
class Text;
}  // namespace engine

namespace hover_race {

class PlayerInput;

class VehicleMovement : public engine::Component {
 public:
  // --- tuning (scene) ---------------------------------------------------------------------------
  float hoverHeight = 1.5f;
  float maxGroundDist = 5;
  float hoverForce = 300;
  /// Layers the downward ray hits; trigger volumes on them are passed through.
  int whatIsGround = core::layers::groundMask();
  PIDController hoverPID;
  float terminalVelocity = 100;
  float hoverGravity = 20;
  float fallGravity = 80;
  float driveForce = 17;
  float slowingVelFactor = 0.99f;
  float brakingVelFactor = 0.95f;
  /// Body roll in degrees at full steering.
  float angleOfRoll = 30;
  // Tilt mode: roll gain and limits (degrees), accelerometer smoothing, side force.
  float roll = 10;
  float minRoll = -50;
  float maxRoll = 50;
  float filter = 5;
  float handling = 100;
  float handlingMultiplier = 3;
  float speed1 = 40;
  bool limitsImposed = false;
  /// Base forward push of this ship.
  float CommonSpeed = 0;
  /// Extra forward push for speed upgrade levels 1, 2, 3.
  std::vector<int> UpgradeSpeedValues;
  /// Starting health, also the full health.
  int health = 100;
  float YforceDamp = 0.1f;
  float maxCollisionStrength = 50;
  /// Meshes to dent; empty means every mesh under the ship.
  std::vector<engine::Ref<engine::MeshFilter>> optionalMeshList;
  float sqrDemRange = 1;
  float maxMoveDelta = 1;
  float impactDirManipulator = 0;
  /// Seconds between missile launches.
  float timeDelayForShoot = 1;
  engine::Template missile;
  engine::Ref<engine::GameObject> firePoint;
  engine::Ref<engine::GameObject> firePoint1;
  /// Shield bubble with a Renderer and a ShieldRotate.
  engine::Ref<engine::GameObject> shield;
  /// The visible body that rolls.
  engine::Ref<engine::GameObject> shipBody;
  /// The race's countdown text; the race starts 0.6 s after it reads "Go!".
  engine::Ref<engine::Text> timerText;
  engine::Template endGameParticle;
  engine::Template lowHealthParticle;
  /// Track marker that tells the wrong way (read by GizmoObject).
  engine::Ref<engine::GameObject> lasNode;

  // --- run time ---------------------------------------------------------------------------------
  /// Velocity along the nose.
  float speed = 0;
  /// Current forward push.
  float forwardSpeed = 0;
  float drag = 0;
  int HealthStatic = 0;
  engine::Ref<engine::Image> healthImage;
  bool isOnGround = false;
  float height = 0;
  engine::Vec3 groundNormal{0, 1, 0};
  float forcePercent = 0;
  engine::Vec3 force{0, 0, 0};
  engine::Vec3 gravity{0, 0, 0};
  /// Smoothed device acceleration (tilt mode).
  engine::Vec3 accel{0, 0, 0};
  float rotationTorque = 0;
  float sidewaysSpeed = 0;
  float propulsion = 0;
  /// Earliest game time of the next missile launch.
  float timeStamp = 0;
  /// True until the smoke effect has been attached.
  bool damagePlane = true;
  engine::Ref<engine::GameObject> particleLowHealth;
  engine::Vec3 colPointToMe{0, 0, 0};
  float colStrength = 0;
  /// Meshes the dents press into.
  std::vector<engine::Ref<engine::MeshFilter>> meshfilters;
  /// Push-back from a wall, along the contact-to-ship direction.
  float force1 = 0;
  /// The hangar's handling, acceleration, armor and fire-rate upgrades of this ship, read at the
  /// start signal (stock until then).
  ShipUpgrades upgrades;
  // Tallies of this race, for the balance sweep: launches, hits taken and the hull they took.
  int shotsFired = 0;
  int hitsTaken = 0;
  int damageTaken = 0;

  void Nitro();
  void Shield();
  void Attack();
  /// Velocity magnitude over terminalVelocity.
  float GetSpeedPercentage() const;
  void SetVelocityZero();
  void MoveRight();
  void MoveLeft();

  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionStay(const engine::Collision& collision) override;
  void registerOperations(engine::Operations& ops) override;

  static constexpr float kBoostSeconds = 8;
  static constexpr float kShieldUpSeconds = 1.5f;
  static constexpr float kShieldHoldSeconds = 10;
  static constexpr float kPadBoost = 35;
  static constexpr float kPadSlow = 20;
  /// Hull points a hit takes off a stock ship (armor upgrades take fewer).
  static constexpr int kMissileDamage = ShipUpgrades::kStockDamage;

  /// The tilt-mode thrust multiplier bands on L (`speed` × −2 × accel.z) when limitsImposed.
  static float limitedThrust(float L);

 private:
  engine::Sequence startSignal();
  void hover(float dt);
  void propel(float dt);
  void takeMissileHit();
  void checkHealthBands();
  void crash();
  void dent(const engine::Vec3& impactPoint, float strength);
  void resetForwardSpeedLater();
  bool shieldUp() const;

  engine::Ref<engine::Rigidbody> rb_;
  engine::Ref<PlayerInput> input_;
};

}  // namespace hover_race
