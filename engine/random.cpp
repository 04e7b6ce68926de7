#include "engine/random.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t splitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

void Random::seed(std::uint64_t seed) {
  // splitmix64 spreads any seed, 0 and small counters included, over the whole state.
  std::uint64_t s = seed;
  const std::uint64_t a = splitMix64(s);
  const std::uint64_t b = splitMix64(s);
  state_[0] = static_cast<std::uint32_t>(a);
  state_[1] = static_cast<std::uint32_t>(a >> 32);
  state_[2] = static_cast<std::uint32_t>(b);
  state_[3] = static_cast<std::uint32_t>(b >> 32);
  // The all-zero state would only ever produce zeros.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t Random::next() {
  const std::uint32_t result = rotl(state_[1] * 5u, 7) * 9u;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 11);
  return result;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  std::uint64_t m = static_cast<std::uint64_t>(next()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(next()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::range(float min, float max) {
  const float t = value();
  if (t == 1.0f) return max;
  // Rounding may step a hair outside; the ends are the promise.
  return clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

Vec3 Random::insideUnitSphere() {
  // Rejection from the cube keeps every draw to plain arithmetic (about 1.9 tries on average).
  for (;;) {
    const Vec3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (sqrMagnitude(v) <= 1.0f) return v;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    const Vec2 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

Vec3 Random::onUnitSphere() {
  // Points of the ball pushed out to the surface; ones near the centre are dropped because
  // their direction would be mostly rounding.
  for (;;) {
    const Vec3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    const float sqr = sqrMagnitude(v);
    if (sqr <= 1.0f && sqr > 1e-4f) return v / std::sqrt(sqr);
  }
}

}  // namespace engine
