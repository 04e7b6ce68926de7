/*
 * Flies the hovering ship: each physics step measures its speed, holds it above the ground, lines
 * it up with the surface and applies thrust, steering and drag. Contacts and pads wear the hull,
 * bounce and dent the ship or change its push, and a collision with no hull left ends the race.
 * The parts meet in forwardSpeed: the start sequence sets it from CommonSpeed, pads and nitro
 * change it until a timed reset, and hover() pushes with it. hover() has to run before propel(),
 * which relies on the isOnGround it sets.
 */
#include "hover_race/ship/vehicle_movement.hpp"

#include <algorithm>
#include <cmath>

#include "core/layers.hpp"
#include "core/shared_instance.hpp"
#include "core/tags.hpp"
#include "engine/input/input.hpp"
#include "engine/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "hover_race/combat/shield_rotate.hpp"
#include "hover_race/effects/vehicle_avfx.hpp"
#include "hover_race/race_control/crash_panel.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_control/race_keys.hpp"
#include "hover_race/race_control/start_signal.hpp"
#include "hover_race/race_order/way_point_value.hpp"
#include "hover_race/ship/player_input.hpp"
#include "hover_race/sound/play_area_sound_manager.hpp"
#include "hover_race/sound/sound_events.hpp"

namespace hover_race {

namespace {

// Rotations blend toward their target at this rate per second of step time.
constexpr float kAlignRate = 50;
// The velocity a wall contact leaves the ship with, in world axes.
const engine::Vec3 kWallBounce{10, 0, 0};
constexpr float kPadLightIntensity = 4;
const engine::Color kPadLightColor{0.3f, 0.6f, 0.8f, 1};

// Normalised blend of two rotations along the short way (t clamped to 0..1).
engine::Quat nlerp(engine::Quat a, engine::Quat b, float t) {
  t = engine::clamp01(t);
  // A quaternion and its negative are the same rotation. Flipping one when the dot product is
  // negative keeps the blend on the shorter arc.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(a * (1 - t) + b * t);
}

// Spherical blend of two vectors: the direction turns from a toward b, the length blends.
engine::Vec3 slerpVectors(engine::Vec3 a, engine::Vec3 b, float t) {
  t = engine::clamp01(t);
  const float la = engine::magnitude(a);
  const float lb = engine::magnitude(b);
  // A vector of almost no length has no direction to turn, and dividing by its length would blow
  // up, so such pairs are blended linearly.
  if (la < 1e-6f || lb < 1e-6f) return engine::lerp(a, b, t);
  const engine::Vec3 ua = a / la;
  const engine::Vec3 ub = b / lb;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN.
  const float cosine = engine::clamp(engine::dot(ua, ub), -1.0f, 1.0f);
  const float theta = std::acos(cosine);
  // Nearly parallel vectors give a cross product too short to serve as an axis, and there is
  // hardly any angle left to turn.
  if (theta < 1e-5f) return engine::lerp(a, b, t);
  engine::Vec3 axis = engine::cross(ua, ub);
  if (engine::sqrMagnitude(axis) < 1e-10f) {
    // Opposite directions: any axis square to a will do.
    axis = engine::cross(ua, std::fabs(ua.x) < 0.9f ? engine::kRight : engine::kUp);
  }
  const engine::Vec3 direction = engine::angleAxis(theta * t * engine::kRadToDeg, axis) * ua;
  // The length is blended apart from the direction: lengths 2 and 4 at t = 0.5 give 3, where a
  // straight blend of the vectors would cut the corner and come out shorter.
  return direction * (la + (lb - la) * t);
}

engine::GameObject& rootOf(engine::GameObject& object) { return object.transform().root().gameObject(); }

}  // namespace

// Steps up the forward push of tilt mode: 50 becomes 100, 70 becomes 350 and 90 becomes 540.
// Values below 40, negative ones included, pass unchanged.
float VehicleMovement::limitedThrust(float L) {
  if (L >= 40 && L <= 65) return L * 2;
  if (L >= 66 && L <= 80) return L * 5;
  if (L >= 81) return L * 6;
  return L;
}

// --- lifecycle ------------------------------------------------------------------------------------

void VehicleMovement::onCreate() {
  force1 = 3;
  meshfilters.clear();
  // A list filled in beforehand limits denting to those meshes; otherwise the mesh filters found
  // on the ship and its children are used.
  if (!optionalMeshList.empty()) {
    meshfilters = optionalMeshList;
  } else {
    for (engine::MeshFilter* mf : gameObject().getComponentsInChildren<engine::MeshFilter>(true))
      meshfilters.emplace_back(mf);
  }
}

void VehicleMovement::onStart() {
  core::shareFirst(*this);
  rb_ = engine::Ref<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
  input_ = engine::Ref<PlayerInput>(gameObject().getComponent<PlayerInput>());
  // Chosen so that full throttle and drag cancel at terminalVelocity. With driveForce 20 and
  // terminalVelocity 100, drag is 0.2: at speed 50 a push of 10 remains, at 100 none. A
  // terminalVelocity of 0 would divide by zero, so it means no drag.
  drag = terminalVelocity != 0 ? driveForce / terminalVelocity : 0;
  // The hull at the start counts as a full health bar; takeMissileHit() divides by it.
  HealthStatic = health;
  startSequence("StartSignal", startSignal());
}

engine::Sequence VehicleMovement::startSignal() {
  co_await engine::waitUntil([this] { return startSignalGiven(timerText); });
  co_await engine::wait(0.6f);
  if (world().instance<PlayAreaSoundManager>())
    healthImage = world().instance<PlayAreaSoundManager>()->healthImage;
  const int level = world().prefs().getInt(keys::speedCount(gameObject().name()));
  // Levels 1 to 3 pick entries 0 to 2, so level 2 adds the second value. Level 0, a level out of
  // range or one beyond the end of the list leaves the stock speed.
  if (level >= 1 && level <= 3 && static_cast<std::size_t>(level) <= UpgradeSpeedValues.size())
    CommonSpeed += static_cast<float>(UpgradeSpeedValues[static_cast<std::size_t>(level - 1)]);
  // Taken after the upgrade is added. The boost resets also return to CommonSpeed, so the upgrade
  // outlasts them.
  forwardSpeed = CommonSpeed;
  if (GameManager* gm = world().instance<GameManager>()) {
    if (gm->textureChange) {
      engine::GameObject& overlay = gm->textureChange->gameObject();
      overlay.setActive(false);
      if (engine::GameObject* parent = overlay.parent()) parent->setActive(false);
    }
    if (gm->raceControls) gm->raceControls->setEnabled(true);
    if (gm->lapUI) gm->lapUI->setEnabled(true);
    if (gm->minimap) gm->minimap->setActive(true);
    if (gm->beforeGameStart) gm->beforeGameStart->setActive(false);
  }
}

// --- physics step ---------------------------------------------------------------------------------

void VehicleMovement::onPhysicsStep() {
  if (!rb_) return;
  const float dt = world().time().fixedDeltaTime();
  // Signed: negative while the ship moves backwards, which propel() clamps to 0 before working out
  // drag.
  speed = engine::dot(rb_->velocity(), transform().forward());
  hover(dt);
  propel(dt);
}

// On the ground the height controller pushes along the surface normal against a pull toward the
// surface; in the air only fallGravity acts. Either way the rigidbody is then turned to the
// surface and shipBody is banked into the turn.
void VehicleMovement::hover(float dt) {
  engine::Transform& t = transform();
  const bool tilt =
      world().instance<GameManager>() && world().instance<GameManager>()->controls == MyControl::acce;
  const engine::Vec3 device = world().input().acceleration();

  // Cast along the ship's own down, not the world's, so a banked track is still found. No hit
  // within maxGroundDist counts as airborne.
  const auto hit = world().physics().raycastSolid(t.position(), -t.up(), maxGroundDist, whatIsGround);
  isOnGround = hit.has_value();
  if (isOnGround) {
    height = hit->distance;
    groundNormal = engine::normalized(hit->normal);
    // The controller clamps its result, to -1..1 by default, so with those limits the hover push
    // never exceeds hoverForce in size.
    forcePercent = hoverPID.Seek(hoverHeight, height, dt);
    force = groundNormal * hoverForce * forcePercent;
    // The pull grows with height, twice as strong at height 2 as at height 1, and points into the
    // surface, so it draws the ship back to a sloping track as well.
    gravity = -groundNormal * hoverGravity * height;
    const engine::Vec3 nose = t.forward();
    // Tilt mode pushes only along world x; the tilt force below does the steering.
    const engine::Vec3 push = tilt ? engine::Vec3(nose.x, 0, 0) : engine::Vec3(nose.x, 0, nose.z);
    rb_->addForce(push * forwardSpeed, engine::ForceMode::Force);
    rb_->addForce(force, engine::ForceMode::Acceleration);
    rb_->addForce(gravity, engine::ForceMode::Acceleration);
    if (tilt) {
      // Smooths the device reading for the roll and the tilt forces; the steering further down
      // uses the raw reading.
      accel = engine::lerp(accel, device, filter * dt);
      // With roll at 10 and a smoothed accel.x of 0.2 this asks for -20 degrees, then keeps it
      // between minRoll and maxRoll.
      const float z = engine::clamp(-roll * roll * accel.x, minRoll, maxRoll);
      const engine::Vec3 e = t.eulerAngles();
      t.setEulerAngles({e.x, e.y, z});
      if (shipBody) {
        const engine::Vec3 be = shipBody->transform().eulerAngles();
        shipBody->transform().setEulerAngles({be.x, be.y, z});
      }
      // A negative accel.z pushes forward, in proportion to the speed: at speed 50 and accel.z
      // -0.5, L is 50, which limitedThrust raises to 100 when limitsImposed is set.
      float L = speed * (-2 * accel.z);
      if (limitsImposed) L = limitedThrust(L);
      // handlingMultiplier counts squared, so 1.2 raises the side force by 44 %.
      const engine::Vec3 local(handlingMultiplier * handlingMultiplier * handling * accel.x, 0, L);
      rb_->addRelativeForce(local * dt * speed1, engine::ForceMode::Force);
    }
  } else {
    // With world up as the normal, the alignment below levels the ship while it falls.
    groundNormal = engine::kUp;
    gravity = -engine::kUp * fallGravity;
    rb_->addForce(gravity, engine::ForceMode::Acceleration);
  }

  // Nose along the surface, up along its normal.
  const engine::Vec3 along = engine::projectOnPlane(t.forward(), groundNormal);
  const engine::Quat target = engine::lookRotation(along, groundNormal);
  // The blend factor is clamped to 1, so a step of 0.02 s (0.02 * 50 = 1) reaches the target at
  // once, while a 0.01 s step goes half way.
  rb_->moveRotation(nlerp(rb_->rotation(), target, dt * kAlignRate));

  const float steering = tilt ? device.x : (input_ ? input_->rudder : 0.0f);
  // Steering to the positive side rolls the body negatively: with angleOfRoll 30 and steering 0.5
  // the bank is -15 degrees.
  const float bank = -angleOfRoll * steering;
  if (shipBody) {
    engine::Transform& body = shipBody->transform();
    // The bank is added on top of the ship's rotation and given to shipBody alone, so the
    // rigidbody itself is not rolled by it.
    const engine::Quat banked = t.rotation() * engine::angleAxis(bank, engine::kForward);
    body.setRotation(nlerp(body.rotation(), banked, dt * kAlignRate));
  }
}

void VehicleMovement::propel(float dt) {
  engine::Transform& t = transform();
  const bool tilt =
      world().instance<GameManager>() && world().instance<GameManager>()->controls == MyControl::acce;
  const float steering = tilt ? world().input().acceleration().x : (input_ ? input_->rudder : 0.0f);
  const float thruster = input_ ? input_->thruster : 0.0f;
  const bool braking = input_ && input_->isBraking;

  // Steering is the yaw rate asked for, and the torque supplies just the difference: at steering
  // 0.5 and a yaw rate of 0.2 it adds 0.3. With no steering it brakes the turn.
  rotationTorque = steering - rb_->angularVelocity().y;
  rb_->addRelativeTorque({0, rotationTorque, 0}, engine::ForceMode::VelocityChange);

  // All sideways drift is taken out in one step.
  sidewaysSpeed = engine::dot(rb_->velocity(), t.right());
  // Dividing by the step turns a speed into the acceleration that cancels it within that step: 3
  // units per second of drift at 0.02 s needs 150.
  rb_->addForce(-t.right() * (sidewaysSpeed / dt), engine::ForceMode::Acceleration);

  // Placed before the ground check, so coasting slows the ship in the air too; braking and thrust
  // work only on the ground.
  if (thruster <= 0) rb_->setVelocity(rb_->velocity() * slowingVelFactor);
  if (!isOnGround) return;
  if (braking) rb_->setVelocity(rb_->velocity() * brakingVelFactor);
  // The clamp gives no drag when moving backwards and holds it at its terminalVelocity value above
  // that speed.
  propulsion = driveForce * thruster - drag * engine::clamp(speed, 0.0f, terminalVelocity);
  rb_->addForce(t.forward() * propulsion, engine::ForceMode::Acceleration);
}

// --- contacts -------------------------------------------------------------------------------------

bool VehicleMovement::shieldUp() const {
  // A missing shield object, or one without a ShieldRotate, counts as down.
  if (!shield) return false;
  const auto* bubble = shield->getComponent<ShieldRotate>();
  return bubble && bubble->visible;
}

void VehicleMovement::takeMissileHit() {
  health -= kMissileDamage;
  // The bar shows the share of the starting hull: 75 left of 100 fills it to 0.75. The image is
  // fetched only after the start signal, hence the check for it.
  if (healthImage && HealthStatic > 0)
    healthImage->setFillAmount(static_cast<float>(health) / static_cast<float>(HealthStatic));
}

void VehicleMovement::resetForwardSpeedLater() {
  // Every boost ends with its own reset, whatever came after it.
  invoke("ResetForwardSpeed", kBoostSeconds, [this] { forwardSpeed = CommonSpeed; });
}

void VehicleMovement::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.compareTag(core::tags::PlayerMissile)) return;
  const bool boost = object.compareTag(core::tags::SpeedUpPad);
  const bool slow = object.compareTag(core::tags::SlowDownPad);
  if (boost || slow) {
    // A boost pad starts from CommonSpeed, so driving over several does not add up. A slow pad
    // subtracts from the current push, so several do until a reset comes.
    forwardSpeed = boost ? CommonSpeed + kPadBoost : forwardSpeed - kPadSlow;
    SPSound(world(), ShipSound::Pad);
    if (world().instance<VehicleAVFX>() && world().instance<VehicleAVFX>()->exhaustLight) {
      world().instance<VehicleAVFX>()->exhaustLight->intensity = kPadLightIntensity;
      world().instance<VehicleAVFX>()->exhaustLight->color = kPadLightColor;
    }
    resetForwardSpeedLater();
  }
  // Missiles only wear the hull here; the bands and the crash wait for a collision.
  if (rootOf(object).compareTag(core::tags::EnemyMissile)) takeMissileHit();
  // The start line is recognised by its object name as well as its component, so renaming that
  // object in the scene would end this exception.
  const bool startLine = object.getComponent<WayPointValue>() && object.name() == "Waypoint 0";
  if (!startLine && world().instance<GameManager>()) world().instance<GameManager>()->CurrentHealth();
}

