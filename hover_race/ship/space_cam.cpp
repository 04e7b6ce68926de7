#include "hover_race/ship/space_cam.hpp"

#include "core/shared_instance.hpp"
#include "core/tags.hpp"
#include "engine/input/input.hpp"
#include "engine/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/ship/vehicle_movement.hpp"

namespace hover_race {

namespace {
constexpr float kFlareStrength = 0.3f;
constexpr float kMaxRoll = 45;
// Degrees of roll per g of sideways tilt.
constexpr float kRollPerTilt = -70;
// The sideways shift of the camera per degree per second of yaw rate.
constexpr float kShiftPerYawRate = 1.0f / 300.0f;
}  // namespace

void SpaceCam::onCreate() {
  core::shareFirst(*this);
  target = world().findWithTag(core::tags::Player);
}

float SpaceCam::AccelerationAngle() {
  zAngleAmount = engine::clamp(zAngleAmount, -kMaxRoll, kMaxRoll);
  zAngleAmount = engine::lerp(zAngleAmount, world().input().acceleration().x * kRollPerTilt,
                              2 * world().time().deltaTime());
  return zAngleAmount;
}

float SpaceCam::AdjustLineOfSight(const engine::Vec3& /*pivot*/, const engine::Vec3& direction) {
  // The ray leaves from the ship itself, so a wall between it and the camera pulls the camera in.
  if (!target) return currentDistance;
  const auto hit =
      world().physics().raycast(target->transform().position(), direction, currentDistance, lineOfSightMask);
  return hit ? hit->distance : currentDistance;
}

void SpaceCam::onLateFrame() {
  GameManager* gm = world().instance<GameManager>();
  if (!gm || gm->controls != MyControl::acce) return;
  // The ship may be activated after the camera was created.
  if (!target) target = world().findWithTag(core::tags::Player);
  if (!target) return;

  engine::renderSettings(world()).flareStrength = kFlareStrength;
  if (auto* camera = gameObject().getComponent<engine::Camera>())
    if (auto* ship = target->getComponent<VehicleMovement>())
      camera->fieldOfView = engine::clamp(ship->CommonSpeed / 10 + 60, 60.0f, 90.0f);

  currentDistance = distance;
  const float dt = world().time().deltaTime();
  engine::Transform& cam = transform();
  const engine::Vec3 own = cam.eulerAngles();
  const engine::Vec3 followed = target->transform().eulerAngles();
  const float yaw = engine::smoothDampAngle(own.y, followed.y, velocity.y, smooth, dt);
  const float pitch = engine::smoothDampAngle(own.x, followed.x + angle, velocity.x, smooth, dt);
  const float rollAngle = AccelerationAngle();
  cam.setEulerAngles({pitch, yaw, rollAngle});

  Xsmooth = engine::lerp(Xsmooth, velocity.y, dt * 10);
  const engine::Vec3 direction = cam.rotation() * engine::Vec3(Xsmooth * kShiftPerYawRate, 0, -1);
  const engine::Vec3 pivot = target->transform().position() + engine::Vec3(0, height, 0);
  cam.setPosition(pivot + direction * AdjustLineOfSight(pivot, direction));
}

}  // namespace hover_race
