/*
 * Places the chase camera behind its target on each late frame, looking the car up by the Player
 * tag while no target is set. Distance, heading and height are eased separately, then joined into
 * one position from which the view direction follows. Heading and height ease from the camera's
 * own last position.
 */
#include "kits/racing/player_camera.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world.hpp"
#include "kits/racing/racing_tags.hpp"

namespace kits::racing {

void PlayerCamera::onCreate() { world().shareFirst(*this); }

void PlayerCamera::onLateFrame() {
  if (!target) {
    engine::GameObject* found = world().findWithTag(tags::Player);
    if (!found) return;
    target = engine::Ref<engine::GameObject>(found);
  }
  const float dt = world().time().deltaTime();
  const engine::Transform& car = target->transform();
  const auto* body = target->getComponent<engine::Rigidbody>();
  const float speed = body ? engine::magnitude(body->velocity()) : 0.0f;
  // At 100 km/h, a distance of 8 and a multiplier of 0.01 give 8 + 100 * 0.01 * 8 = 16.
  const float wanted = distance + speed * 3.6f * distanceMultiplier * distance;
  // A negative distance marks the first placement, which takes the wanted distance at once.
  currentDistance_ =
      currentDistance_ < 0 ? wanted : engine::lerp(currentDistance_, wanted, distanceZoomSpeed * dt);

  engine::Transform& self = transform();
  const engine::Vec3 here = self.position();
  const engine::Vec3 flatForward = engine::normalized(engine::projectOnPlane(car.forward(), engine::kUp));
  const engine::Vec3 flatNow = engine::normalized(engine::projectOnPlane(car.position() - here, engine::kUp));
  const engine::Vec3 heading =
      engine::normalized(engine::lerp(flatNow, flatForward, engine::clamp01(rotationDamping * dt)));
  const float y = engine::lerp(here.y, car.position().y + height, engine::clamp01(heightDamping * dt));
  engine::Vec3 place = car.position() - heading * currentDistance_;
  // The heading is flat, so without this the camera would sit at the car's own height.
  place.y = y;
  const engine::Vec3 look = car.position() + engine::Vec3(0, lookAtHeight, 0) - place;
  if (engine::sqrMagnitude(look) > 1e-6f)
    self.setPositionAndRotation(place, engine::lookRotation(engine::normalized(look), engine::kUp));
}

}  // namespace kits::racing
