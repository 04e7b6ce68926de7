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
  while (corners_.size() > 1 && engine::distance(corners_.back(), corners_.front()) <= 1e-5f)
    corners_.pop_back();
  if (corners_.size() < 2) return;
  starts_.reserve(corners_.size());
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    starts_.push_back(length_);
    length_ += engine::distance(corners_[i], corners_[(i + 1) % corners_.size()]);
  }
}

std::size_t ClosedPath::segmentAt(float wrapped) const {
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), wrapped);
  return it == starts_.begin() ? 0 : static_cast<std::size_t>(it - starts_.begin()) - 1;
}

Vec3 ClosedPath::pointAt(float distance) const {
  if (empty()) return corners_.empty() ? engine::kZero3 : corners_.front();
  const float d = engine::repeat(distance, length_);
  const std::size_t i = segmentAt(d);
  const Vec3& a = corners_[i];
  const Vec3& b = corners_[(i + 1) % corners_.size()];
  const float segment = engine::distance(a, b);
  return engine::lerpUnclamped(a, b, segment > 0 ? (d - starts_[i]) / segment : 0.0f);
}

Vec3 ClosedPath::directionAt(float distance) const {
  if (empty()) return engine::kZero3;
  const std::size_t i = segmentAt(engine::repeat(distance, length_));
  return engine::normalized(corners_[(i + 1) % corners_.size()] - corners_[i]);
}

float ClosedPath::nearestDistance(const Vec3& point) const {
  if (empty()) return 0;
  float best = std::numeric_limits<float>::max();
  float bestDistance = 0;
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    const Vec3& a = corners_[i];
    const Vec3 ab = corners_[(i + 1) % corners_.size()] - a;
    const float len2 = engine::sqrMagnitude(ab);
    const float t = len2 > 0 ? engine::clamp01(engine::dot(point - a, ab) / len2) : 0.0f;
    const float d2 = engine::sqrMagnitude(point - (a + ab * t));
    if (d2 < best) {
      best = d2;
      bestDistance = starts_[i] + t * std::sqrt(len2);
    }
  }
  return engine::repeat(bestDistance, length_);
}

float PathFollower::distance() const {
  return path_.empty() ? 0 : engine::repeat(startDistance + travelled_, path_.length());
}

void PathFollower::setPoints(std::vector<Vec3> corners) {
  points = std::move(corners);
  path_ = ClosedPath(points);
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
  const Vec3 here = path_.pointAt(d);
  engine::Transform& t = transform();
  if (faceAlongPath) {
    Vec3 ahead = path_.pointAt(d + std::max(turnLookAhead, 1e-3f)) - here;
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
