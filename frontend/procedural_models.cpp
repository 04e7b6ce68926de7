#include "frontend/procedural_models.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "scenes/common/model_names.hpp"

namespace frontend {

namespace {

using glm::vec3;

// A cross-section of a lofted body at one z: a trapezoid from `y0` (bottom, half-width `w0`) to
// `y1` (top, half-width `w1`), centred on `x`.
struct Section {
  float z;
  float y0;
  float y1;
  float w0;
  float w1;
  float x = 0;
};

// Triangles under construction; flat-shaded (no vertex normals: the window uses the faces').
class Shape {
 public:
  void quad(vec3 a, vec3 b, vec3 c, vec3 d) {
    const int i = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c, d});
    triangles_.insert(triangles_.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  }
  void triangle(vec3 a, vec3 b, vec3 c) {
    const int i = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    triangles_.insert(triangles_.end(), {i, i + 1, i + 2});
  }
  void box(vec3 center, vec3 size) {
    const float h = size.y / 2, w = size.x / 2;
    loft({{center.z - size.z / 2, center.y - h, center.y + h, w, w, center.x},
          {center.z + size.z / 2, center.y - h, center.y + h, w, w, center.x}});
  }
  // Joins the sections (in z order) into a closed body.
  void loft(const std::vector<Section>& sections) {
    auto corners = [](const Section& s) {
      return std::array<vec3, 4>{vec3(s.x - s.w0, s.y0, s.z), vec3(s.x + s.w0, s.y0, s.z),
                                 vec3(s.x + s.w1, s.y1, s.z), vec3(s.x - s.w1, s.y1, s.z)};
    };
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
      const auto a = corners(sections[i]), b = corners(sections[i + 1]);
      for (int k = 0; k < 4; ++k) quad(a[k], a[(k + 1) % 4], b[(k + 1) % 4], b[k]);
    }
    const auto first = corners(sections.front()), last = corners(sections.back());
    quad(first[0], first[1], first[2], first[3]);
    quad(last[0], last[1], last[2], last[3]);
  }
  // A closed cylinder along x (a wheel), `segments` sides.
  void cylinderX(vec3 center, float radius, float width, int segments = 12) {
    const float half = width / 2;
    auto at = [&](int s, float side) {
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
      return center + vec3(side, radius * std::cos(a), radius * std::sin(a));
    };
    for (int s = 0; s < segments; ++s) {
      quad(at(s, -half), at(s + 1, -half), at(s + 1, half), at(s, half));
      triangle(center - vec3(half, 0, 0), at(s, -half), at(s + 1, -half));
      triangle(center + vec3(half, 0, 0), at(s + 1, half), at(s, half));
    }
  }
  // A flat ellipse facing up (a glow pad).
  void disc(vec3 center, float rx, float rz, int segments = 16) {
    for (int s = 0; s < segments; ++s) {
      const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
      const float a1 =
          2 * std::numbers::pi_v<float> * static_cast<float>(s + 1) / static_cast<float>(segments);
      triangle(center, center + vec3(rx * std::cos(a0), 0, rz * std::sin(a0)),
               center + vec3(rx * std::cos(a1), 0, rz * std::sin(a1)));
    }
  }

  engine::MeshPtr mesh(std::string name) && {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->setVertices(std::move(vertices_));
    mesh->setTriangles(std::move(triangles_));
    mesh->recalculateBounds();
    return mesh;
  }

 private:
  std::vector<vec3> vertices_;
  std::vector<int> triangles_;
};

const engine::Color kGlass{0.08f, 0.14f, 0.24f, 1};
const engine::Color kMetal{0.25f, 0.26f, 0.3f, 1};
const engine::Color kTyre{0.06f, 0.06f, 0.07f, 1};
const engine::Color kHub{0.62f, 0.63f, 0.66f, 1};
const engine::Color kThruster{0.35f, 0.85f, 1, 1};
const engine::Color kHoverGlow{0.3f, 0.8f, 1, 0.45f};
const engine::Color kHeadlight{1, 0.95f, 0.75f, 1};
const engine::Color kTailLight{0.9f, 0.06f, 0.05f, 1};

ModelPart body(Shape&& shape, const char* name) {
  return {std::move(shape).mesh(name), engine::Color::white, true};
}
ModelPart part(Shape&& shape, const char* name, engine::Color color, bool glow = false) {
  return {std::move(shape).mesh(name), color, false, glow};
}

