#pragma once
// Draws the mesh of the object's MeshFilter.

#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(RendererKind::Mesh) {}
};

}  // namespace engine
