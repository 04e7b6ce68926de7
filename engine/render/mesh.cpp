/*
 * Maintains bounding boxes and mesh arrays, derives bounds and normals from them, and builds a box
 * mesh. The setters only store their arrays, so after changing vertices a caller runs
 * recalculateBounds(), and recalculateNormals() once the matching triangles are in place too.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>

#include "engine/assert.hpp"

namespace engine {

bool Bounds::contains(const glm::vec3& p) const {
  const glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// The current box always counts, even a default one, which is the single point at the origin;
// start from a box centred on the first point to avoid including the origin.
void Bounds::encapsulate(const glm::vec3& p) {
  const glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

void Mesh::setVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  ++version_;
}

void Mesh::setTriangles(std::vector<int> triangles) {
  TRIDRIVE_ASSERT(triangles.size() % 3 == 0, "triangles come in threes");
  triangles_ = std::move(triangles);
}

void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  glm::vec3 lo = vertices_.front(), hi = vertices_.front();
  for (const glm::vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::recalculateNormals() {
  std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0));
  const auto count = static_cast<int>(vertices_.size());
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // A triangle with an index outside the vertex array is skipped, which keeps the reads and the
    // sums below within bounds.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    // Unnormalised: larger triangles weigh more. Triangles wound clockwise seen from the front
    // face out, as the games' meshes are.
    const glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float len = glm::length(n);
    // Vertices that no valid triangle uses, or whose normals cancel out, get a zero normal rather
    // than NaN from dividing by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0);
  }
  normals_ = std::move(normals);
}

std::shared_ptr<Mesh> Mesh::box(glm::vec3 size, std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  const glm::vec3 h = size * 0.5f;
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<int> triangles;
  // One quad per face so that each face keeps its own normal.
  const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : axes) {
    // u must not be parallel to n or the cross product would vanish, so the y faces take x and the
    // others y. As v = n × u, u × v gives n back, and the corner order below agrees with
    // recalculateNormals().
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const int base = static_cast<int>(vertices.size());
    for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      // The sum has ±1 in each axis, and h scales it to a corner: size (2, 4, 6) turns (1, -1, -1)
      // into (1, -2, -3).
      vertices.push_back((n + u * c.x + v * c.y) * h);
      normals.push_back(n);
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh->setVertices(std::move(vertices));
  mesh->setNormals(std::move(normals));
  mesh->setTriangles(std::move(triangles));
  mesh->recalculateBounds();
  return mesh;
}

}  // namespace engine
