/*
 * Runs a repeating cycle of sweep and pause on game time and publishes the sweep's position for
 * drawing; switching it restarts the cycle.
 */
#include "kits/widgets/shine_effect.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace kits::widgets {

void ShineEffect::setShining(bool on) {
  if (on == shining_) return;
  shining_ = on;
  phase_ = 0;
  position_ = on ? 0.0f : -1.0f;
  if (on) ++sweeps_;
}

void ShineEffect::onFrame() {
  if (!shining_) return;
  const float sweep = std::max(sweepSeconds, 1e-3f);
  const float cycle = sweep + std::max(pauseSeconds, 0.0f);
  phase_ += world().time().deltaTime();
  if (phase_ >= cycle) {
    // Drops whole cycles after a long frame: with a cycle of 2.5, a phase of 6 becomes 1.
    phase_ -= cycle * static_cast<float>(static_cast<int>(phase_ / cycle));
    ++sweeps_;
  }
  position_ = phase_ < sweep ? phase_ / sweep : -1.0f;
}

void ShineEffect::registerOperations(engine::Operations& ops) {
  ops.add("setShining", &ShineEffect::setShining);
}

}  // namespace kits::widgets
