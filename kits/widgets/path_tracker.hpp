#pragma once
// Pursuit of a closed path of nodes by a vehicle that steers itself (the autopilots, the
// opponents): where along the path the vehicle is, the point it aims at a look-ahead past that,
// the sharpest bend ahead for the speed it may carry, and a watch on its progress for when it is
// stuck.
//
// Units are the path's (world units along it); times are the caller's clock (seconds of game
// time). Bends are curvatures: a node's turning angle over the mean length of its two sides, in
// radians per unit, measured on the ground plane (engine::kUp).

#include <cstddef>
#include <vector>

#include "engine/math.hpp"
#include "kits/widgets/path_follower.hpp"

namespace kits::widgets {

struct PathTrackerSettings {
  /// How far along the path either way the vehicle is looked for from its last place.
  float searchWindow = 60;
  /// Farther than this from the path point found nearby, the vehicle is looked for on the whole
  /// path (a reset, a crash, a respawn).
  float lostDistance = 40;
};

/// A vehicle that gains less than `distance` along the path in `seconds` is stuck; it then
/// recovers for `recoverSeconds` (what recovering means is the caller's: backing off, a push).
struct ProgressWatchSettings {
  float distance = 4;
  float seconds = 1.5f;
  float recoverSeconds = 1;
};

/// Where the vehicle should aim: the point `lookAhead` past its place on the path, and the
/// signed angle from its nose to that point about the up axis (radians, positive to the right,
/// both on the ground plane.
struct Pursuit {
  engine::Vec3 aim;
  float angle = 0;
};

class PathTracker {
 public:
  PathTracker() = default;
  /// Nodes in the direction of travel; the last joins the first.
  explicit PathTracker(std::vector<engine::Vec3> nodes, PathTrackerSettings settings = {});

  const ClosedPath& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  /// Curvature at each node of the path (0 at every node of a path of fewer than three).
  const std::vector<float>& bends() const { return bends_; }

  /// Finds the vehicle's place along the path (near the last one first) and remembers it.
  float locate(const engine::Vec3& position);
  /// The last place found, or -1 before the first `locate` or after `forget`.
  float along() const { return along_; }
  /// The vehicle was moved (a respawn): the next `locate` searches the whole path.
  void forget() { along_ = -1; }

  /// Pursuit from `position` heading along `forward` toward the point `lookAhead` past the last
  /// place found.
  Pursuit pursue(const engine::Vec3& position, const engine::Vec3& forward, float lookAhead) const;
  /// The sharpest bend within `reach` past the last place found, sampled every `step`.
  float sharpestBendAhead(float reach, float step) const;

  /// Call once a frame while the vehicle is racing, after `locate`: true while it recovers from
  /// being stuck. `resetWatch` forgets the progress mark (the vehicle stopped racing).
  bool watchProgress(float now, const ProgressWatchSettings& settings);
  void resetWatch() { markAlong_ = -1; }

 private:
  ClosedPath path_;
  std::vector<float> bends_;
  PathTrackerSettings settings_;
  float along_ = -1;
  float markAlong_ = -1;     // where along the path the vehicle was at the last mark
  float markTime_ = 0;       // the caller's time of that mark
  float recoverUntil_ = -1;  // the caller's time the recovery ends
};

}  // namespace kits::widgets
