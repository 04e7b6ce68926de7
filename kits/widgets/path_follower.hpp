#pragma once
// A path animation: carries its object round a closed polyline at a speed, kinematically.
//
// The object is placed directly every physics step (no forces), so a kinematic rigid body on it
// is carried along and its triggers see every point it passes in step order. Distances are in
// world units along the polyline, speeds in units per second of game time; nothing moves at time
// scale 0.

#include <cstddef>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace kits::widgets {

/// A closed polyline measured by arc length: the last corner joins the first.
class ClosedPath {
 public:
  ClosedPath() = default;
  /// Repeated neighbouring corners are dropped; fewer than two distinct corners give an empty
  /// path (length 0) on which every query returns the first corner or the origin.
  explicit ClosedPath(std::vector<engine::Vec3> corners);

  const std::vector<engine::Vec3>& corners() const { return corners_; }
  /// Length of the whole loop, closing segment included.
  float length() const { return length_; }
  bool empty() const { return length_ <= 0; }

  /// The point `distance` along the loop from the first corner; any distance wraps round.
  engine::Vec3 pointAt(float distance) const;
  /// The same, its segment searched from `*segment` onward and left there (see segmentAt).
  engine::Vec3 pointAt(float distance, std::size_t* segment) const;
  /// Unit direction of travel at `distance` (the segment's direction; zero on an empty path).
  engine::Vec3 directionAt(float distance) const;
  /// Distance along the loop of the point of the path nearest to `point`, in [0, length).
  float nearestDistance(const engine::Vec3& point) const;
  /// The same among the segments within `window` units of the distance `around` (a walker
  /// that knows roughly where it is: cost grows with the window, not with the path).
  float nearestDistance(const engine::Vec3& point, float around, float window) const;

  /// Index of the segment holding a distance in [0, length).
  std::size_t segmentAt(float wrappedDistance) const;
  /// The same, searched forward from segment `hint` (a walk along the path whose distances
  /// mostly grow asks where its last step ended); any hint, kNoSegment too, gives the same answer.
  std::size_t segmentAt(float wrappedDistance, std::size_t hint) const;
  static constexpr std::size_t kNoSegment = static_cast<std::size_t>(-1);

 private:
  std::vector<engine::Vec3> corners_;
  std::vector<float> starts_;   // distance of each corner from the first
  std::vector<float> lengths_;  // length of the segment from each corner to the next
  float length_ = 0;
};

class PathFollower : public engine::Component {
 public:
  // --- set by the scene ------------------------------------------------------------------------
  /// Corners of the closed path, in world space.
  std::vector<engine::Vec3> points;
  /// Cruising speed in units per second of game time; may be changed while it runs.
  float speed = 10;
  /// Units per second squared toward `speed`; 0 or less jumps to it at once.
  float acceleration = 0;
  /// Where along the path the object is put when it is created.
  float startDistance = 0;
  /// Moves only while set; the object is placed on the path either way.
  bool playing = true;
  /// Turns the object to face along the path.
  bool faceAlongPath = true;
  /// The nose aims at the point this far ahead, which rounds off the polyline's corners.
  float turnLookAhead = 3;
  /// Up direction of the object while it faces along the path.
  engine::Vec3 up = engine::kUp;

  // --- operations ------------------------------------------------------------------------------
  void Play() { playing = true; }
  void Pause() { playing = false; }

  // --- state -----------------------------------------------------------------------------------
  /// Distance covered since creation (start distance excluded); laps = travelled / length.
  float travelled() const { return travelled_; }
  /// Current position along the loop, in [0, length).
  float distance() const;
  float currentSpeed() const { return currentSpeed_; }
  const ClosedPath& path() const { return path_; }
  /// Rebuilds the path from new corners and keeps the distance along it.
  void setPoints(std::vector<engine::Vec3> corners);

  void onCreate() override;
  void onPhysicsStep() override;
  void registerOperations(engine::Operations& ops) override;

 private:
  void place();

  ClosedPath path_;
  float travelled_ = 0;
  float currentSpeed_ = 0;
  std::size_t segment_ =
      ClosedPath::kNoSegment;  // the segment the last placing found, where the next looks first
};

}  // namespace kits::widgets
