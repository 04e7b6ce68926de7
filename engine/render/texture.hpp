#pragma once
// Handles to images: a texture (name and pixel size) and a sprite cut from one. Small values,
// copied freely; the headless build holds no pixels, the frontend loads them by name.

#include <glm/glm.hpp>
#include <string>

namespace engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;

  /// A handle that names a texture (the empty one means "none").
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const Texture&) const = default;
};

struct Sprite {
  std::string name;
  Texture texture;
  /// Pixel rectangle inside the texture: x, y, width, height.
  glm::vec4 rect{0, 0, 0, 0};
  /// 0..1 inside the rectangle; (0.5, 0.5) is the centre.
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  /// A sprite covering a whole texture, named after it.
  static Sprite of(const Texture& texture, glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  explicit operator bool() const { return !name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
