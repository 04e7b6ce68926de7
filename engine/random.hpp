#pragma once
// Seeded pseudo-random numbers for game code: one generator per owner, the same sequence for a
// seed on every platform and build (integer steps and correctly rounded float operations only;
// no trigonometry, whose last digits differ between maths libraries).

#include <cstdint>

#include "engine/math.hpp"

namespace engine {

/// xoshiro128** seeded through splitmix64: 128 bits of state, period 2^128 - 1, fast and well
/// distributed for games (not for cryptography).
class Random {
 public:
  explicit Random(std::uint64_t seed) { this->seed(seed); }

  /// Restarts the sequence of `seed`.
  void seed(std::uint64_t seed);

  /// The next 32 raw bits.
  std::uint32_t next();

  /// Uniform in [min, max), max excluded; min when max <= min.
  int range(int min, int max);
  /// Uniform between min and max, both ends included; either order.
  float range(float min, float max);
  /// Uniform in [0, 1], both ends included.
  float value() { return unitFloat(next()); }

  /// Uniform in the unit ball (surface included).
  Vec3 insideUnitSphere();
  /// Uniform in the unit disc (edge included).
  Vec2 insideUnitCircle();
  /// Uniform direction: a unit vector.
  Vec3 onUnitSphere();

  /// Maps 32 random bits onto [0, 1] in 2^24 even steps: 0 gives 0, all ones give exactly 1.
  static float unitFloat(std::uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

 private:
  std::uint32_t state_[4] = {};
};

}  // namespace engine
