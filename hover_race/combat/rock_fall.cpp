/*
 * Activates the rock, clears its kinematic flag so that physics moves it, and schedules its
 * removal; entries after the removal is queued do nothing.
 */
#include "hover_race/combat/rock_fall.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace hover_race {

void Rock_Fall::onTriggerEnter(engine::Collider&) {
  if (!Rock_Obj || Rock_Obj->destroyQueued()) return;
  Rock_Obj->setActive(true);
  if (auto* body = Rock_Obj->getComponent<engine::Rigidbody>()) body->setIsKinematic(false);
  destroy(*Rock_Obj, kRockLifeSeconds);
}

}  // namespace hover_race
