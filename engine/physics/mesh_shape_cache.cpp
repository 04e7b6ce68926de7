// Triangle mesh shapes built once per process (engine/physics/detail/mesh_shape_cache.hpp).

#include "engine/physics/detail/mesh_shape_cache.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace engine::detail {

namespace {

// Meshes smaller than this are rebuilt each time: cheap to build, and not worth keeping for the
// life of the process (tests make many one-off ones).
constexpr std::size_t kSharedFromTriangles = 64;

// A cheap key: the sizes and a sample of the data (the lookup compares whole meshes anyway).
template <class T>
std::uint64_t sampleHash(std::uint64_t h, const std::vector<T>& values) {
  h = (h ^ values.size()) * 0x100000001B3ull;
  const std::size_t stride = std::max<std::size_t>(1, values.size() / 256);
  for (std::size_t i = 0; i < values.size(); i += stride) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &values[i], std::min(sizeof bits, sizeof(T)));
    h = (h ^ bits) * 0x100000001B3ull;  // FNV-1a over words
  }
  return h;
}

std::shared_ptr<MeshShapeData> build(std::vector<btScalar> vertices, std::vector<int> indices) {
  auto data = std::make_shared<MeshShapeData>();
  data->vertices = std::move(vertices);
  data->indices = std::move(indices);
  data->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data->indices.size() / 3), data->indices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(data->vertices.size() / 3), data->vertices.data(),
      3 * static_cast<int>(sizeof(btScalar)));
  data->built = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true, true);
  data->edges = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(data->built.get(), data->edges.get());
  // Later shapes over these triangles take the bounds as measured here, not measuring again.
  data->array->setPremadeAabb(data->built->getLocalAabbMin(), data->built->getLocalAabbMax());
  data->rays = MeshRayGrid::build(*data->built, data->vertices, data->indices);
  return data;
}

}  // namespace

std::shared_ptr<const MeshShapeData> sharedMeshShape(std::vector<btScalar> vertices,
                                                     std::vector<int> indices) {
  if (indices.size() / 3 < kSharedFromTriangles) return build(std::move(vertices), std::move(indices));
  const std::uint64_t key = sampleHash(sampleHash(0xCBF29CE484222325ull, vertices), indices);
  static std::mutex mutex;
  static std::unordered_multimap<std::uint64_t, std::shared_ptr<const MeshShapeData>> shared;
  // Held while building: a second thread wanting the same track waits for the first build.
  const std::lock_guard lock(mutex);
  const auto [first, last] = shared.equal_range(key);
  for (auto it = first; it != last; ++it) {
    const MeshShapeData& known = *it->second;
    if (known.indices == indices && known.vertices.size() == vertices.size() &&
        std::memcmp(known.vertices.data(), vertices.data(), vertices.size() * sizeof(btScalar)) == 0)
      return it->second;
  }
  std::shared_ptr<const MeshShapeData> made = build(std::move(vertices), std::move(indices));
  shared.emplace(key, made);
  return made;
}

std::unique_ptr<btBvhTriangleMeshShape> meshShapeOver(const MeshShapeData& data) {
  // Bullet's interfaces take these without const; the shapes only read them.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(data.array.get(), true, false);
  shape->setOptimizedBvh(data.built->getOptimizedBvh());
  shape->setTriangleInfoMap(data.edges.get());
  return shape;
}

}  // namespace engine::detail
