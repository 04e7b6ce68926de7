/*
 * Runs the opening of a race as two sequences started together, one for the camera handover and
 * countdown, the other for the first-race tip. They share no state, but the tip changes the
 * world's time scale, and frozen_ records that this component did so. Closing the tip, losing its
 * panel or destroying the component each lead to unfreeze.
 */
#include "car_race/race_control/task_manager.hpp"

#include <fmt/format.h>

#include "car_race/race_control/game_manager_play_area.hpp"
#include "car_race/race_control/race_keys.hpp"
#include "car_race/ui/race_ui.hpp"
#include "core/shared_instance.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"

namespace car_race {

void TaskManager::onCreate() { core::shareFirst(*this); }

void TaskManager::onDestroy() {
  // The time scale belongs to the world, so a freeze left in place would outlast this component.
  unfreeze();
  world().clearInstance(*this);
}

void TaskManager::registerOperations(engine::Operations& ops) {
  ops.add("FirstTimePopUp", &TaskManager::FirstTimePopUp);
}

void TaskManager::onStart() {
  if (const RaceUI* ui = world().instance<RaceUI>()) currentTask = ui->selectedLevel();
  // The index counts from 0 and the label from 1, so index 4 reads "LEVEL : 5".
  if (currentLevel) currentLevel->text = fmt::format("LEVEL : {}", currentTask + 1);
  if (firstPop) firstPop->setActive(false);
  startSequence("RaceStart", raceSequence());
  startSequence("Tip", tipSequence());
}

engine::Sequence TaskManager::raceSequence() {
  co_await engine::wait(kGridLookSeconds);
  if (RaceUI* ui = world().instance<RaceUI>()) ui->FadeScreenOut();
  if (startingGridCamera) startingGridCamera->setEnabled(false);
  if (raceCamera) raceCamera->setEnabled(true);
  if (auto* game = world().instance<GameManagerPlayArea>()) game->moveToPlayer = true;
  if (auto* race = world().instance<kits::racing::RaceManager>()) race->StartCountdown(kCountdownDelay);
}

engine::Sequence TaskManager::tipSequence() {
  co_await engine::wait(kTipDelay);
  // A stored value other than 0 counts as seen, not just the one written on closing.
  if (world().prefs().getInt(keys::FirstTimePopUp) != 0 || !firstPop) co_return;
  firstPop->setActive(true);
  world().time().setTimeScale(0);
  frozen_ = true;
}

// The race stays frozen only while the tip can still be closed: a panel that is gone or hidden by
// something else gives the time back.
void TaskManager::onFrame() {
  if (frozen_ && (!firstPop || !firstPop->activeInHierarchy())) unfreeze();
}

void TaskManager::unfreeze() {
  // Without this guard the per-frame and destroy paths could undo a time scale of 0 set elsewhere.
  if (!frozen_) return;
  frozen_ = false;
  world().time().setTimeScale(1);
}

void TaskManager::FirstTimePopUp() {
  world().prefs().setInt(keys::FirstTimePopUp, keys::kFirstTimePopUpSeen);
  if (firstPop) firstPop->setActive(false);
  unfreeze();
  world().time().setTimeScale(1);
}

}  // namespace car_race