// Every ship is designed in its hull's box: 2.4 wide, 1 high, 4.4 long, nose towards +z.
constexpr vec3 kShipSize{2.4f, 1.0f, 4.4f};

// Ship-1: a slim dart with swept wings and a single fin.
Model dart() {
  Shape hull, wings, canopy, engines, flames, glow;
  hull.loft({{-2.0f, -0.3f, 0.25f, 0.45f, 0.3f},
             {0.5f, -0.3f, 0.3f, 0.4f, 0.25f},
             {2.2f, -0.15f, -0.05f, 0.08f, 0.04f}});
  wings.loft({{-1.8f, -0.16f, -0.04f, 1.2f, 1.2f},
              {-0.9f, -0.16f, -0.04f, 1.0f, 1.0f},
              {0.4f, -0.12f, -0.06f, 0.4f, 0.4f}});
  hull.loft({{-2.0f, 0.2f, 0.5f, 0.04f, 0.03f}, {-1.2f, 0.2f, 0.22f, 0.04f, 0.03f}});  // fin
  canopy.loft({{-0.4f, 0.2f, 0.38f, 0.28f, 0.16f},
               {0.4f, 0.2f, 0.42f, 0.26f, 0.14f},
               {1.1f, 0.15f, 0.2f, 0.18f, 0.1f}});
  for (float x : {-0.35f, 0.35f}) {
    engines.box({x, -0.05f, -1.98f}, {0.32f, 0.32f, 0.4f});
    flames.box({x, -0.05f, -2.19f}, {0.22f, 0.22f, 0.02f});
  }
  glow.disc({0, -0.55f, -0.2f}, 0.9f, 1.8f);
  return {kShipSize,
          {body(std::move(hull), "Dart Hull"), body(std::move(wings), "Dart Wings"),
           part(std::move(canopy), "Dart Canopy", kGlass), part(std::move(engines), "Dart Engines", kMetal),
           part(std::move(flames), "Dart Flames", kThruster, true),
           part(std::move(glow), "Dart Glow", kHoverGlow, true)}};
}

// Ship-2: twin pontoons joined by a bridge, a cockpit on top and the six-flame engine block.
Model twin() {
  Shape hull, canopy, engines, flames, glow;
  for (float x : {-0.85f, 0.85f}) {
    hull.loft({{-2.1f, -0.45f, 0.05f, 0.3f, 0.25f, x},
               {1.4f, -0.45f, 0.05f, 0.3f, 0.25f, x},
               {2.2f, -0.3f, -0.1f, 0.15f, 0.1f, x}});
    glow.disc({x, -0.55f, 0}, 0.32f, 2.0f);
  }
  hull.box({0, -0.15f, -0.2f}, {1.5f, 0.25f, 2.2f});
  hull.loft({{-1.2f, -0.05f, 0.25f, 0.45f, 0.35f},
             {1.0f, -0.05f, 0.25f, 0.4f, 0.3f},
             {1.6f, -0.05f, 0.0f, 0.2f, 0.15f}});
  canopy.loft({{-0.6f, 0.25f, 0.45f, 0.3f, 0.2f}, {0.7f, 0.25f, 0.4f, 0.26f, 0.16f}});
  engines.box({0, -0.05f, -1.93f}, {1.3f, 0.5f, 0.5f});
  for (int i = 0; i < 6; ++i)
    flames.box({-0.5f + 0.5f * static_cast<float>(i % 3), i < 3 ? 0.07f : -0.17f, -2.19f},
               {0.3f, 0.16f, 0.02f});
  return {kShipSize,
          {body(std::move(hull), "Twin Hull"), part(std::move(canopy), "Twin Canopy", kGlass),
           part(std::move(engines), "Twin Engines", kMetal),
           part(std::move(flames), "Twin Flames", kThruster, true),
           part(std::move(glow), "Twin Glow", kHoverGlow, true)}};
}

