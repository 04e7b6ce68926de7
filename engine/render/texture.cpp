/*
 * Builds a sprite whose rectangle spans the texture: 64 by 32 pixels give (0, 0, 64, 32).
 */
#include "engine/render/texture.hpp"

namespace engine {

Sprite Sprite::of(const Texture& texture, glm::vec2 pivot, float pixelsPerUnit) {
  return Sprite{texture.name, texture,
                glm::vec4(0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)), pivot,
                pixelsPerUnit};
}

}  // namespace engine
