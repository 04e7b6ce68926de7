/*
 * Measures a closed polyline by arc length and carries an object round it. The constructor
 * tabulates where each segment starts, segmentAt finds the segment for a wrapped distance, and
 * pointAt interpolates within it. PathFollower adds to its travelled distance on a physics step
 * and then calls place(), which turns that distance into a position and, if asked, a rotation. The
 * last segment found is kept as the hint for the next lookup.
 */
#include "kits/widgets/path_follower.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace kits::widgets {

using engine::Vec3;

ClosedPath::ClosedPath(std::vector<Vec3> corners) {
  for (const Vec3& c : corners) {
    if (corners_.empty() || engine::distance(corners_.back(), c) > 1e-5f) corners_.push_back(c);
  }
  // The last corner joins the first, so a trailing copy of the first would add a closing segment
  // of almost no length.
  while (corners_.size() > 1 && engine::distance(corners_.back(), corners_.front()) <= 1e-5f)
    corners_.pop_back();
  // length_ is still 0 here, so empty() holds and the queries return before they index the
  // unfilled tables.
  if (corners_.size() < 2) return;
  starts_.reserve(corners_.size());
  lengths_.reserve(corners_.size());
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    // Stored before the length grows, so starts_ rises from 0: a square with sides of 10 gives 0,
    // 10, 20, 30 and a length of 40.
    starts_.push_back(length_);
    lengths_.push_back(engine::distance(corners_[i], corners_[(i + 1) % corners_.size()]));
    length_ += lengths_.back();
  }
}

std::size_t ClosedPath::segmentAt(float wrapped) const {
  // The first start beyond the distance, less one: with starts 0, 10, 20, 30 a distance of 10
  // gives segment 1, the one leaving that corner.
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), wrapped);
  return it == starts_.begin() ? 0 : static_cast<std::size_t>(it - starts_.begin()) - 1;
}

std::size_t ClosedPath::segmentAt(float wrapped, std::size_t hint) const {
  // The answer is the last corner at or before `wrapped`: from a corner at or before it, step
  // on while the next one is too. A hint past it (the walk wrapped round), none, or one far
  // behind searches afresh.
  constexpr int kSteps = 8;
  if (hint >= starts_.size() || !(starts_[hint] <= wrapped)) return segmentAt(wrapped);
  for (int k = 0; k < kSteps; ++k, ++hint)
    if (hint + 1 == starts_.size() || !(starts_[hint + 1] <= wrapped)) return hint;
  return segmentAt(wrapped);
}

Vec3 ClosedPath::pointAt(float distance) const {
  std::size_t segment = kNoSegment;
  return pointAt(distance, &segment);
}

Vec3 ClosedPath::pointAt(float distance, std::size_t* segment) const {
  if (empty()) return corners_.empty() ? engine::kZero3 : corners_.front();
  const float d = engine::repeat(distance, length_);
  // The caller's segment is both the hint and the result; on an empty path it is left untouched.
  const std::size_t i = *segment = segmentAt(d, *segment);
  const Vec3& a = corners_[i];
  const Vec3& b = corners_[(i + 1) % corners_.size()];
  const float length = lengths_[i];
  return engine::lerpUnclamped(a, b, length > 0 ? (d - starts_[i]) / length : 0.0f);
}

Vec3 ClosedPath::directionAt(float distance) const {
  if (empty()) return engine::kZero3;
  const std::size_t i = segmentAt(engine::repeat(distance, length_));
  return engine::normalized(corners_[(i + 1) % corners_.size()] - corners_[i]);
}

namespace {

// Nearest point of segment a-b to p: squared distance, and the share of the way along it.
std::pair<float, float> nearestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float len2 = engine::sqrMagnitude(ab);
  const float t = len2 > 0 ? engine::clamp01(engine::dot(p - a, ab) / len2) : 0.0f;
  return {engine::sqrMagnitude(p - (a + ab * t)), t};
}

}  // namespace

float ClosedPath::nearestDistance(const Vec3& point) const {
  if (empty()) return 0;
  return nearestDistance(point, 0, length_);
}

float ClosedPath::nearestDistance(const Vec3& point, float around, float window) const {
  if (empty()) return 0;
  const std::size_t n = corners_.size();
  const std::size_t centre = segmentAt(engine::repeat(around, length_));
  // Walk outward from the segment holding `around` until the window is covered either way.
  float best = std::numeric_limits<float>::max();
  float bestDistance = 0;
  auto visit = [&](std::size_t i) {
    const std::size_t next = (i + 1) % n;
    const auto [d2, t] = nearestOnSegment(point, corners_[i], corners_[next]);
    // Strictly less, so on a tie the segment visited first wins, which favours the centre one.
    if (d2 < best) {
      best = d2;
      bestDistance = starts_[i] + t * lengths_[i];
    }
  };
  visit(centre);
  float covered = 0;
  for (std::size_t k = 1; k < n && covered < window; ++k) {
    const std::size_t ahead = (centre + k) % n;
    const std::size_t behind = (centre + n - k) % n;
    visit(ahead);
    if (behind != ahead) visit(behind);
    // Counting the shorter of the pair makes both sides reach at least the window before the walk
    // stops.
    covered += std::min(lengths_[ahead], lengths_[behind]);
  }
  // The end of the closing segment measures the full length, which wraps to 0.
  return engine::repeat(bestDistance, length_);
}

float PathFollower::distance() const {
  return path_.empty() ? 0 : engine::repeat(startDistance + travelled_, path_.length());
}

void PathFollower::setPoints(std::vector<Vec3> corners) {
  points = std::move(corners);
  path_ = ClosedPath(points);
  // The old index belongs to the previous corners, so the next lookup searches afresh.
  segment_ = ClosedPath::kNoSegment;
  place();
}

void PathFollower::onCreate() {
  path_ = ClosedPath(points);
  currentSpeed_ = acceleration > 0 ? 0 : speed;
  place();
}

void PathFollower::onPhysicsStep() {
  if (!playing || path_.empty()) return;
  const float dt = world().time().deltaTime();
  currentSpeed_ = acceleration > 0 ? engine::moveTowards(currentSpeed_, speed, acceleration * dt) : speed;
  travelled_ += currentSpeed_ * dt;
  place();
}

void PathFollower::place() {
  if (path_.empty()) return;
  const float d = distance();
  const Vec3 here = path_.pointAt(d, &segment_);
  engine::Transform& t = transform();
  if (faceAlongPath) {
    // A copy, so that looking ahead does not move segment_ past the object's own segment.
    std::size_t aheadSegment = segment_;
    Vec3 ahead = path_.pointAt(d + std::max(turnLookAhead, 1e-3f), &aheadSegment) - here;
    // On a loop about as long as the look-ahead, the point ahead lands back on the object and
    // gives no direction to face.
    if (engine::sqrMagnitude(ahead) < 1e-8f) ahead = path_.directionAt(d);
    t.setPositionAndRotation(here, engine::lookRotation(ahead, up));
  } else {
    t.setPosition(here);
  }
}

void PathFollower::registerOperations(engine::Operations& ops) {
  ops.add("Play", &PathFollower::Play);
  ops.add("Pause", &PathFollower::Pause);
}

}  // namespace kits::widgets
