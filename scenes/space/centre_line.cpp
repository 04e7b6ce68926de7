/*
 * Turns a polar shape into a closed loop of evenly spaced samples. The constructor traces the
 * shape densely, resamples it by arc length, measures the bend at each sample, rotates the loop so
 * that index 0 lies on its straightest stretch, and only then derives the driving frames. The
 * queries read the resulting arrays, which share one index, and wrap round the loop.
 */
#include "scenes/space/centre_line.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assert.hpp"

namespace scenes::space {

using engine::Vec3;

namespace {

// Dense samples of the shape per loop before resampling by arc length.
constexpr int kDenseSamples = 8192;
// The start line goes where the track is straightest over this stretch (units behind, ahead).
constexpr float kStartBehind = 60;
constexpr float kStartAhead = 120;

// Waves add to a base of 1 before the radius scales them: radius 300 with one wave of amplitude
// 0.1 reaches 330 at its crest.
Vec3 shapePoint(const TrackShape& shape, float theta) {
  float r = 1;
  for (const auto& w : shape.waves)
    r += w.amplitude * std::cos(static_cast<float>(w.order) * theta + w.phaseDegrees * engine::kDegToRad);
  r *= shape.radius;
  const float y =
      shape.hills > 0 ? shape.hillHeight * std::sin(static_cast<float>(shape.hills) * theta) : 0.0f;
  return {shape.stretchX * r * std::cos(theta), y, shape.stretchZ * r * std::sin(theta)};
}

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

CentreLine::CentreLine(const TrackShape& shape, float spacing) {
  TRIDRIVE_ASSERT(spacing > 0, "a centre line needs a positive sample spacing");
  TRIDRIVE_ASSERT(shape.radius > 0, "a track shape needs a positive radius");

  std::vector<Vec3> dense(kDenseSamples + 1);
  std::vector<float> along(kDenseSamples + 1, 0.0f);
  // The extra last sample repeats the first point, so the summed length includes the closing
  // chord.
  for (int i = 0; i <= kDenseSamples; ++i) {
    dense[i] = shapePoint(shape, 2 * engine::kPi * static_cast<float>(i) / kDenseSamples);
    if (i > 0) along[i] = along[i - 1] + engine::distance(dense[i - 1], dense[i]);
  }
  length_ = along.back();
  const auto count = static_cast<std::size_t>(std::max(8.0f, std::round(length_ / spacing)));
  // Rounding the count spreads the remainder over all steps: length 1003 at spacing 4 gives 251
  // steps of about 3.996.
  spacing_ = length_ / static_cast<float>(count);

  std::vector<Vec3> samples(count);
  std::size_t j = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // Distances only grow, so j carries on from the previous segment.
    const float d = spacing_ * static_cast<float>(k);
    while (j + 1 < along.size() - 1 && along[j + 1] <= d) ++j;
    const float seg = along[j + 1] - along[j];
    samples[k] = engine::lerpUnclamped(dense[j], dense[j + 1], seg > 0 ? (d - along[j]) / seg : 0.0f);
  }

  std::vector<float> bend(count);
  for (std::size_t k = 0; k < count; ++k) {
    // Flattened, so hills don't count as bends. A turn of 2 degrees over a step of 4 gives about
    // 0.0087, a radius near 115.
    const Vec3 a = flat(samples[k] - samples[(k + count - 1) % count]);
    const Vec3 b = flat(samples[(k + 1) % count] - samples[k]);
    bend[k] = engine::angle(a, b) * engine::kDegToRad / spacing_;
  }

  // Rotate the loop so that sample 0 sits on the straightest stretch.
  const auto behind = static_cast<std::size_t>(kStartBehind / spacing_);
  const auto ahead = static_cast<std::size_t>(kStartAhead / spacing_);
  std::size_t start = 0;
  float best = engine::kInfinity;
  // Each candidate is judged by the sharpest bend in its window; at spacing 4 that is 15 + 1 + 30
  // = 46 samples. Ties keep the earliest.
  for (std::size_t k = 0; k < count; ++k) {
    float worst = 0;
    for (std::size_t m = 0; m <= behind + ahead; ++m)
      worst = std::max(worst, bend[(k + count - behind + m) % count]);
    if (worst < best) best = worst, start = k;
  }
  std::rotate(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(start), samples.end());
  // Bends must rotate by the same amount to stay matched to their points.
  std::rotate(bend.begin(), bend.begin() + static_cast<std::ptrdiff_t>(start), bend.end());

  points_ = std::move(samples);
  curvature_ = std::move(bend);
  forwards_.resize(count);
  rights_.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    forwards_[k] = engine::normalized(points_[(k + 1) % count] - points_[(k + count - 1) % count]);
    rights_[k] = engine::normalized(engine::cross(engine::kUp, forwards_[k]));
  }
}

float CentreLine::maxCurvature(float fromDistance, float toDistance) const {
  if (toDistance < fromDistance) std::swap(fromDistance, toDistance);
  const auto first = static_cast<long>(std::floor(fromDistance / spacing_));
  const auto last = static_cast<long>(std::ceil(toDistance / spacing_));
  const long n = static_cast<long>(curvature_.size());
  float worst = 0;
  // Stops after one full loop; the double modulo wraps negative indices too, so -1 of 100 becomes
  // 99.
  for (long k = first; k <= last && k - first < n; ++k)
    worst = std::max(worst, curvature_[static_cast<std::size_t>(((k % n) + n) % n)]);
  return worst;
}

TrackFrame CentreLine::at(float distance) const {
  const std::size_t n = points_.size();
  const float d = engine::repeat(distance, length_) / spacing_;
  const auto i = static_cast<std::size_t>(d) % n;
  const std::size_t next = (i + 1) % n;
  const float t = d - std::floor(d);
  TrackFrame frame;
  frame.position = engine::lerpUnclamped(points_[i], points_[next], t);
  frame.forward = engine::normalized(engine::lerpUnclamped(forwards_[i], forwards_[next], t));
  // Rebuilt from the blended forward, which keeps it horizontal and square to the direction of
  // travel.
  frame.right = engine::normalized(engine::cross(engine::kUp, frame.forward));
  return frame;
}

std::vector<Vec3> CentreLine::offsetLine(float offset, float lift) const {
  std::vector<Vec3> out;
  out.reserve(points_.size());
  for (std::size_t k = 0; k < points_.size(); ++k)
    out.push_back(points_[k] + rights_[k] * offset + Vec3(0, lift, 0));
  return out;
}

}  // namespace scenes::space
