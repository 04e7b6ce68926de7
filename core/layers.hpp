#pragma once
// The project's layer table: numbers and names of the layers the games use, and the collision
// matrix the scenes run with.
//
//   0 "Default"          everything without a special role
//   1 "TransparentFX"
//   2 "Ignore Raycast"   skipped by queries that use the default mask
//   4 "Water"
//   5 "UI"               meets nothing
//   8 "Ground"           track surfaces: what hovering ships and wheels stand on
//   9 "Wall"             track walls: the hover ship is pushed off them
//  10 "Damage"           hazards that hurt the hover ship on contact (the games test layer 10)
//  11 "IgnoreCollision"  parts of cars that the opponents' sensors skip; they do not meet
//                        each other or "Vehicle"
//  12 "Vehicle"          racing cars' bodies
//  13 "Pickup"           collectables and trackside triggers

#include <initializer_list>
#include <string_view>

namespace engine {
class World;
class PhysicsWorld;
}  // namespace engine

namespace core::layers {

inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Ground = 8;
inline constexpr int Wall = 9;
inline constexpr int Damage = 10;
inline constexpr int IgnoreCollision = 11;
inline constexpr int Vehicle = 12;
inline constexpr int Pickup = 13;

/// The layer's name, or "" for an unnamed layer.
std::string_view layerName(int layer);
/// The layer of that name, or -1 for an unknown name.
int layerNamed(std::string_view name);
/// Mask of the named layers; unknown names are skipped with a log line.
int mask(std::initializer_list<std::string_view> names);
/// The mask hover ships and wheels cast against: "Default" and "Ground".
int groundMask();

/// Applies the project's collision matrix to the world's physics (scene builders call it).
void applyCollisionMatrix(engine::PhysicsWorld& physics);
void applyCollisionMatrix(engine::World& world);

}  // namespace core::layers
