#pragma once
// The names of the procedural models the window draws in place of a prop's stand-in mesh. A
// scene builder puts one on the prop's MeshFilter; the headless app never looks at them, and the
// prop's colliders stay as they are.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace scenes::models {

/// The four hover ships, in the race's ship order (Ship-1 to Ship-4).
inline constexpr std::array<std::string_view, 4> kHoverShips = {"Hover Dart", "Hover Twin", "Hover Delta",
                                                                "Hover Shell"};
/// A car: body in the renderer's colour, cabin, four wheels and lights.
inline constexpr std::string_view kCar = "Car";
/// The career's four cars, in its car order, each with a body of its own.
inline constexpr std::array<std::string_view, 4> kCareerCars = {"Car SUV", "Car Hummer", "Car Jeep",
                                                                "Car Camper"};
/// The missions game's three cars, in its car order (car 1 to 3): body, cabin and lights, their
/// wheels props of their own. A small hatchback, a saloon with a boot, and a pickup with an open
/// bed (the hardiest of the three).
inline constexpr std::array<std::string_view, 3> kMissionsCars = {"Car Hatchback", "Car Saloon",
                                                                  "Car Pickup"};
/// A wheel: tyre and hub, its axle along x.
inline constexpr std::string_view kWheel = "Wheel";

/// Hover race pick-ups and hazards.
inline constexpr std::string_view kCrystal = "Crystal";
inline constexpr std::string_view kDiamond = "Diamond";
inline constexpr std::string_view kShieldCharge = "Shield Charge";
/// A nitro canister: the hover race's nitro charge and the car race's nitro bottle.
inline constexpr std::string_view kNitroCharge = "Nitro Charge";
inline constexpr std::string_view kBoostPad = "Boost Pad";
inline constexpr std::string_view kSlowPad = "Slow Pad";
inline constexpr std::string_view kAlien = "Alien";
inline constexpr std::string_view kRock = "Rock";
/// A missile, nose towards +z, its exhaust glowing at the back.
inline constexpr std::string_view kMissile = "Missile";
/// The see-through bubble round a shielded ship.
inline constexpr std::string_view kShieldBubble = "Shield Bubble";
/// A bevelled block with a hazard band: the hover race's blocks and the missions' sliding blocks.
inline constexpr std::string_view kHazardBlock = "Hazard Block";
/// The hangar's ringed planet and the turntable its ships stand on.
inline constexpr std::string_view kRingedPlanet = "Ringed Planet";
inline constexpr std::string_view kTurntable = "Turntable";

/// Trackside props of the car race.
/// A tree as a flat card (the card turns to the player).
inline constexpr std::string_view kTree = "Tree";
/// A striped roadside pole.
inline constexpr std::string_view kPole = "Pole";
inline constexpr std::string_view kSpeedBump = "Speed Bump";
inline constexpr std::string_view kSpectator = "Spectator";
inline constexpr std::string_view kCrocodile = "Crocodile";

/// The missions' obstacles and pick-ups.
inline constexpr std::string_view kHammerHead = "Hammer Head";
inline constexpr std::string_view kBollard = "Bollard";
inline constexpr std::string_view kBall = "Ball";
inline constexpr std::string_view kCrate = "Crate";
inline constexpr std::string_view kBarrier = "Barrier";
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kChequeredFlag = "Chequered Flag";

/// A road drawn as its own mesh, with the asphalt's grit over its colour.
inline constexpr std::string_view kAsphalt = "Asphalt";

/// A track surface (a ribbon of left edge, centre and right edge per section, the first section on
/// the start line): drawn with edge lines just inside the walls and a chequered start/finish
/// line. The name carries the centre-to-wall half-width, in metres.
inline constexpr std::string_view kRoadPrefix = "Road ";
inline std::string road(float halfWidth) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(halfWidth));
  return std::string(kRoadPrefix) + text;
}

}  // namespace scenes::models
