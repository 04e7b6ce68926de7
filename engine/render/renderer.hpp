#pragma once
// Base of everything drawn in the 3D scene. Disabling the component hides it. Material slots
// hold shared materials; material()/materials() give this renderer instance copies on first use.

#include <vector>

#include "engine/component.hpp"
#include "engine/render/material.hpp"

namespace engine {

enum class RendererKind { Mesh, SkinnedMesh, Particle, Line, Trail, Sprite, Other };

class Renderer : public Component {
 public:
  explicit Renderer(RendererKind kind = RendererKind::Other) : kind_(kind) {}

  RendererKind kind() const { return kind_; }

  /// Slot 0's shared material, or null.
  MaterialPtr sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }
  /// Puts a shared material into slot 0 (making the slot if needed).
  void setSharedMaterial(MaterialPtr material);
  const std::vector<MaterialPtr>& sharedMaterials() const { return slots_; }
  void setSharedMaterials(std::vector<MaterialPtr> materials);
  /// Replaces one slot (growing the list); slot numbers are the scene's `POS` fields.
  void setSharedMaterial(std::size_t slot, MaterialPtr material);
  std::size_t materialCount() const { return slots_.size(); }

  /// Slot 0 as this renderer's own instance (copied from the shared one the first time it is
  /// asked, named "<name> (Instance)"); a fresh material when the slot is empty.
  Material& material();
  /// Every slot made an instance, as material() does for slot 0.
  const std::vector<MaterialPtr>& materials();
  /// Same as setSharedMaterial: the given material becomes the slot's (instance or not).
  void setMaterial(MaterialPtr material) { setSharedMaterial(std::move(material)); }

  bool castShadows = true;
  bool receiveShadows = true;
  /// Draw order among sprites and UI-in-world; higher draws later.
  int sortingOrder = 0;

 private:
  Material& instance(std::size_t slot);

  RendererKind kind_;
  std::vector<MaterialPtr> slots_;
  std::vector<bool> instanced_;
};

}  // namespace engine