void VehicleMovement::onTriggerStay(engine::Collider& other) {
  if (rb_ && other.gameObject().layer() == core::layers::Wall) rb_->setVelocity(kWallBounce);
}

void VehicleMovement::checkHealthBands() {
  if (health >= 20 && health <= 50) {
    // damagePlane lets the damage effect start once, however many collisions happen in this band.
    // The effect is made a child of the ship, so it travels along.
    if (damagePlane) {
      particleLowHealth = engine::Ref<engine::GameObject>(world().instantiate(
          lowHealthParticle, transform().position(), transform().rotation(), &gameObject()));
      damagePlane = false;
    }
    if (health == 50) SPSound(world(), ShipSound::LowHealth);
  }
  if (health <= 0) crash();
}

void VehicleMovement::crash() {
  // Another contact can arrive while the ship is already queued for destruction; without this
  // check the panel and the explosion would come up again.
  if (gameObject().destroyQueued()) return;
  // Game time stays frozen until something sets the scale back, so whatever leaves the crash panel
  // has to restore it.
  world().time().setTimeScale(0);
  if (GameManager* gm = world().instance<GameManager>()) {
    gm->showCrashPanel(crash_panel::kCrashTitle);
    if (gm->crash_out_title) {
      // The panel has separate button groups for a crash and for running out of time, so one is
      // shown and the other hidden each time.
      if (engine::GameObject* panel = gm->crash_out_title->gameObject().parent()) {
        if (engine::Transform* c = panel->transform().child(crash_panel::kCrashButtons))
          c->gameObject().setActive(true);
        if (engine::Transform* c = panel->transform().child(crash_panel::kTimeOutButtons))
          c->gameObject().setActive(false);
      }
    }
    if (gm->raceControls) gm->raceControls->setEnabled(false);
  }
  if (particleLowHealth) destroy(*particleLowHealth);
  world().instantiate(endGameParticle, transform().position(), transform().rotation());
  destroy(gameObject());
}

