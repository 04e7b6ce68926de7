/*
 * Checks a triangle mesh completely before storing it, so a refused mesh leaves the previous
 * arrays untouched, while an accepted one is moved in and marks the shape for rebuilding.
 */
#include "engine/physics/mesh_collider.hpp"

#include <fmt/format.h>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics/detail/physics_impl.hpp"

namespace engine {

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
  setMesh(std::move(vertices), std::move(indices));
}

bool MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
  // The object may not be attached yet (constructor); name it when it is.
  const std::string owner = isSimulated() || started() ? gameObject().name() : std::string("a new object");
  std::string problem;
  if (indices.empty()) {
    problem = "it has no triangles";
  } else if (indices.size() % 3 != 0) {
    problem = fmt::format("{} indices is not a whole number of triangles", indices.size());
  } else {
    for (std::uint32_t index : indices) {
      // With 4 vertices, indices 0 to 3 pass and 4 is refused; the shape built later reads
      // vertices through these indices.
      if (index >= vertices.size()) {
        problem = fmt::format("index {} is out of range of {} vertices", index, vertices.size());
        break;
      }
    }
    // Runs even after an index problem, whose message a bad vertex then replaces, so one reason is
    // logged.
    for (const Vec3& v : vertices) {
      if (!detail::finite(v)) {
        problem = "a vertex is not finite";
        break;
      }
    }
  }
  if (!problem.empty()) {
    logError(fmt::format("MeshCollider on {}: mesh refused, {}", owner, problem));
    return false;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shapeChanged();
  return true;
}

}  // namespace engine
