/*
 * Measures a lane as a polyline in metres from its first corner, with height left out of the
 * lengths: each query walks the segments in order, and the nearest-point search uses the position
 * query to turn its candidates back into points.
 */
#include "scenes/missions/missions_route.hpp"

#include <algorithm>
#include <cmath>

namespace scenes::missions {

namespace {
engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

float MissionsRoute::length() const {
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    total += engine::distance(flat(points[i - 1]), flat(points[i]));
  return total;
}

engine::Vec3 MissionsRoute::pointAt(float along) const {
  if (points.empty()) return {0, 0, 0};
  float left = std::max(along, 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float segment = engine::distance(flat(points[i - 1]), flat(points[i]));
    // With corners 0, 10 and 30 m along, 15 leaves 5 after the first segment and lands a quarter
    // of the way down the second. The result keeps its interpolated height; only the measuring is
    // flat.
    if (left <= segment && segment > 0) return points[i - 1] + (points[i] - points[i - 1]) * (left / segment);
    left -= segment;
  }
  return points.back();
}

engine::Vec3 MissionsRoute::directionAt(float along) const {
  if (points.size() < 2) return {0, 0, 1};
  float left = std::max(along, 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float segment = engine::distance(flat(points[i - 1]), flat(points[i]));
    // Past the end the last segment still answers, so the direction holds there.
    if ((left <= segment || i + 1 == points.size()) && segment > 0)
      return engine::normalized(flat(points[i] - points[i - 1]));
    left -= segment;
  }
  return {0, 0, 1};
}

float MissionsRoute::nearestAlong(const engine::Vec3& p, float from, float to) const {
  float best = from;
  float bestDistance = 1e30f;
  float start = 0;
  const engine::Vec3 q = flat(p);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::Vec3 a = flat(points[i - 1]);
    const engine::Vec3 b = flat(points[i]);
    const float segment = engine::distance(a, b);
    if (segment > 0 && start + segment >= from && start <= to) {
      const float t = std::clamp(engine::dot(q - a, b - a) / (segment * segment), 0.0f, 1.0f);
      // Clamping again keeps a partly covered segment's answer inside the window; from must not
      // exceed to, as std::clamp requires.
      const float along = std::clamp(start + t * segment, from, to);
      const float d = engine::distance(q, flat(pointAt(along)));
      if (d < bestDistance) {
        bestDistance = d;
        best = along;
      }
    }
    start += segment;
  }
  return best;
}

}  // namespace scenes::missions