void VehicleMovement::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  engine::GameObject& other = *collision.gameObject;
  if (other.compareTag(core::tags::PlayerMissile)) return;
  if (other.layer() == core::layers::Damage || rootOf(other).compareTag(core::tags::EnemyMissile))
    takeMissileHit();
  checkHealthBands();
  // The missile damage and the crash check have already run. A raised shield skips only what
  // follows: the wall bounce, the dent and the CurrentHealth call.
  if (shieldUp()) return;
  if (other.layer() == core::layers::Wall && rb_) {
    rb_->setVelocity(kWallBounce);
    if (!collision.contacts.empty()) {
      const engine::ContactPoint& contact = collision.contacts.front();
      const engine::Vec3 position = transform().position();
      // Pushes the ship away from the point it touched, on top of the fixed bounce velocity.
      rb_->addForce(engine::normalized(position - contact.point) * force1, engine::ForceMode::Force);
      engine::Vec3 impact = collision.relativeVelocity;
      // Weights the vertical part of the impact before its size is measured; at 0 only level
      // motion counts.
      impact.y *= YforceDamp;
      colPointToMe = position - contact.point;
      // Scales the impact by how squarely it was met: size 20 with a dot product of 0.5 gives 10,
      // and with maxCollisionStrength 50 a dent strength of 0.2. A negative result is clamped to 0
      // below.
      colStrength = engine::magnitude(impact) * engine::dot(contact.normal, engine::normalized(colPointToMe));
      // Contacts within 1 unit of the ship's position make neither the sound nor a dent.
      if (engine::magnitude(colPointToMe) > 1) {
        SPSound(world(), ShipSound::WallDent);
        const float strength =
            maxCollisionStrength != 0 ? engine::clamp01(colStrength / maxCollisionStrength) : 1.0f;
        dent(contact.point, strength);
      }
    }
  }
  if (auto* gameManager = world().instance<GameManager>()) gameManager->CurrentHealth();
}

