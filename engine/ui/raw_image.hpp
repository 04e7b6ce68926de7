#pragma once
// A whole texture on the interface (no sprite cut).

#include <glm/glm.hpp>

#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class RawImage : public Graphic {
 public:
  Texture texture;
  /// Part of the texture shown: x, y, width, height in 0..1.
  glm::vec4 uvRect{0, 0, 1, 1};
};

}  // namespace engine