// Ship-3: a flat delta wing with a tall tail fin.
Model delta() {
  Shape hull, canopy, engines, flames, glow;
  hull.loft({{-2.2f, -0.3f, 0.05f, 1.2f, 1.0f},
             {-1.4f, -0.3f, 0.1f, 1.05f, 0.85f},
             {2.2f, -0.15f, -0.1f, 0.08f, 0.05f}});
  hull.loft({{-2.2f, 0.05f, 0.5f, 0.05f, 0.03f}, {-0.9f, 0.05f, 0.1f, 0.05f, 0.03f}});  // fin
  canopy.loft({{-0.8f, 0.05f, 0.32f, 0.35f, 0.2f}, {0.8f, 0.0f, 0.2f, 0.25f, 0.12f}});
  engines.box({0, -0.1f, -2.03f}, {0.9f, 0.3f, 0.3f});
  for (float x : {-0.6f, 0.0f, 0.6f}) flames.box({x, -0.1f, -2.19f}, {0.25f, 0.2f, 0.02f});
  glow.disc({0, -0.55f, -0.5f}, 1.1f, 1.6f);
  return {kShipSize,
          {body(std::move(hull), "Delta Hull"), part(std::move(canopy), "Delta Canopy", kGlass),
           part(std::move(engines), "Delta Engines", kMetal),
           part(std::move(flames), "Delta Flames", kThruster, true),
           part(std::move(glow), "Delta Glow", kHoverGlow, true)}};
}

// Ship-4: a heavy rounded wedge with side pods and its drive enclosed (no open flames).
Model shell() {
  Shape hull, canopy, drive, glow;
  hull.loft({{-2.2f, -0.4f, 0.3f, 0.9f, 0.6f},
             {-0.5f, -0.45f, 0.5f, 1.0f, 0.7f},
             {1.5f, -0.4f, 0.15f, 0.95f, 0.55f},
             {2.2f, -0.3f, -0.1f, 0.7f, 0.45f}});
  for (float x : {-1.05f, 1.05f})
    hull.loft({{-1.8f, -0.35f, 0.0f, 0.15f, 0.1f, x}, {1.2f, -0.3f, -0.05f, 0.15f, 0.1f, x}});
  canopy.loft({{-0.3f, 0.45f, 0.5f, 0.66f, 0.5f}, {1.2f, 0.2f, 0.25f, 0.6f, 0.5f}});
  drive.box({0, -0.05f, -2.18f}, {1.4f, 0.5f, 0.04f});
  glow.disc({0, -0.55f, 0}, 1.15f, 2.0f);
  return {kShipSize,
          {body(std::move(hull), "Shell Hull"), part(std::move(canopy), "Shell Canopy", kGlass),
           part(std::move(drive), "Shell Drive", kThruster, true),
           part(std::move(glow), "Shell Glow", kHoverGlow, true)}};
}

// A car in a 1.9 x 1.1 x 4.3 box: the body in the game's colour, a glass cabin under a roof, four
// wheels with hubs, head- and tail lights and dark bumpers.
Model car() {
  Shape shell, cabin, tyres, hubs, bumpers, headlights, taillights;
  shell.loft({{-2.15f, -0.32f, 0.15f, 0.95f, 0.92f},
              {1.6f, -0.32f, 0.15f, 0.95f, 0.92f},
              {2.1f, -0.28f, -0.02f, 0.9f, 0.85f}});
  cabin.loft({{-1.35f, 0.15f, 0.5f, 0.88f, 0.72f},
              {0.15f, 0.15f, 0.52f, 0.88f, 0.72f},
              {0.95f, 0.15f, 0.18f, 0.9f, 0.82f}});
  shell.loft({{-1.25f, 0.5f, 0.55f, 0.72f, 0.68f}, {0.15f, 0.52f, 0.55f, 0.72f, 0.68f}});  // roof
  for (float z : {-1.35f, 1.35f})
    for (float x : {-0.8f, 0.8f}) {
      tyres.cylinderX({x, -0.2f, z}, 0.35f, 0.28f);
      hubs.cylinderX({x, -0.2f, z}, 0.17f, 0.3f, 8);
    }
  bumpers.box({0, -0.28f, 2.11f}, {1.8f, 0.14f, 0.08f});
  bumpers.box({0, -0.28f, -2.11f}, {1.8f, 0.14f, 0.08f});
  for (float x : {-0.62f, 0.62f}) {
    headlights.box({x, -0.08f, 2.12f}, {0.36f, 0.12f, 0.06f});
    taillights.box({x, 0.0f, -2.125f}, {0.36f, 0.12f, 0.05f});
  }
  return {{1.9f, 1.1f, 4.3f},
          {body(std::move(shell), "Car Shell"), part(std::move(cabin), "Car Cabin", kGlass),
           part(std::move(tyres), "Car Tyres", kTyre), part(std::move(hubs), "Car Hubs", kHub),
           part(std::move(bumpers), "Car Bumpers", kMetal),
           part(std::move(headlights), "Car Headlights", kHeadlight, true),
           part(std::move(taillights), "Car Tail Lights", kTailLight, true)}};
}

