/*
 * Pins down the layer table, the masks built from layer names and the pairs that the collision
 * matrix separates. The numbers are written out as literals, so renumbering a layer makes these
 * tests fail.
 */
#include "core/layers.hpp"

#include <gtest/gtest.h>

#include "engine/physics/physics_world.hpp"
#include "engine/world.hpp"

namespace {

using namespace core::layers;

TEST(Layers, NamesAndNumbersAgree) {
  // Numbers 3, 6 and 7 are left out because they have no name here; the lookup of 3 below expects
  // an empty string.
  const std::pair<const char*, int> table[] = {
      {"Default", 0},
      {"TransparentFX", 1},
      {"Ignore Raycast", 2},
      {"Water", 4},
      {"UI", 5},
      {"Ground", 8},
      {"Wall", 9},
      {"Damage", 10},
      {"IgnoreCollision", 11},
      {"Vehicle", 12},
      {"Pickup", 13},
  };
  for (const auto& [name, layer] : table) {
    EXPECT_EQ(layerNamed(name), layer) << name;
    EXPECT_EQ(layerName(layer), name) << layer;
  }
  EXPECT_EQ(layerNamed("wall"), -1);  // names are exact
  EXPECT_EQ(layerName(3), "");
}

TEST(Layers, MasksSetTheNamedBitsAndSkipUnknownNames) {
  // mask takes no world, yet its warning is expected in this world's log, so the world has to
  // exist before the calls.
  engine::World world;
  EXPECT_EQ(mask({"Ground", "Wall"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(mask({"Ground", "Nowhere"}), 1 << 8);
  EXPECT_TRUE(world.log().contains("Unknown layer \"Nowhere\" left out of a layer mask"));
  EXPECT_EQ(groundMask(), (1 << 0) | (1 << 8));
  EXPECT_EQ(mask({}), 0);
}

TEST(Layers, CollisionMatrixKeepsTheProjectsPairsApart) {
  engine::World world;
  applyCollisionMatrix(world);
  const auto& physics = world.physics();
  EXPECT_FALSE(physics.layersCollide(IgnoreCollision, Vehicle));
  // The same pair in reverse order: the matrix has to be symmetric.
  EXPECT_FALSE(physics.layersCollide(Vehicle, IgnoreCollision));
  EXPECT_FALSE(physics.layersCollide(IgnoreCollision, IgnoreCollision));
  EXPECT_TRUE(physics.layersCollide(IgnoreCollision, Ground));
  EXPECT_FALSE(physics.layersCollide(UI, Default));
  EXPECT_TRUE(physics.layersCollide(Vehicle, Wall));
  EXPECT_TRUE(physics.layersCollide(Damage, Default));
  // An empty mask means that UI collides with no layer, itself included.
  EXPECT_EQ(physics.layerCollisionMask(UI), 0);
}

}  // namespace
