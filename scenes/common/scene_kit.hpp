#pragma once
// Small builders the race scenes are assembled from: interface widgets laid out in canvas
// pixels, and props made of a mesh, a material and a collider. Each returns the component the
// caller wires into scene fields.

#include <memory>
#include <string>

#include "engine/math.hpp"
#include "engine/operations.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace engine {
class Button;
class Canvas;
class Component;
class GameObject;
class Image;
class RawImage;
class Text;
class World;
}  // namespace engine

namespace scenes {

/// Where a widget sits in its parent: anchored position and size in canvas pixels, anchors in
/// 0..1 of the parent (both at the centre by default).
struct Layout {
  engine::Vec2 position{0, 0};
  engine::Vec2 size{200, 60};
  engine::Vec2 anchor{0.5f, 0.5f};
};

/// A plain interface node (a panel or a group) with its rect.
engine::GameObject& uiNode(engine::World& world, std::string name, engine::GameObject* parent,
                           const Layout& layout = {}, bool active = true);
engine::Canvas& uiCanvas(engine::World& world, std::string name, engine::GameObject* parent,
                         int sortingOrder);
engine::Text& uiText(engine::World& world, std::string name, engine::GameObject* parent, std::string text,
                     const Layout& layout = {}, int fontSize = 28);
engine::Image& uiImage(engine::World& world, std::string name, engine::GameObject* parent,
                       const std::string& sprite, const Layout& layout = {});
engine::RawImage& uiRawImage(engine::World& world, std::string name, engine::GameObject* parent,
                             const std::string& texture, const Layout& layout = {});
/// A caption that names the figure beside it, its right edge towards the figure.
engine::Text& uiCaption(engine::World& world, std::string name, engine::GameObject* parent, std::string text,
                        const Layout& layout, int fontSize = 26);
/// A panel's backdrop: a picture behind the panel's widgets that takes no pointer.
engine::Image& uiBackdrop(engine::World& world, std::string name, engine::GameObject* parent,
                          engine::Vec2 size, engine::Vec2 position = {0, 0});
/// A button with its caption as child 0, calling `operation` on `target` when clicked.
engine::Button& uiButton(engine::World& world, std::string name, engine::GameObject* parent,
                         std::string caption, engine::Component* target, std::string operation,
                         engine::Arg arg = {}, const Layout& layout = {});

/// A drawn prop: a mesh filter with `mesh` (shared) and a renderer with a flat material.
engine::GameObject& meshProp(engine::World& world, std::string name, engine::GameObject* parent,
                             engine::MeshPtr mesh, const engine::Color& color);

}  // namespace scenes
