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
/// A car's body, cabin and lights for a car whose wheels are props of their own.
inline constexpr std::string_view kCarShell = "Car Shell";
/// A wheel: tyre and hub, its axle along x.
inline constexpr std::string_view kWheel = "Wheel";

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
