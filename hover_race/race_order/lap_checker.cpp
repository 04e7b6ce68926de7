/*
 * Sets isReady on the finish line when a collider tagged PlayerSensor enters; FinishLine clears it
 * on counting a lap, so each lap needs a fresh pass here.
 */
#include "hover_race/race_order/lap_checker.hpp"

#include "core/tags.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "hover_race/race_order/finish_line.hpp"

namespace hover_race {

void LapChecker::onTriggerEnter(engine::Collider& other) {
  if (finishLine && other.gameObject().compareTag(core::tags::PlayerSensor)) finishLine->isReady = true;
}

}  // namespace hover_race
