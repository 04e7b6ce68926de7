#include "kits/widgets/shine_effect.hpp"

#include <cmath>

#include "engine/world.hpp"

namespace kits::widgets {

void ShineEffect::onEnable() {
  clock_ = 0;
  position_ = 0;
}

void ShineEffect::onDisable() { position_ = -1; }

void ShineEffect::onFrame() {
  const float cycle = sweepSeconds + pauseSeconds;
  if (sweepSeconds <= 0 || cycle <= 0) {
    position_ = -1;
    return;
  }
  clock_ = std::fmod(clock_ + world().time().deltaTime(), cycle);
  position_ = clock_ < sweepSeconds ? clock_ / sweepSeconds : -1;
}

}  // namespace kits::widgets