void VehicleMovement::onCollisionStay(const engine::Collision& collision) {
  if (rb_ && collision.gameObject && collision.gameObject->layer() == core::layers::Wall)
    rb_->setVelocity(kWallBounce);
}

// Moves the vertices near the impact, strongest at the point itself and fading to nothing at the
// edge. sqrDemRange is a squared distance. The result is written back to the mesh, so later dents
// build on earlier ones.
void VehicleMovement::dent(const engine::Vec3& impactPoint, float strength) {
  if (sqrDemRange <= 0) return;
  engine::Transform& ship = transform();
  const engine::Vec3 shipPosition = ship.position();
  const engine::Vec3 scale = ship.localScale();
  // The moves are worked out in world axes; this turns them into the ship's axes before they are
  // added to the vertices.
  const engine::Quat toShip = engine::inverse(ship.rotation());
  for (auto& filter : meshfilters) {
    if (!filter) continue;
    engine::Mesh& mesh = filter->mesh();
    std::vector<engine::Vec3> vertices = mesh.vertices();
    const engine::Vec3 meshPosition = filter->transform().position();
    const engine::Quat meshRotation = filter->transform().rotation();
    for (engine::Vec3& v : vertices) {
      const engine::Vec3 w = meshPosition + meshRotation * (v * scale);
      const engine::Vec3 offset = w - impactPoint;
      const float sqr = engine::sqrMagnitude(offset);
      if (sqr >= sqrDemRange) continue;
      // With sqrDemRange 4, a vertex 1 unit away has a falloff of 0.25 and moves by 75 % of
      // maxMoveDelta times strength.
      const float falloff = engine::clamp01(sqr / sqrDemRange);
      engine::Vec3 towardCentre = shipPosition - w;
      // Keeps the pull toward the ship's centre level, so it does not drag vertices up or down.
      towardCentre.y = 0;
      // impactDirManipulator picks the direction: 0 pushes away from the impact point, 1 pushes
      // toward the ship's centre, and values between turn from one to the other.
      const engine::Vec3 direction = slerpVectors(offset, towardCentre, impactDirManipulator);
      const engine::Vec3 move = engine::normalized(direction) * maxMoveDelta * strength * (1 - falloff);
      v += toShip * move;
    }
    mesh.setVertices(std::move(vertices));
    // Moved vertices can leave the old bounds, which would then no longer enclose the mesh.
    mesh.recalculateBounds();
  }
}

