#pragma once
// A polyline through points, in world or local space.

#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(RendererKind::Line) {}
  std::vector<glm::vec3> positions;
  float startWidth = 1;
  float endWidth = 1;
  Color startColor = Color::white;
  Color endColor = Color::white;
  bool useWorldSpace = true;
};

}  // namespace engine
