/*
 * Translates between layer numbers and names through one constant table, builds bit masks from
 * names, and switches off the collision pairs the scenes do without. Mask building goes through
 * the name lookup, so a layer has to be in the table to be usable by name.
 */
#include "core/layers.hpp"

#include <fmt/format.h>

#include <array>

#include "engine/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/world.hpp"

namespace core::layers {

namespace {

struct Named {
  int layer;
  std::string_view name;
};

constexpr std::array kNames{
    Named{Default, "Default"},
    Named{TransparentFX, "TransparentFX"},
    Named{IgnoreRaycast, "Ignore Raycast"},
    Named{Water, "Water"},
    Named{UI, "UI"},
    Named{Ground, "Ground"},
    Named{Wall, "Wall"},
    Named{Damage, "Damage"},
    Named{IgnoreCollision, "IgnoreCollision"},
    Named{Vehicle, "Vehicle"},
    Named{Pickup, "Pickup"},
};

}  // namespace

std::string_view layerName(int layer) {
  for (const Named& n : kNames)
    if (n.layer == layer) return n.name;
  return {};
}

// The match is exact and case-sensitive.
int layerNamed(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.layer;
  return -1;
}

int mask(std::initializer_list<std::string_view> names) {
  unsigned bits = 0;
  for (std::string_view name : names) {
    const int layer = layerNamed(name);
    // Skipped before the shift below, because shifting by -1 is undefined.
    if (layer < 0) {
      engine::logError(fmt::format("Unknown layer \"{}\" left out of a layer mask", name));
      continue;
    }
    bits |= 1u << layer;
  }
  return static_cast<int>(bits);
}

// Layers 0 and 8 give 1 + 256 = 257.
int groundMask() { return mask({"Default", "Ground"}); }

void applyCollisionMatrix(engine::PhysicsWorld& physics) {
  // Covers all 32 layer numbers, so unnamed layers and UI itself are included.
  for (int layer = 0; layer < 32; ++layer) physics.setLayerCollision(UI, layer, false);
  physics.setLayerCollision(IgnoreCollision, IgnoreCollision, false);
  physics.setLayerCollision(IgnoreCollision, Vehicle, false);
}

void applyCollisionMatrix(engine::World& world) { applyCollisionMatrix(world.physics()); }

}  // namespace core::layers
