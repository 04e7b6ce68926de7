#pragma once
// Triangles under construction for the window's procedural models: boxes, lofted bodies,
// cylinders, cones, ellipsoids and gems, flat-shaded (the window takes each face's normal), made
// into a mesh once.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/mesh.hpp"

namespace frontend {

/// A cross-section of a lofted body at one z: a trapezoid from `y0` (bottom, half-width `w0`) to
/// `y1` (top, half-width `w1`), centred on `x`.
struct LoftSection {
  float z;
  float y0;
  float y1;
  float w0;
  float w1;
  float x = 0;
};

class ModelShape {
 public:
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
  void box(glm::vec3 center, glm::vec3 size);
  /// Joins the sections (in z order) into a closed body.
  void loft(const std::vector<LoftSection>& sections);
  /// A closed cylinder along x (a wheel), `segments` sides.
  void cylinderX(glm::vec3 center, float radius, float width, int segments = 12);
  /// A closed frustum from `base` along the unit `axis` for `length`, radius `r0` at the base and
  /// `r1` at the far end (0 makes a cone).
  void frustum(glm::vec3 base, glm::vec3 axis, float length, float r0, float r1, int segments = 10);
  /// An ellipsoid of the given radii; `roughness` pushes each vertex in or out by up to that share
  /// of its radius, the same way every time (a boulder).
  void ellipsoid(glm::vec3 center, glm::vec3 radii, int rings = 6, int segments = 10, float roughness = 0);
  /// A gem: a ring of `sides` at `center` with radius `radius`, a point `up` above and `down`
  /// below, and a flat table of radius `table` on top when it is above 0.
  void gem(glm::vec3 center, float radius, float up, float down, int sides, float table = 0);
  /// A flat ellipse facing up (a glow pad).
  void disc(glm::vec3 center, float rx, float rz, int segments = 16);
  /// A convex outline in the xy plane extruded from `z0` to `z1`.
  void prismZ(const std::vector<glm::vec2>& outline, float z0, float z1);

  engine::MeshPtr mesh(std::string name) &&;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace frontend
