/*
 * Keeps track of where a moving body is along a closed path and answers steering questions from
 * there. locate() stores the distance in along_, which pursue(), sharpestBendAhead() and
 * watchProgress() read, so it has to run before them on each update.
 */
#include "kits/widgets/path_tracker.hpp"

#include <algorithm>

namespace kits::widgets {

using engine::Vec3;

namespace {

std::vector<float> nodeBends(const std::vector<Vec3>& nodes) {
  const std::size_t n = nodes.size();
  std::vector<float> bends(n, 0.0f);
  if (n < 3) return bends;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 in = engine::projectOnPlane(nodes[i] - nodes[(i + n - 1) % n], engine::kUp);
    const Vec3 out = engine::projectOnPlane(nodes[(i + 1) % n] - nodes[i], engine::kUp);
    const float span = 0.5f * (engine::magnitude(in) + engine::magnitude(out));
    // Turn in radians per unit of ground length: a right angle between two sides of 10 gives 1.571
    // / 10, about 0.157.
    bends[i] = span > 0 ? engine::angle(in, out) * engine::kDegToRad / span : 0.0f;
  }
  return bends;
}

}  // namespace

// Bends are taken from the path's own corners, not from the nodes passed in, because dropped
// repeats would shift the indices away from the segments.
PathTracker::PathTracker(std::vector<Vec3> nodes, PathTrackerSettings settings)
    : path_(std::move(nodes)), bends_(nodeBends(path_.corners())), settings_(settings) {}

float PathTracker::locate(const Vec3& position) {
  if (path_.empty()) return along_ = 0;
  float here = along_ < 0 ? path_.nearestDistance(position)
                          : path_.nearestDistance(position, along_, settings_.searchWindow);
  // The windowed search can settle on the wrong stretch after a jump, so a result too far away is
  // replaced by a search of the whole loop.
  if (engine::distance(path_.pointAt(here), position) > settings_.lostDistance)
    here = path_.nearestDistance(position);
  return along_ = here;
}

Pursuit PathTracker::pursue(const Vec3& position, const Vec3& forward, float lookAhead) const {
  Pursuit p;
  p.aim = engine::projectOnPlane(path_.pointAt(std::max(along_, 0.0f) + lookAhead) - position, engine::kUp);
  const Vec3 nose = engine::projectOnPlane(forward, engine::kUp);
  p.angle = engine::signedAngle(nose, p.aim, engine::kUp) * engine::kDegToRad;
  return p;
}

float PathTracker::sharpestBendAhead(float reach, float step) const {
  if (path_.empty() || step <= 0) return 0;
  const float from = std::max(along_, 0.0f);
  float bend = 0;
  std::size_t segment = ClosedPath::kNoSegment;
  for (float d = from; d <= from + reach; d += step) {
    segment = path_.segmentAt(engine::repeat(d, path_.length()), segment);
    bend = std::max(bend, bends_[segment]);
  }
  return bend;
}

bool PathTracker::watchProgress(float now, const ProgressWatchSettings& settings) {
  if (path_.empty() || along_ < 0) {
    markAlong_ = -1;
    return false;
  }
  // Gains are wrapped to within half a loop either way: on a length of 100, going from 95 to 5
  // counts as 10, not -90.
  const float length = path_.length();
  // Distance gained along the loop since the mark (the finish line wraps it round).
  const float gained =
      markAlong_ < 0 ? 0 : engine::repeat(along_ - markAlong_ + length / 2, length) - length / 2;
  if (markAlong_ < 0 || gained > settings.distance) {
    markAlong_ = along_;
    markTime_ = now;
  } else if (now - markTime_ > settings.seconds && now >= recoverUntil_) {
    // The mark's place stays put while its clock restarts, so another recovery needs a further
    // full wait without enough gain.
    recoverUntil_ = now + settings.recoverSeconds;
    markTime_ = now;
  }
  return now < recoverUntil_;
}

}  // namespace kits::widgets
