#pragma once
// Throws its material's texture onto the surfaces in front of it (the paint shop's brush).

#include "engine/component.hpp"
#include "engine/render/material.hpp"

namespace engine {

class Projector : public Component {
 public:
  MaterialPtr material;
  bool orthographic = true;
  /// Half the height of the projected area in world units (orthographic only).
  float orthographicSize = 2;
  /// Degrees (perspective only).
  float fieldOfView = 30;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  float aspectRatio = 1;
  /// Layers the projection skips (bit per layer).
  unsigned ignoreLayers = 0;
};

}  // namespace engine
