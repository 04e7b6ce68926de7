#pragma once
// A material: shader name and named properties (colours, floats, textures with offset and scale).
// Materials are shared by every renderer that holds the same pointer; Renderer::material() gives
// a renderer its own copy on first use.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, std::string shader = "Standard")
      : name(std::move(name)), shader(std::move(shader)) {}
  /// Copies every property (an instance); the name is kept as given by the copier.
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;
  std::string shader = "Standard";

  // Main colour and texture ("_Color", "_MainTex").
  Color color() const { return getColor("_Color"); }
  void setColor(const Color& c) { setColor("_Color", c); }
  Texture mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(const Texture& t) { setTexture("_MainTex", t); }
  glm::vec2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
  void setMainTextureOffset(glm::vec2 offset) { setTextureOffset("_MainTex", offset); }
  glm::vec2 mainTextureScale() const { return getTextureScale("_MainTex"); }
  void setMainTextureScale(glm::vec2 scale) { setTextureScale("_MainTex", scale); }

  // Named properties; an unset colour reads white, an unset float 0, an unset texture none.
  Color getColor(std::string_view property) const;
  void setColor(std::string_view property, const Color& c);
  float getFloat(std::string_view property) const;
  void setFloat(std::string_view property, float value);
  Texture getTexture(std::string_view property) const;
  void setTexture(std::string_view property, const Texture& texture);
  glm::vec2 getTextureOffset(std::string_view property) const;
  void setTextureOffset(std::string_view property, glm::vec2 offset);
  glm::vec2 getTextureScale(std::string_view property) const;
  void setTextureScale(std::string_view property, glm::vec2 scale);
  /// Set on this material (any kind).
  bool hasProperty(std::string_view property) const;

  void enableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void disableKeyword(std::string_view keyword);
  bool isKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Texture, std::less<>>& textures() const { return textures_; }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Texture, std::less<>> textures_;
  std::map<std::string, glm::vec2, std::less<>> offsets_;
  std::map<std::string, glm::vec2, std::less<>> scales_;
  std::set<std::string, std::less<>> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

/// A new shared material.
inline MaterialPtr makeMaterial(std::string name, Color color = Color::white) {
  auto m = std::make_shared<Material>(std::move(name));
  m->setColor(color);
  return m;
}

}  // namespace engine
