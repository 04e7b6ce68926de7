/*
 * Tracks the wheels by trigger events, and onFrame starts the countdown sequence once all four are
 * in. The shared counter is also the state: 6 allows a start, anything lower blocks one. When it
 * reaches 0 the sequence acts on the zone's flags, working through LVL_POINT_Manager for the
 * passenger and the next zone.
 */
#include "missions/objectives/lvl_complete_chk.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "missions/level/level_state.hpp"
#include "missions/objectives/lvl_point_manager.hpp"

namespace missions {

namespace {
constexpr const char* kCountdown = "Countdown";
struct ParkingState {
  float counter = LVL_Complete_CHK::kIdle;
};
}  // namespace

float& parkingCounter(engine::World& world) { return world.global<ParkingState>().counter; }

void LVL_Complete_CHK::onStart() { parkingCounter(world()) = kIdle; }

// Maps a wheel's tag to its flag by position, so the order here must match kWheelTags. Null means
// the collider is no wheel.
int* LVL_Complete_CHK::wheelFlag(const engine::GameObject& other) {
  int* flags[4] = {&FL, &FR, &RL, &RR};
  for (int i = 0; i < 4; ++i)
    if (other.compareTag(kits::vehicle::kWheelTags[i])) return flags[i];
  return nullptr;
}

void LVL_Complete_CHK::onTriggerEnter(engine::Collider& other) {
  if (int* flag = wheelFlag(other.gameObject())) *flag = 1;
}

void LVL_Complete_CHK::onTriggerExit(engine::Collider& other) {
  int* flag = wheelFlag(other.gameObject());
  if (!flag) return;
  *flag = 0;
  parkingCounter(world()) = kIdle;
  stopSequence(kCountdown);
}

bool LVL_Complete_CHK::counting() const { return isRunningSequence(kCountdown); }

void LVL_Complete_CHK::onFrame() {
  float& counter = parkingCounter(world());
  // Setting the counter to 5 makes this test fail on the next frame, so a countdown is started
  // once and not on every frame.
  if (allWheelsIn() && counter >= kIdle) {
    counter = kFirstCount;
    stopSequence(kCountdown);
    startSequence(kCountdown, countdown());
  }
  // The counter is shared, so this relies on one zone being active at a time: a zone without the
  // car writes idle for all.
  if (!allWheelsIn()) counter = kIdle;
}

engine::Sequence LVL_Complete_CHK::countdown() {
  while (true) {
    co_await engine::wait(1.0f);
    float& counter = parkingCounter(world());
    if (counter > kFirstCount) {
      counter = kIdle;  // the car left meanwhile
      co_return;
    }
    // Five waits take 5 to 4, 3, 2, 1 and 0; the flags are acted on at 0. With neither Pickup nor
    // Drop the counter stays at 0, so no new countdown starts while the car stands there.
    counter -= 1;
    if (counter > 0) continue;
    if (LVL_Comp) levelState(world()).CHK_LEVEL_Complete = 1;
    LVL_POINT_Manager* points = LVL_POINT_Manager::find(world());
    if (Pickup) {
      if (points) points->Pickup_Passanger = true;
      // Goes back to idle before ParkComplete, which destroys the open zone; nothing of this zone
      // is used after that call.
      counter = kIdle;
      if (points) points->ParkComplete();
      co_return;
    }
    if (Drop) {
      if (points) points->Passenger_Drop_START();
      counter = kIdle;
      if (points) points->ParkComplete();
      co_return;
    }
    co_return;
  }
}

}  // namespace missions
