#pragma once
// A triangle mesh in its object's local frame (the tracks). Static: on a moving body it is
// not part of the body's shape (a log line says so); on a kinematic body or without a body it
// collides as a static surface that follows its object.

#include <cstdint>
#include <vector>

#include "engine/physics/collider.hpp"

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  /// Same as setMesh.
  MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);

  /// Three indices a triangle. A mesh with no triangles, an index count that is not a multiple
  /// of three, an index out of range or a non-finite vertex is refused with a log line (the
  /// previous mesh stays).
  bool setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
