/*
 * Swings the grid camera by turning the pivot it is parented to, in two phases split by
 * isStarting. The first lasts until the kit's chase camera is found enabled; the second runs only
 * while the grid camera's own component stays enabled.
 */
#include "car_race/race_control/zu_orbits.hpp"

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/world.hpp"
#include "kits/racing/player_camera.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

void Zu_Orbits::onStart() {
  if (!startingGridCamera) return;
  startingGridCamera->transform().setPosition(startPos);
  startingGridCamera->transform().setParent(&transform(), true);
}

void Zu_Orbits::onFrame() {
  // Looked up again each frame until a player exists, so the car may appear after this component
  // starts.
  if (!target)
    if (engine::GameObject* player = world().findWithTag(kits::racing::tags::Player))
      target = engine::Ref<engine::GameObject>(player);
  if (!startingGridCamera) return;
  const float dt = world().time().deltaTime();
  if (isStarting) {
    transform().rotate(engine::kUp, rotationSpeed * dt);
    if (target) startingGridCamera->transform().lookAt(target->transform());
    const auto* chase = world().instance<kits::racing::PlayerCamera>();
    if (chase && chase->enabled()) {
      if (EndingGate) transform().setPosition(EndingGate->transform().position());
      // A local offset, so the camera lands at endPos relative to the pivot just moved to the
      // gate.
      startingGridCamera->transform().setLocalPosition(endPos);
      isStarting = false;
    }
    return;
  }
  const auto* camera = startingGridCamera->getComponent<engine::Camera>();
  if (!camera || !camera->enabled()) return;
  if (target) startingGridCamera->transform().lookAt(target->transform());
  // At the default speed this is 0.25 * 5 = 1.25 degrees per second.
  transform().rotate(engine::kUp, rotationSpeed * kAfterStartFactor * dt);
}

}  // namespace car_race
