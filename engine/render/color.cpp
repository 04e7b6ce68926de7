/*
 * Converts colours to and from hue, saturation and value, and compares, prints and blends them.
 * Both conversions cut the hue circle into six 60-degree sectors, so they must keep the same
 * sector order for a colour to survive a round trip. Alpha has no place in Hsv, so a caller
 * converting there and back passes it to fromHsv itself.
 */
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

Color::Hsv Color::toHsv() const {
  // NaN is replaced before the clamp, whose comparisons cannot order it.
  const auto unit = [](float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); };
  const float cr = unit(r), cg = unit(g), cb = unit(b);
  const float high = std::max({cr, cg, cb});
  const float low = std::min({cr, cg, cb});
  const float span = high - low;
  Hsv out{0, high > 0 ? span / high : 0, high};
  if (span <= 0) return out;
  // The largest channel picks the base 0, 2 or 4, in units of 60 degrees. (1, 0, 0.5) gives (0 -
  // 0.5) / 1 = -0.5, so -30, stored as 330.
  float h = high == cr ? (cg - cb) / span : high == cg ? 2 + (cb - cr) / span : 4 + (cr - cg) / span;
  h *= 60;
  out.hueDegrees = h < 0 ? h + 360 : h;
  return out;
}

Color Color::fromHsv(float hueDegrees, float saturation, float value, float alpha) {
  const float h =
      std::fmod(std::fmod(std::isnan(hueDegrees) ? 0.0f : hueDegrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
  const auto unit = [](float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); };
  const float s = unit(saturation);
  const float v = unit(value);
  const float c = v * s;
  const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
  float r = 0, g = 0, b = 0;
  // Hue 330 gives h = 5.5 and lands in the default sector: at full saturation and value c = 1 and
  // x = 0.5, so the result is (1, 0, 0.5).
  switch (static_cast<int>(h) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  const float m = v - c;
  return {r + m, g + m, b + m, alpha};
}

Color Color::lerpUnclamped(const Color& x, const Color& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color Color::lerp(const Color& x, const Color& y, float t) {
  return lerpUnclamped(x, y, std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
