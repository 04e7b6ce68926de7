/*
 * Builds low-polygon solids in code by appending vertices and index triples to two growing lists.
 * The solids break down into quads and triangles, some by way of another solid: a box is a
 * two-section loft and a cylinder is a frustum with equal radii. Several shapes can go into one
 * object, since each face indexes from the current end of the vertex list. The final step moves
 * both lists into an engine mesh.
 */
#include "frontend/model_shape.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace frontend {

namespace {

// Step 1 of 4 gives half pi; step equal to steps gives the full circle, which closes a ring.
float turnOf(int step, int steps) {
  return 2 * std::numbers::pi_v<float> * static_cast<float>(step) / static_cast<float>(steps);
}

// Two unit vectors square to `axis` and to each other.
std::pair<glm::vec3, glm::vec3> basisAround(glm::vec3 axis) {
  // The helper must not be parallel to the axis, or the cross product would be zero and could not
  // be normalized. An axis near vertical therefore takes X instead of Y.
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
  // This second vector has unit length only if the axis does.
  return {u, glm::cross(axis, u)};
}

// A fixed scatter in [-1, 1] for a vertex number.
float jitter(unsigned n) {
  n = (n ^ 0x9e3779b9u) * 0x85ebca6bu;
  n ^= n >> 13;
  n *= 0xc2b2ae35u;
  n ^= n >> 16;
  // The low 16 bits map 0 to -1 and 65535 to 1.
  return static_cast<float>(n & 0xffffu) / 32767.5f - 1;
}

}  // namespace

void ModelShape::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  // Taken before the insert, so it is the index of the first new corner: a second quad gets 4, 5,
  // 6 and 4, 6, 7. Corners are never shared between faces.
  const int i = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), {a, b, c, d});
  triangles_.insert(triangles_.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void ModelShape::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const int i = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), {a, b, c});
  triangles_.insert(triangles_.end(), {i, i + 1, i + 2});
}

void ModelShape::box(glm::vec3 center, glm::vec3 size) {
  const float h = size.y / 2, w = size.x / 2;
  loft({{center.z - size.z / 2, center.y - h, center.y + h, w, w, center.x},
        {center.z + size.z / 2, center.y - h, center.y + h, w, w, center.x}});
}

// Each section is a trapezoid square to Z, with half-width w0 at height y0 and w1 at y1. The list
// must not be empty, because both end caps read it unconditionally.
void ModelShape::loft(const std::vector<LoftSection>& sections) {
  auto corners = [](const LoftSection& s) {
    return std::array<glm::vec3, 4>{glm::vec3(s.x - s.w0, s.y0, s.z), glm::vec3(s.x + s.w0, s.y0, s.z),
                                    glm::vec3(s.x + s.w1, s.y1, s.z), glm::vec3(s.x - s.w1, s.y1, s.z)};
  };
  for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
    const auto a = corners(sections[i]), b = corners(sections[i + 1]);
    // The modulo joins corner 3 back to corner 0, giving four walls per pair of sections.
    for (std::size_t k = 0; k < 4; ++k) quad(a[k], a[(k + 1) % 4], b[(k + 1) % 4], b[k]);
  }
  const auto first = corners(sections.front()), last = corners(sections.back());
  quad(first[0], first[1], first[2], first[3]);
  quad(last[0], last[1], last[2], last[3]);
}

void ModelShape::cylinderX(glm::vec3 center, float radius, float width, int segments) {
  frustum(center - glm::vec3(width / 2, 0, 0), {1, 0, 0}, width, radius, radius, segments);
}

