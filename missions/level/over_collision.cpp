/*
 * Turns contacts with the player's car into hits on the shared level state. Solid and trigger
 * contacts, first or lasting, go through one function, and PlayArea::onFrame picks up the flag
 * raised here.
 */
#include "missions/level/over_collision.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "missions/level/level_state.hpp"

namespace missions {

void Over_Collision::onCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) touched(*collision.gameObject);
}
void Over_Collision::onCollisionStay(const engine::Collision& collision) {
  if (collision.gameObject) touched(*collision.gameObject);
}
void Over_Collision::onTriggerEnter(engine::Collider& other) { touched(other.gameObject()); }
void Over_Collision::onTriggerStay(engine::Collider& other) { touched(other.gameObject()); }

void Over_Collision::touched(const engine::GameObject& other) {
  if (!other.compareTag(kits::vehicle::kPlayerTag)) return;
  const double now = world().time().timePrecise();
  const bool fresh = now - lastTouch_ >= kReleaseSeconds;
  // Renewed by every contact with the car, counted or not, so touches at 0.0, 0.4 and 0.8 s make
  // one hit.
  lastTouch_ = now;
  if (!fresh) return;
  ++hits_;
  LevelState& state = levelState(world());
  state.Hit_count -= 1;
  if (state.Hit_count <= 0) state.CHK_GameOver = 1;
}

}  // namespace missions
