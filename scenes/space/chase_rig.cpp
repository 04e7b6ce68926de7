/*
 * Keeps the camera trailing the ship in touch mode, easing its position each late frame while
 * aiming it afresh.
 */
#include "scenes/space/chase_rig.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/ship/vehicle_movement.hpp"

namespace scenes::space {

void ChaseRig::onLateFrame() {
  auto* game = world().instance<hover_race::GameManager>();
  if (!game || game->controls != hover_race::MyControl::touch || !game->vehicleMovement) return;
  const engine::Transform& ship = game->vehicleMovement->transform();
  const engine::Vec3 heading = engine::normalized(engine::projectOnPlane(ship.forward(), engine::kUp));
  const engine::Vec3 wanted = ship.position() - heading * behind + engine::kUp * above;
  engine::Transform& t = transform();
  // With follow 12 and a 0.05 s frame, blend is 0.6 of the remaining gap; the clamp stops a longer
  // frame from overshooting.
  const float blend = engine::clamp01(follow * world().time().deltaTime());
  t.setPosition(engine::lerp(t.position(), wanted, blend));
  t.lookAt(ship.position() + heading * lookAhead);
}

}  // namespace scenes::space