// The axis must be a unit vector, or the length and the roundness of the rings go wrong.
void ModelShape::frustum(glm::vec3 base, glm::vec3 axis, float length, float r0, float r1, int segments) {
  const auto [u, v] = basisAround(axis);
  const glm::vec3 top = base + axis * length;
  auto ring = [&, u = u, v = v](int s, glm::vec3 at, float r) {
    const float a = turnOf(s, segments);
    return at + (u * std::cos(a) + v * std::sin(a)) * r;
  };
  for (int s = 0; s < segments; ++s) {
    quad(ring(s, base, r0), ring(s + 1, base, r0), ring(s + 1, top, r1), ring(s, top, r1));
    triangle(base, ring(s + 1, base, r0), ring(s, base, r0));
    // With r1 at zero the shape is a cone, whose top cap would have no area.
    if (r1 > 0) triangle(top, ring(s, top, r1), ring(s + 1, top, r1));
  }
}

void ModelShape::ellipsoid(glm::vec3 center, glm::vec3 radii, int rings, int segments, float roughness) {
  auto at = [&](int r, int s) {
    const float phi = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    // Wrapping the step makes the last column reuse the exact points of the first.
    const float theta = turnOf(s % segments, segments);
    // The poles and the seam share their scatter, so the surface stays closed.
    const unsigned key = r == 0 || r == rings ? static_cast<unsigned>(r) * 977u
                                              : static_cast<unsigned>(r * 131 + s % segments);
    // Roughness 0.1 scales a point by 0.9 to 1.1. The key depends only on ring and segment, so
    // equal counts repeat the same bumps.
    const float bump = 1 + roughness * jitter(key);
    return center +
           glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)) *
               radii * bump;
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
}

void ModelShape::gem(glm::vec3 center, float radius, float up, float down, int sides, float table) {
  auto ring = [&](int s, float r, float y) {
    // The half-step offset puts a flat side, not a corner, toward +X.
    const float a = turnOf(s, sides) + std::numbers::pi_v<float> / static_cast<float>(sides);
    return center + glm::vec3(r * std::cos(a), y, r * std::sin(a));
  };
  const glm::vec3 bottom = center - glm::vec3(0, down, 0);
  for (int s = 0; s < sides; ++s) {
    triangle(ring(s, radius, 0), ring(s + 1, radius, 0), bottom);
    if (table > 0) {
      quad(ring(s, radius, 0), ring(s, table, up), ring(s + 1, table, up), ring(s + 1, radius, 0));
      triangle(center + glm::vec3(0, up, 0), ring(s + 1, table, up), ring(s, table, up));
    } else {
      // Without a table the upper facets meet in a single point.
      triangle(ring(s, radius, 0), center + glm::vec3(0, up, 0), ring(s + 1, radius, 0));
    }
  }
}

void ModelShape::disc(glm::vec3 center, float rx, float rz, int segments) {
  for (int s = 0; s < segments; ++s) {
    const float a0 = turnOf(s, segments), a1 = turnOf(s + 1, segments);
    triangle(center, center + glm::vec3(rx * std::cos(a0), 0, rz * std::sin(a0)),
             center + glm::vec3(rx * std::cos(a1), 0, rz * std::sin(a1)));
  }
}

void ModelShape::prismZ(const std::vector<glm::vec2>& outline, float z0, float z1) {
  const std::size_t n = outline.size();
  if (n < 3) return;
  auto at = [&](std::size_t i, float z) { return glm::vec3(outline[i % n], z); };
  for (std::size_t i = 0; i < n; ++i) quad(at(i, z0), at(i + 1, z0), at(i + 1, z1), at(i, z1));
  // A fan from corner 0 fills each cap, so the outline should be convex: four corners give two
  // triangles per cap.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    triangle(at(0, z0), at(i, z0), at(i + 1, z0));
    triangle(at(0, z1), at(i + 1, z1), at(i, z1));
  }
}

// Callable only on an rvalue, as in std::move(shape).mesh(name), because it gives the lists away.
engine::MeshPtr ModelShape::mesh(std::string name) && {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::move(name);
  mesh->setVertices(std::move(vertices_));
  mesh->setTriangles(std::move(triangles_));
  mesh->recalculateBounds();
  return mesh;
}

}  // namespace frontend
