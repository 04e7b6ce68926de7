#pragma once
// The 3D view: every shown renderer of the open scenes through the main camera. Meshes with
// their material colours under the first directional light and the ambient light; objects with
// a body but nothing drawn as their colliders' shapes; particle systems as points; trails and
// line renderers as lines; the sky's colour behind. A mesh whose filter names a procedural
// model is drawn as that model, fitted to the mesh's bounds. Needs a current OpenGL 3.3 context.

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/object.hpp"
#include "engine/render/color.hpp"
#include "frontend/effects_renderer.hpp"
#include "frontend/procedural_models.hpp"

namespace engine {
class Camera;
class Mesh;
class GameObject;
class TrailRenderer;
class World;
}  // namespace engine

namespace frontend {

/// What one frame drew, for the frame-time overlay and the benchmark.
struct SceneStats {
  int drawCalls = 0;
  int triangles = 0;
  int points = 0;
};

class SceneRenderer {
 public:
  /// A car body's paint job: the paint shop's pattern (0 none) and sticker (0 none).
  struct Paint {
    int pattern = 0;
    int sticker = 0;
  };
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Clears to the sky and draws the scene into the current framebuffer of the given size.
  SceneStats draw(engine::World& world, int width, int height);

  /// The view-projection of the camera used in the last draw (for labels placed in 3D).
  const glm::mat4& viewProjection() const { return viewProjection_; }

 private:
  struct GpuMesh {
    std::weak_ptr<engine::Mesh> source;
    unsigned vao = 0;
    unsigned vbo = 0;
    int vertexCount = 0;
    int version = -1;
    bool used = false;
  };
  struct Draw {
    unsigned vao;
    int count;
    glm::mat4 model;
    engine::Color color;
    bool glow = false;
    Paint paint{};
    int surface = 0;  // a SurfaceKind: the ground's detail
  };
  struct Road {
    std::weak_ptr<engine::Mesh> source;
    int version = -1;
    float halfWidth = 0;
    RoadMarkings markings;
  };
  GpuMesh& meshFor(const std::shared_ptr<engine::Mesh>& mesh);
  GpuMesh& primitive(int kind);
  const RoadMarkings& roadFor(const std::shared_ptr<engine::Mesh>& surface, float halfWidth);
  void upload(GpuMesh& gpu, const engine::Mesh& mesh);
  void collect(engine::World& world, const engine::Camera& camera);
  void releaseUnused();

  unsigned program_ = 0;
  unsigned skyProgram_ = 0;
  unsigned skyVao_ = 0;
  unsigned detail_ = 0;                   // the ground's detail texture
  std::shared_ptr<engine::Mesh> shadow_;  // a unit disc for blob shadows
  std::map<const engine::Mesh*, GpuMesh> meshes_;
  std::vector<std::shared_ptr<engine::Mesh>> primitives_;  // box, sphere
  ProceduralModels models_;
  EffectsRenderer effects_;
  std::map<const engine::Mesh*, Road> roads_;  // each track surface's markings, by surface mesh
  std::vector<Draw> opaque_;
  std::vector<Draw> transparent_;
  glm::mat4 view_{1};
  glm::mat4 viewProjection_{1};
  glm::vec3 eye_{0};
};

}  // namespace frontend
