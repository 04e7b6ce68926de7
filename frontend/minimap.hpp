#pragma once
// The race's map in the HUD: the track's path nodes as a line and every racer as a dot, the
// player's larger and in a colour of its own, north up (world +z up the map, +x to the right),
// fitted into the interface's minimap picture (a raw image whose texture is named "Minimap ...").
// Read from the open scene each frame: the hover race's waypoints and ships, the career race's
// path nodes and racers, the missions track's lane (an open line) and the player's car. The
// headless build has no use for it; the window draws it where the scene placed the picture.

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "frontend/ui_layout.hpp"

struct ImDrawList;

namespace engine {
class World;
}

namespace frontend {

struct MinimapRacer {
  engine::Vec3 position;
  bool player = false;
};

struct MinimapScene {
  /// The path's nodes in driving order, world space.
  std::vector<engine::Vec3> path;
  /// The last node joins the first (a circuit); a missions lane is open.
  bool closed = true;
  std::vector<MinimapRacer> racers;
};

/// What the open scene's map shows, or nothing when it has no path of at least two nodes.
std::optional<MinimapScene> minimapOf(engine::World& world);

/// Whether a raw image's texture is the place of the map.
bool isMinimapTexture(std::string_view name);

/// The ground plane of a map fitted into a rect of the window, keeping its proportions: the
/// path's bounds (with the racers) centred, a margin inside the rect's edges.
class MinimapFit {
 public:
  MinimapFit(const MinimapScene& scene, const PixelRect& rect);
  /// Window pixels (from the top-left) of a world point.
  glm::vec2 toPixels(const engine::Vec3& world) const;
  /// Window pixels a world metre covers.
  float scale() const { return scale_; }

 private:
  glm::vec2 centreWorld_{0, 0};
  glm::vec2 centrePixels_{0, 0};
  float scale_ = 1;
};

/// Radius of the dots in window pixels for a map of that rect.
float minimapDotRadius(const PixelRect& rect, bool player);

/// Colours of the map (RGBA 0..255), which tests probe for.
struct MinimapColours {
  static constexpr unsigned char kPlayer[4] = {255, 214, 0, 255};
  static constexpr unsigned char kRacer[4] = {230, 40, 40, 255};
  static constexpr unsigned char kTrack[4] = {235, 235, 235, 220};
};

/// Draws the map into a rect of the window.
void drawMinimap(ImDrawList& list, const MinimapScene& scene, const PixelRect& rect);

}  // namespace frontend
