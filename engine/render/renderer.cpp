/*
 * Keeps two lists in step: the materials, and a flag per slot telling whether instance() made that
 * material for this renderer. Setting a material clears its flag, so the next material() or
 * materials() call copies it again.
 */
#include "engine/render/renderer.hpp"

namespace engine {

void Renderer::setSharedMaterial(MaterialPtr material) { setSharedMaterial(0, std::move(material)); }

void Renderer::setSharedMaterial(std::size_t slot, MaterialPtr material) {
  if (slot >= slots_.size()) {
    slots_.resize(slot + 1);
    instanced_.resize(slot + 1, false);
  }
  slots_[slot] = std::move(material);
  instanced_[slot] = false;
}

void Renderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
  slots_ = std::move(materials);
  instanced_.assign(slots_.size(), false);
}

Material& Renderer::instance(std::size_t slot) {
  // Grows both lists so that the slot exists; the null put there becomes a "Default" material
  // below.
  if (slot >= slots_.size()) setSharedMaterial(slot, nullptr);
  if (!instanced_[slot]) {
    // The copy is this renderer's alone: later edits leave every other holder of the shared
    // material untouched.
    auto copy =
        slots_[slot] ? std::make_shared<Material>(*slots_[slot]) : std::make_shared<Material>("Default");
    // Copying another renderer's instance must not double the suffix.
    if (!copy->name.ends_with(" (Instance)")) copy->name += " (Instance)";
    slots_[slot] = std::move(copy);
    instanced_[slot] = true;
  }
  return *slots_[slot];
}

Material& Renderer::material() { return instance(0); }

const std::vector<MaterialPtr>& Renderer::materials() {
  for (std::size_t i = 0; i < slots_.size(); ++i) instance(i);
  return slots_;
}

}  // namespace engine
