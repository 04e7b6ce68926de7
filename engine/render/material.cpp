/*
 * Keeps a material's named properties in one map per kind, all reached through the same two
 * helpers. Reading an unset name returns a default and adds nothing, so hasProperty() reports only
 * what was set, even if the value set equals the default.
 */
#include "engine/render/material.hpp"

namespace engine {

namespace {
template <class Map, class V>
V lookup(const Map& map, std::string_view key, V fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
// The key is copied into a std::string only when it is new; overwriting needs no allocation for
// the key.
template <class Map, class V>
void store(Map& map, std::string_view key, V value) {
  auto it = map.find(key);
  if (it == map.end())
    map.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}
}  // namespace

Color Material::getColor(std::string_view p) const { return lookup(colors_, p, Color::white); }
void Material::setColor(std::string_view p, const Color& c) { store(colors_, p, c); }
float Material::getFloat(std::string_view p) const { return lookup(floats_, p, 0.0f); }
void Material::setFloat(std::string_view p, float v) { store(floats_, p, v); }
Texture Material::getTexture(std::string_view p) const { return lookup(textures_, p, Texture{}); }
void Material::setTexture(std::string_view p, const Texture& t) { store(textures_, p, t); }
glm::vec2 Material::getTextureOffset(std::string_view p) const {
  return lookup(offsets_, p, glm::vec2(0, 0));
}
void Material::setTextureOffset(std::string_view p, glm::vec2 o) { store(offsets_, p, o); }
// Unset scale reads (1, 1), which leaves texture coordinates unchanged; zero would collapse them
// to a point.
glm::vec2 Material::getTextureScale(std::string_view p) const { return lookup(scales_, p, glm::vec2(1, 1)); }
void Material::setTextureScale(std::string_view p, glm::vec2 s) { store(scales_, p, s); }

bool Material::hasProperty(std::string_view p) const {
  return colors_.contains(p) || floats_.contains(p) || textures_.contains(p) || offsets_.contains(p) ||
         scales_.contains(p);
}

// Erases through an iterator because std::set::erase accepts a string_view key only from C++23. An
// absent keyword is ignored.
void Material::disableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

}  // namespace engine