// --- buttons --------------------------------------------------------------------------------------

void VehicleMovement::Nitro() {
  SPSound(world(), ShipSound::Nitro);
  // Adds to the current push, unlike a boost pad: from CommonSpeed it becomes twice CommonSpeed
  // plus kPadBoost, and another press before the reset adds the same again.
  forwardSpeed += CommonSpeed + kPadBoost;
  resetForwardSpeedLater();
}

void VehicleMovement::Shield() {
  SPSound(world(), ShipSound::ShieldUp);
  auto* bubble = shield ? shield->getComponent<ShieldRotate>() : nullptr;
  if (bubble) bubble->setShown(true);
  // The bubble shows at once, this sound follows after kShieldUpSeconds, and the bubble goes
  // kShieldHoldSeconds after that.
  invoke("ShieldHum", kShieldUpSeconds, [this] { SPSound(world(), ShipSound::ShieldReady); });
  invoke("ShieldDown", kShieldUpSeconds + kShieldHoldSeconds, [this] {
    // Looked up again because the shield may have gone while the timer ran.
    if (shield)
      if (auto* b = shield->getComponent<ShieldRotate>()) b->setShown(false);
  });
}

void VehicleMovement::Attack() {
  const float now = world().time().time();
  // timeStamp is the earliest time of the next launch: firing at 12 s with a delay of 0.5 s blocks
  // further calls until 12.5 s.
  if (now < timeStamp) return;
  SPSound(world(), ShipSound::MissileLaunch);
  // An unset fire point is skipped, but the delay below is spent all the same.
  for (const auto& point : {firePoint, firePoint1}) {
    if (!point) continue;
    engine::GameObject* shot =
        world().instantiate(missile, point->transform().position(), point->transform().rotation());
    // A missile leaves at the ship's forward speed and speeds up from there; launched from rest
    // it would be overtaken and rammed by a ship at speed. (Only the forward part: the ship's
    // bobbing on its hover would send it into the track.)
    if (shot && rb_)
      if (auto* body = shot->getComponentInChildren<engine::Rigidbody>())
        body->setVelocity(shot->transform().forward() *
                          std::max(0.0f, engine::dot(rb_->velocity(), transform().forward())));
  }
  timeStamp = now + timeDelayForShoot;
}

