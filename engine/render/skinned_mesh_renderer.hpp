#pragma once
// Draws a mesh deformed by bones (characters, animals); it holds its own mesh.

#include <vector>

#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() : Renderer(RendererKind::SkinnedMesh) {}
  MeshPtr sharedMesh;
};

}  // namespace engine
