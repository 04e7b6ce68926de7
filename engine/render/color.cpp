#include "engine/render/color.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

bool Color::approximately(const Color& o, float tolerance) const {
  return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance &&
         std::abs(a - o.a) <= tolerance;
}

std::string Color::describe() const {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}

Color Color::lerpUnclamped(const Color& x, const Color& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color Color::lerp(const Color& x, const Color& y, float t) {
  return lerpUnclamped(x, y, std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
