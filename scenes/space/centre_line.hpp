#pragma once
// The closed centre line of a hover-race track: a shape in the ground plane, sampled at even
// arc-length steps with a driving frame at every sample.
//
// Shapes are polar: the radius is a sum of cosine waves of the angle round the centre, so every
// shape is a simple loop (it never crosses itself). The track runs the way the angle grows;
// distance 0 is the middle of the loop's straightest stretch, where the start line goes.

#include <cstddef>
#include <vector>

#include "engine/math.hpp"

namespace scenes::space {

struct TrackShape {
  struct Wave {
    int order = 2;        // waves per loop
    float amplitude = 0;  // share of the mean radius
    float phaseDegrees = 0;
  };
  /// Mean radius in world units.
  float radius = 300;
  /// Stretch of the loop along world x and z.
  float stretchX = 1;
  float stretchZ = 1;
  std::vector<Wave> waves{};
  /// Rise and fall of the surface: peak height in units and number of hills per loop.
  float hillHeight = 0;
  int hills = 0;
};

/// A place on the centre line: where it is and which way the track runs.
struct TrackFrame {
  engine::Vec3 position;
  engine::Vec3 forward;  // unit, along the direction of travel
  engine::Vec3 right;    // unit, horizontal, to the driver's right
};

class CentreLine {
 public:
  /// Samples `shape` every `spacing` units (the last step is stretched to close the loop).
  CentreLine(const TrackShape& shape, float spacing);

  float length() const { return length_; }
  float spacing() const { return spacing_; }
  std::size_t size() const { return points_.size(); }
  const std::vector<engine::Vec3>& points() const { return points_; }
  const engine::Vec3& point(std::size_t i) const { return points_[i % points_.size()]; }
  /// Unsigned curvature (1 / turning radius) at a sample, per unit of length.
  float curvature(std::size_t i) const { return curvature_[i % curvature_.size()]; }
  /// Largest curvature between two distances along the loop (either may exceed the length).
  float maxCurvature(float fromDistance, float toDistance) const;

  /// The frame at any distance along the loop (wrapped); linear between samples.
  TrackFrame at(float distance) const;
  /// Corners of the line shifted sideways by `offset` (positive to the right) and up by `lift`.
  std::vector<engine::Vec3> offsetLine(float offset, float lift) const;

 private:
  std::vector<engine::Vec3> points_;
  std::vector<engine::Vec3> forwards_;
  std::vector<engine::Vec3> rights_;
  std::vector<float> curvature_;
  float spacing_ = 0;
  float length_ = 0;
};

}  // namespace scenes::space
