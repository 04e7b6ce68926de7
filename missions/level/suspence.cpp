/*
 * Keeps one suspension distance per world. PlayArea::suspension writes it and each Suspence copies
 * it to its wheel, so one press needs no list of wheels.
 */
#include "missions/level/suspence.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/world.hpp"

namespace missions {

namespace {
struct SuspenceState {
  float Susp_Front = Suspence::kDefaultFront;
};
}  // namespace

float& suspenceFront(engine::World& world) { return world.global<SuspenceState>().Susp_Front; }

void Suspence::onStart() { suspenceFront(world()) = kDefaultFront; }

void Suspence::onFrame() {
  if (auto* wheel = gameObject().getComponent<engine::WheelCollider>())
    wheel->suspensionDistance = suspenceFront(world());
}

}  // namespace missions
