/*
 * Builds interface widgets and mesh props in layers. uiNode makes the object and its rect; the
 * text, image, canvas and button builders add their component to such a node, and uiCaption and
 * uiBackdrop adjust a finished widget. meshProp is separate and uses no rect. New objects belong
 * to the world, so callers get references to wire up, not ownership.
 */
#include "scenes/common/scene_kit.hpp"

#include "engine/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace scenes {

namespace {

// Both anchors take the same point, which makes sizeDelta the widget's full size and not an
// addition to its parent's.
void applyLayout(engine::GameObject& object, const Layout& layout) {
  auto& rect = object.addComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = layout.anchor;
  rect.anchoredPosition = layout.position;
  rect.sizeDelta = layout.size;
}

// Pictures are known by name only; each gets the same nominal 256 by 256 size.
engine::Texture texture(const std::string& name) { return engine::Texture{name, 256, 256}; }

}  // namespace

engine::GameObject& uiNode(engine::World& world, std::string name, engine::GameObject* parent,
                           const Layout& layout, bool active) {
  // The layout is applied before the node is switched off, so a hidden panel already has its rect
  // when it is first shown.
  engine::GameObject& node = world.createObject(std::move(name), parent);
  node.setLayer(5);  // "UI"
  applyLayout(node, layout);
  if (!active) node.setActive(false);
  return node;
}

engine::Canvas& uiCanvas(engine::World& world, std::string name, engine::GameObject* parent,
                         int sortingOrder) {
  // The zero size matters once the anchors are spread: sizeDelta then adds to the parent's size,
  // and Layout's default of 200 by 60 would make the canvas overhang by that much.
  engine::GameObject& node = uiNode(world, std::move(name), parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}});
  auto& rect = *node.getComponent<engine::RectTransform>();
  rect.anchorMin = {0, 0};  // stretched over the whole screen
  rect.anchorMax = {1, 1};
  auto& canvas = node.addComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

engine::Text& uiText(engine::World& world, std::string name, engine::GameObject* parent, std::string text,
                     const Layout& layout, int fontSize) {
  engine::GameObject& node = uiNode(world, std::move(name), parent, layout);
  auto& label = node.addComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = engine::TextAnchor::MiddleCenter;
  // Without this a label would take the pointer itself, and a button's caption covers the whole
  // button.
  label.raycastTarget = false;
  return label;
}

engine::Text& uiCaption(engine::World& world, std::string name, engine::GameObject* parent, std::string text,
                        const Layout& layout, int fontSize) {
  engine::Text& caption = uiText(world, std::move(name), parent, std::move(text), layout, fontSize);
  caption.alignment = engine::TextAnchor::MiddleRight;
  return caption;
}

engine::Image& uiBackdrop(engine::World& world, std::string name, engine::GameObject* parent,
                          engine::Vec2 size, engine::Vec2 position) {
  engine::Image& image = uiImage(world, std::move(name), parent, "Panel", {position, size, {0.5f, 0.5f}});
  // Lets presses pass through the backdrop.
  image.raycastTarget = false;
  return image;
}

engine::Image& uiImage(engine::World& world, std::string name, engine::GameObject* parent,
                       const std::string& sprite, const Layout& layout) {
  engine::GameObject& node = uiNode(world, std::move(name), parent, layout);
  auto& image = node.addComponent<engine::Image>();
  image.sprite = engine::Sprite::of(texture(sprite));
  return image;
}

engine::RawImage& uiRawImage(engine::World& world, std::string name, engine::GameObject* parent,
                             const std::string& textureName, const Layout& layout) {
  engine::GameObject& node = uiNode(world, std::move(name), parent, layout);
  auto& image = node.addComponent<engine::RawImage>();
  image.texture = texture(textureName);
  return image;
}

engine::Button& uiButton(engine::World& world, std::string name, engine::GameObject* parent,
                         std::string caption, engine::Component* target, std::string operation,
                         engine::Arg arg, const Layout& layout) {
  // The name is copied here, not moved, because the caption's name is built from it below.
  engine::GameObject& node = uiNode(world, name, parent, layout);
  auto& face = node.addComponent<engine::Image>();
  face.sprite = engine::Sprite::of(texture("Button"));
  auto& button = node.addComponent<engine::Button>();
  // The button needs a graphic to show its state on, so the face is added first.
  button.targetGraphic = engine::Ref<engine::Graphic>(face);
  // With a null target the button is still built but calls nothing, and the caller can add calls
  // later. The operation is found by name, so it must match one the target registers.
  if (target)
    button.onClick.addCall(engine::Ref<engine::Component>(target), std::move(operation), std::move(arg));
  // The caption is as large as the button and centred on it. It has to stay the first child made,
  // since callers may count on it being child 0.
  uiText(world, name + " Caption", &node, std::move(caption), {{0, 0}, layout.size}, 24);
  return button;
}

engine::GameObject& meshProp(engine::World& world, std::string name, engine::GameObject* parent,
                             engine::MeshPtr mesh, const engine::Color& color) {
  // Object and material share the name, so it is copied here and moved only at its last use. No
  // collider is added; callers add one where the prop needs it.
  engine::GameObject& object = world.createObject(name, parent);
  object.addComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
  object.addComponent<engine::MeshRenderer>().setSharedMaterial(engine::makeMaterial(std::move(name), color));
  return object;
}

}  // namespace scenes
