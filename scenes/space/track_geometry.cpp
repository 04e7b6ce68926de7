#include "scenes/space/track_geometry.hpp"

#include "engine/assert.hpp"

namespace scenes::space {

using engine::Vec3;

namespace {

// Adds the quad a-b-c-d (clockwise seen from its front) as two triangles.
void addQuad(std::vector<int>& tris, int a, int b, int c, int d) {
  tris.insert(tris.end(), {a, b, c, a, c, d});
}

}  // namespace

TriangleMesh surfaceMesh(const CentreLine& line, const TrackDimensions& dims) {
  const int n = static_cast<int>(line.size());
  const float reach = dims.halfWidth + dims.wallThickness + dims.apron;
  TriangleMesh mesh;
  mesh.vertices.reserve(static_cast<std::size_t>(n) * 3);
  for (int k = 0; k < n; ++k) {
    const TrackFrame f = line.at(line.spacing() * static_cast<float>(k));
    mesh.vertices.push_back(f.position - f.right * reach);
    mesh.vertices.push_back(f.position);
    mesh.vertices.push_back(f.position + f.right * reach);
  }
  mesh.triangles.reserve(static_cast<std::size_t>(n) * 12);
  for (int k = 0; k < n; ++k) {
    const int a = 3 * k;
    const int b = 3 * ((k + 1) % n);
    addQuad(mesh.triangles, a, b, b + 1, a + 1);
    addQuad(mesh.triangles, a + 1, b + 1, b + 2, a + 2);
  }
  return mesh;
}

TriangleMesh wallMesh(const CentreLine& line, const TrackDimensions& dims, int side) {
  TRIDRIVE_ASSERT((side == 1 || side == -1), "a wall stands on the right (+1) or the left (-1)");
  const int n = static_cast<int>(line.size());
  const float s = static_cast<float>(side);
  TriangleMesh mesh;
  mesh.vertices.reserve(static_cast<std::size_t>(n) * 4);
  for (int k = 0; k < n; ++k) {
    const TrackFrame f = line.at(line.spacing() * static_cast<float>(k));
    const Vec3 inner = f.position + f.right * (s * dims.halfWidth);
    const Vec3 outer = f.position + f.right * (s * (dims.halfWidth + dims.wallThickness));
    const Vec3 up(0, dims.wallHeight, 0);
    // Four corners of the cross-section: inner foot, inner top, outer top, outer foot.
    mesh.vertices.insert(mesh.vertices.end(), {inner, inner + up, outer + up, outer});
  }
  mesh.triangles.reserve(static_cast<std::size_t>(n) * 18);
  for (int k = 0; k < n; ++k) {
    const int a = 4 * k;
    const int b = 4 * ((k + 1) % n);
    // Each band quad joins corner c of this section to corner c of the next, facing away from
    // the wall's inside; the left wall is the mirror image of the right.
    for (int c = 0; c < 3; ++c) {
      if (side > 0)
        addQuad(mesh.triangles, a + c, b + c, b + c + 1, a + c + 1);
      else
        addQuad(mesh.triangles, a + c, a + c + 1, b + c + 1, b + c);
    }
  }
  return mesh;
}

std::vector<float> evenDistances(float length, int count, float firstDistance) {
  std::vector<float> out;
  if (count <= 0 || length <= 0) return out;
  const float step = (length - firstDistance) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) out.push_back(firstDistance + step * static_cast<float>(i));
  return out;
}

}  // namespace scenes::space
