#pragma once
// A ribbon left behind a moving object.

#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  TrailRenderer() : Renderer(RendererKind::Trail) {}
  /// Seconds a trail point lives.
  float time = 5;
  float startWidth = 1;
  float endWidth = 0;
  bool emitting = true;
  /// Drops the trail drawn so far (the frontend reads the count to know).
  void clear() { ++clears_; }
  int clearCount() const { return clears_; }

 private:
  int clears_ = 0;
};

}  // namespace engine
