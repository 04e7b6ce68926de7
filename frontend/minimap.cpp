#include "frontend/minimap.hpp"

#include <imgui.h>

#include <algorithm>
#include <map>

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/race_order/way_point_value.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "kits/vehicle/vehicle_controller.hpp"
#include "scenes/missions/missions_route.hpp"

namespace frontend {

namespace {

// The map keeps this share of its rect free at each edge, so dots at the bounds stay whole.
constexpr float kMinimapMargin = 0.08f;

ImU32 colourOf(const unsigned char (&c)[4]) { return IM_COL32(c[0], c[1], c[2], c[3]); }

// The hover race: its waypoints in lap order, and the five ships.
bool hoverRace(engine::World& world, MinimapScene& scene) {
  std::map<int, engine::Vec3> nodes;
  for (const hover_race::WayPointValue* wp : world.findObjectsOfType<hover_race::WayPointValue>())
    nodes.emplace(wp->myOwnValue, wp->transform().position());
  if (nodes.size() < 2) return false;
  for (const auto& [index, at] : nodes) scene.path.push_back(at);
  if (const auto* order = world.findObjectOfType<hover_race::RaceManager1>())
    for (const auto& ship : order->allShips)
      if (ship && ship->gameObject().activeInHierarchy())
        scene.racers.push_back(
            {ship->transform().position(), ship->myplayer == hover_race::MyPlayers::Player});
  return true;
}

// The career race: the race manager's path nodes and every racer in the standings.
bool carRace(engine::World& world, MinimapScene& scene) {
  const auto* race = world.instance<kits::racing::RaceManager>();
  if (!race) return false;
  for (const auto& node : race->pathNodes)
    if (node) scene.path.push_back(node->transform().position());
  if (scene.path.size() < 2) {
    scene.path.clear();
    return false;
  }
  for (const kits::racing::RacerStatistics* racer : world.findObjectsOfType<kits::racing::RacerStatistics>())
    if (!racer->knockedOut) scene.racers.push_back({racer->transform().position(), racer->isPlayer()});
  return true;
}

// A missions level: the lane of the live track, from its start, and the player's car.
bool missionsTrack(engine::World& world, MinimapScene& scene) {
  const auto* route = world.findObjectOfType<scenes::missions::MissionsRoute>();
  if (!route || route->points.size() < 2) return false;
  scene.path = route->points;
  scene.closed = false;
  if (const engine::GameObject* car = world.findWithTag(kits::vehicle::kPlayerTag);
      car && car->getComponent<kits::vehicle::VehicleController>())
    scene.racers.push_back({car->transform().position(), true});
  return true;
}

}  // namespace

std::optional<MinimapScene> minimapOf(engine::World& world) {
  MinimapScene scene;
  if (hoverRace(world, scene) || carRace(world, scene) || missionsTrack(world, scene)) return scene;
  return std::nullopt;
}

bool isMinimapTexture(std::string_view name) { return name.starts_with("Minimap"); }

MinimapFit::MinimapFit(const MinimapScene& scene, const PixelRect& rect) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  const auto grow = [&](const engine::Vec3& p) {
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  };
  for (const engine::Vec3& p : scene.path) grow(p);
  for (const MinimapRacer& r : scene.racers) grow(r.position);
  if (lo.x > hi.x) lo = hi = glm::vec2(0);
  centreWorld_ = (lo + hi) * 0.5f;
  centrePixels_ = {(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f};
  const float usable = 1.0f - 2 * kMinimapMargin;
  const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1));
  scale_ = std::min(rect.width() * usable / extent.x, rect.height() * usable / extent.y);
}

glm::vec2 MinimapFit::toPixels(const engine::Vec3& world) const {
  // North up: world +z is up the screen, which is toward smaller pixel rows.
  return {centrePixels_.x + (world.x - centreWorld_.x) * scale_,
          centrePixels_.y - (world.z - centreWorld_.y) * scale_};
}

float minimapDotRadius(const PixelRect& rect, bool player) {
  const float base = std::clamp(std::min(rect.width(), rect.height()) * 0.025f, 3.0f, 9.0f);
  return player ? base * 1.5f : base;
}

void drawMinimap(ImDrawList& list, const MinimapScene& scene, const PixelRect& rect) {
  if (rect.width() < 8 || rect.height() < 8) return;
  const MinimapFit fit(scene, rect);
  std::vector<ImVec2> points;
  points.reserve(scene.path.size());
  for (const engine::Vec3& p : scene.path) {
    const glm::vec2 px = fit.toPixels(p);
    points.emplace_back(px.x, px.y);
  }
  const float thickness = std::clamp(std::min(rect.width(), rect.height()) * 0.02f, 2.0f, 6.0f);
  const ImDrawFlags flags = scene.closed ? ImDrawFlags_Closed : ImDrawFlags_None;
  // A dark edge under the line, so it reads over a bright sky or ground.
  list.AddPolyline(points.data(), static_cast<int>(points.size()), IM_COL32(0, 0, 0, 140), flags,
                   thickness * 2.2f);
  list.AddPolyline(points.data(), static_cast<int>(points.size()), colourOf(MinimapColours::kTrack), flags,
                   thickness);
  // Every dot's edge first, then the fills, opponents before the player's: a dot touching
  // another never hides its colour under an edge.
  for (const MinimapRacer& racer : scene.racers) {
    const glm::vec2 at = fit.toPixels(racer.position);
    list.AddCircleFilled(ImVec2(at.x, at.y), minimapDotRadius(rect, racer.player) + 1.5f,
                         IM_COL32(0, 0, 0, 200));
  }
  for (bool player : {false, true})
    for (const MinimapRacer& racer : scene.racers) {
      if (racer.player != player) continue;
      const glm::vec2 at = fit.toPixels(racer.position);
      list.AddCircleFilled(ImVec2(at.x, at.y), minimapDotRadius(rect, player),
                           colourOf(player ? MinimapColours::kPlayer : MinimapColours::kRacer));
    }
}

}  // namespace frontend
