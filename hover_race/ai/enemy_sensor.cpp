/*
 * Passes contact with the finish line on to the AiController of rootObj, which itself decides
 * whether the race is over.
 */
#include "hover_race/ai/enemy_sensor.hpp"

#include "core/tags.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "hover_race/ai/ai_controller.hpp"

namespace hover_race {

void EnemySensor::onTriggerEnter(engine::Collider& other) {
  if (!rootObj || !other.gameObject().compareTag(core::tags::FinishLine)) return;
  if (auto* pilot = rootObj->getComponent<AiController>()) pilot->PlayerCompletedLap();
}

}  // namespace hover_race
