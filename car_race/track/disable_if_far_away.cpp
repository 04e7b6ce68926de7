/*
 * Polls once a second until the shared ItemActivator accepts items, hands this object over and
 * then ends its own polling.
 */
#include "car_race/track/disable_if_far_away.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace car_race {

namespace {
constexpr float kRegisterEvery = 1;
}

void DisableIfFarAway::onStart() {
  invokeRepeating("Register", kRegisterEvery, kRegisterEvery, [this] {
    if (!canCheckOnce) return;
    if (!activationScript)
      if (auto* shared = world().instance<ItemActivator>())
        activationScript = engine::Ref<ItemActivator>(shared);
    if (!activationScript || !activationScript->canCheck) return;
    activationScript->queue(gameObject());
    // Together with the cancel below, this keeps the object from being queued twice.
    canCheckOnce = false;
    cancelInvoke("Register");
  });
}

}  // namespace car_race