// The car without its wheels, for a car whose wheels turn as props of their own.
Model carShell() {
  Model shell = car();
  std::erase_if(shell.parts, [](const ModelPart& part) {
    return part.mesh->name == "Car Tyres" || part.mesh->name == "Car Hubs";
  });
  return shell;
}

// A wheel in a 0.3 x 0.7 x 0.7 box: a twelve-sided tyre round a lighter hub.
Model wheel() {
  Shape tyre, hub;
  tyre.cylinderX({0, 0, 0}, 0.35f, 0.28f);
  hub.cylinderX({0, 0, 0}, 0.17f, 0.3f, 8);
  // The hub in the wheel's material colour: the missions car shows its driven wheels that way.
  return {{0.3f, 0.7f, 0.7f},
          {part(std::move(tyre), "Wheel Tyre", kTyre), body(std::move(hub), "Wheel Hub")},
          false};
}

}  // namespace

engine::MeshPtr blobShadow() {
  Shape disc;
  disc.disc({0, 0, 0}, 0.5f, 0.5f, 20);
  return std::move(disc).mesh("Blob Shadow");
}

RoadMarkings roadMarkings(const engine::Mesh& surface, float halfWidth) {
  constexpr float kLift = 0.05f;      // over the road, under every wheel and hull
  constexpr float kLineWidth = 0.4f;  // each edge line
  constexpr float kLineInset = 0.6f;  // from the wall's foot
  constexpr float kSquare = 1.2f;     // the chequer's squares, two rows of them
  Shape lines, dark;
  const auto& v = surface.vertices();
  const std::size_t sections = v.size() / 3;
  if (sections >= 3 && v.size() % 3 == 0 && halfWidth > kLineInset + kLineWidth) {
    const vec3 lift(0, kLift, 0);
    auto across = [&](std::size_t k, float offset) {
      const vec3 centre = v[3 * k + 1];
      const vec3 right = v[3 * k + 2] - centre;
      const float reach = glm::length(right);
      return centre + (reach > 0 ? right / reach : vec3(1, 0, 0)) * offset + lift;
    };
    const float outer = halfWidth - kLineInset, inner = outer - kLineWidth;
    for (std::size_t k = 0; k < sections; ++k) {
      const std::size_t n = (k + 1) % sections;
      for (float side : {-1.0f, 1.0f})
        lines.quad(across(k, side * inner), across(n, side * inner), across(n, side * outer),
                   across(k, side * outer));
    }
    // The chequer: two rows of squares across the road from wall to wall on the first section.
    const vec3 forward = glm::normalize(v[4] - v[1]);
    const int columns = std::max(1, static_cast<int>(2 * halfWidth / kSquare));
    const float square = 2 * halfWidth / static_cast<float>(columns);
    for (int row = 0; row < 2; ++row)
      for (int c = 0; c < columns; ++c) {
        const vec3 a = across(0, -halfWidth + square * static_cast<float>(c)) +
                       forward * (kSquare * static_cast<float>(row - 1)) + lift * 0.2f;
        const vec3 b = a + (across(0, -halfWidth + square * static_cast<float>(c + 1)) -
                            across(0, -halfWidth + square * static_cast<float>(c)));
        ((row + c) % 2 == 0 ? lines : dark).quad(a, b, b + forward * kSquare, a + forward * kSquare);
      }
  }
  return {std::move(lines).mesh("Road Lines"), std::move(dark).mesh("Road Chequer")};
}

ProceduralModels::ProceduralModels() {
  const Model ships[] = {dart(), twin(), delta(), shell()};
  for (std::size_t i = 0; i < scenes::models::kHoverShips.size(); ++i)
    models_.emplace(std::string(scenes::models::kHoverShips[i]), ships[i]);
  models_.emplace(std::string(scenes::models::kCar), car());
  models_.emplace(std::string(scenes::models::kCarShell), carShell());
  models_.emplace(std::string(scenes::models::kWheel), wheel());
}

const Model* ProceduralModels::find(std::string_view name) const {
  const auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

}  // namespace frontend