float VehicleMovement::GetSpeedPercentage() const {
  if (!rb_ || terminalVelocity == 0) return 0;
  // Uses the whole velocity, sideways and vertical parts included, and is not clamped, so it can
  // pass 1.
  return engine::magnitude(rb_->velocity()) / terminalVelocity;
}

void VehicleMovement::SetVelocityZero() {
  if (rb_) rb_->setVelocity({0, 0, 0});
}
// Replaces the whole velocity with one along world x, whichever way the ship faces; MoveLeft is
// its mirror.
void VehicleMovement::MoveRight() {
  if (rb_) rb_->setVelocity({15, 0, 0});
}
void VehicleMovement::MoveLeft() {
  if (rb_) rb_->setVelocity({-15, 0, 0});
}

// The strings are the names these methods are offered under, so they have to stay the same if a
// method is renamed.
void VehicleMovement::registerOperations(engine::Operations& ops) {
  ops.add("Nitro", &VehicleMovement::Nitro);
  ops.add("Shield", &VehicleMovement::Shield);
  ops.add("Attack", &VehicleMovement::Attack);
  ops.add("SetVelocityZero", &VehicleMovement::SetVelocityZero);
  ops.add("MoveRight", &VehicleMovement::MoveRight);
  ops.add("MoveLeft", &VehicleMovement::MoveLeft);
}

}  // namespace hover_race
