#pragma once
// Triangle mesh data: vertices, normals, uvs and triangle indices, with cached bounds that
// recalculateBounds() refreshes after the vertices change.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Axis-aligned box: centre and half-size.
struct Bounds {
  glm::vec3 center{0, 0, 0};
  glm::vec3 extents{0, 0, 0};

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  bool contains(const glm::vec3& p) const;
  /// Grows the box to hold p.
  void encapsulate(const glm::vec3& p);
  bool operator==(const Bounds&) const = default;
};

class Mesh {
 public:
  std::string name;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  /// Replaces the vertices; bounds stay as they were until recalculateBounds().
  void setVertices(std::vector<glm::vec3> vertices);
  const std::vector<glm::vec3>& normals() const { return normals_; }
  void setNormals(std::vector<glm::vec3> normals) { normals_ = std::move(normals); }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  void setUv(std::vector<glm::vec2> uv) { uv_ = std::move(uv); }
  /// Three vertex indices per triangle.
  const std::vector<int>& triangles() const { return triangles_; }
  void setTriangles(std::vector<int> triangles);

  const Bounds& bounds() const { return bounds_; }
  void recalculateBounds();
  /// Area-weighted vertex normals from the triangles.
  void recalculateNormals();
  /// How many times the vertices were replaced (the frontend re-uploads on change).
  int version() const { return version_; }

  /// A box of the given size centred on the origin (24 vertices, 12 triangles).
  static std::shared_ptr<Mesh> box(glm::vec3 size = {1, 1, 1}, std::string name = "Cube");

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<int> triangles_;
  Bounds bounds_;
  int version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
