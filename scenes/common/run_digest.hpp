#pragma once
// A digest of a headless run's end state (FNV-1a over the bytes of the values added): equal for
// equal runs, so a golden test or a sweep can tell at a glance whether two runs came out alike.

#include <bit>
#include <cstdint>

#include "engine/math.hpp"

namespace scenes {

struct RunDigest {
  std::uint64_t h = 1469598103934665603ull;
  void add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 1099511628211ull;
    }
  }
  void add(float f) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
  void add(const engine::Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
};

}  // namespace scenes
