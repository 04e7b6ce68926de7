#include "frontend/procedural_models.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "frontend/model_shape.hpp"
#include "frontend/prop_models.hpp"
#include "scenes/common/model_names.hpp"

namespace frontend {

namespace {

using glm::vec3;

using Shape = ModelShape;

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

// A wheel of radius 0.35 round its centre: a twelve-sided tyre round a lighter hub, the hub in
// the given colour or, without one, in the wheel's material colour (the missions car shows its
// driven wheels that way).
std::vector<ModelPart> wheelParts(const char* name, const engine::Color* hubColour) {
  Shape tyre, hub;
  tyre.cylinderX({0, 0, 0}, 0.35f, 0.28f);
  hub.cylinderX({0, 0, 0}, 0.17f, 0.3f, 8);
  // Spokes, so a turning wheel is seen to turn.
  hub.box({0, 0, 0}, {0.29f, 0.46f, 0.08f});
  hub.box({0, 0, 0}, {0.29f, 0.08f, 0.46f});
  std::string tyreName = std::string(name) + " Tyre", hubName = std::string(name) + " Hub";
  return {
      part(std::move(tyre), tyreName.c_str(), kTyre),
      hubColour ? part(std::move(hub), hubName.c_str(), *hubColour) : body(std::move(hub), hubName.c_str())};
}

// How one car's body differs from another's: where its cabin starts and ends, how tall it is
// and how its windscreen leans, and the extras of an off-roader.
struct CarStyle {
  float cabinRear = -1.35f;  // z where the cabin starts at the back
  float cabinTop = 0.5f;     // y of the cabin's top, under the roof
  float pillar = 0.15f;      // z where the windscreen starts leaning forward
  float screenFoot = 0.95f;  // z of the windscreen's foot on the bonnet
  float taper = 0.16f;       // how much narrower the cabin is at its top
  float noseDrop = 0.17f;    // how far the bonnet's front edge drops
  float rearScreen = 0;      // how far the rear window leans back from the roof (0: upright)
  bool openTop = false;      // a roll bar over the seats instead of a roof
  bool spareWheel = false;   // a spare wheel on the tailgate
  bool bed = false;          // an open load bed from the cabin's back to the tail
};

// A car in a 1.9 x 1.1 x 4.3 box: the body in the game's colour, a glass cabin under a roof, four
// wheels with hubs, head- and tail lights and dark bumpers.
Model car(const CarStyle& style = {}) {
  Shape shell, cabin, bumpers, headlights, taillights, metal;
  const float rear = style.spareWheel ? -2.0f : -2.15f;  // the spare hangs on behind
  shell.loft({{rear, -0.32f, 0.15f, 0.95f, 0.92f},
              {1.6f, -0.32f, 0.15f, 0.95f, 0.92f},
              {2.1f, -0.28f, 0.15f - style.noseDrop, 0.9f, 0.85f}});
  const float top = style.cabinTop, narrow = 0.88f - style.taper;
  if (style.openTop) {
    // A windscreen alone, and a roll bar over the seats behind it.
    cabin.loft(
        {{style.pillar - 0.06f, 0.15f, top, 0.86f, 0.84f}, {style.screenFoot, 0.15f, 0.2f, 0.88f, 0.86f}});
    for (float x : {-0.78f, 0.78f})
      metal.box({x, (0.15f + top) / 2, style.cabinRear + 0.2f}, {0.08f, top - 0.15f, 0.08f});
    metal.box({0, top - 0.04f, style.cabinRear + 0.2f}, {1.64f, 0.08f, 0.08f});
  } else {
    std::vector<LoftSection> glass;
    if (style.rearScreen > 0) glass.push_back({style.cabinRear, 0.15f, 0.2f, 0.88f, 0.84f});
    const float roofRear = style.cabinRear + (style.rearScreen > 0 ? style.rearScreen : 0.1f);
    glass.push_back({style.cabinRear + style.rearScreen, 0.15f, top, 0.88f, narrow});
    glass.push_back({style.pillar, 0.15f, top + 0.02f, 0.88f, narrow});
    glass.push_back({style.screenFoot, 0.15f, 0.18f, 0.9f, 0.82f});
    cabin.loft(glass);
    shell.loft({{roofRear, top, top + 0.05f, narrow, narrow - 0.04f},
                {style.pillar, top + 0.02f, top + 0.05f, narrow, narrow - 0.04f}});  // roof
  }
  if (style.bed) {
    // Sides and a tailgate in the body's colour round a dark floor.
    constexpr float kBedTop = 0.36f, kWall = 0.08f;
    const float length = style.cabinRear - 0.03f - rear, middle = (style.cabinRear - 0.03f + rear) / 2;
    for (float x : {-0.95f + kWall / 2, 0.95f - kWall / 2})
      shell.box({x, (0.15f + kBedTop) / 2, middle}, {kWall, kBedTop - 0.15f, length});
    shell.box({0, (0.15f + kBedTop) / 2, rear + kWall / 2}, {1.9f - 2 * kWall, kBedTop - 0.15f, kWall});
    metal.box({0, 0.16f, middle}, {1.9f - 2 * kWall, 0.02f, length});
  }
  if (style.spareWheel) metal.frustum({0, 0.02f, rear}, {0, 0, -1}, 0.15f, 0.3f, 0.3f, 12);
  bumpers.box({0, -0.28f, 2.11f}, {1.8f, 0.14f, 0.08f});
  bumpers.box({0, -0.28f, rear + 0.04f}, {1.8f, 0.14f, 0.08f});
  for (float x : {-0.62f, 0.62f}) {
    headlights.box({x, -0.08f, 2.12f}, {0.36f, 0.12f, 0.06f});
    taillights.box({x, 0.0f, rear + 0.025f}, {0.36f, 0.12f, 0.05f});
  }
  Model made{{1.9f, 1.1f, 4.3f},
             {body(std::move(shell), "Car Shell"), part(std::move(cabin), "Car Cabin", kGlass),
              part(std::move(bumpers), "Car Bumpers", kMetal),
              part(std::move(headlights), "Car Headlights", kHeadlight, true),
              part(std::move(taillights), "Car Tail Lights", kTailLight, true)}};
  if (style.openTop || style.spareWheel || style.bed)
    made.parts.push_back(part(std::move(metal), "Car Fittings", kTyre));
  made.paintable = true;
  made.wheel = wheelParts("Car Wheel", &kHub);
  made.wheelRadius = 0.35f;
  for (float z : {1.35f, -1.35f})
    for (float x : {-0.8f, 0.8f}) made.wheelCentres.emplace_back(x, -0.2f, z);
  return made;
}

// The career's four cars, in its car order: an SUV with its cabin to the tail and a spare wheel,
// a flat-bonneted Hummer with an upright windscreen, an open jeep with a roll bar, and a
// one-box camper van.
Model careerCar(int index) {
  static constexpr CarStyle kStyles[] = {
      {.cabinRear = -1.85f,
       .pillar = 0.25f,
       .screenFoot = 1.0f,
       .taper = 0.1f,
       .noseDrop = 0.12f,
       .spareWheel = true},
      {.cabinRear = -1.3f,
       .cabinTop = 0.45f,
       .pillar = 0.35f,
       .screenFoot = 0.75f,
       .taper = 0.04f,
       .noseDrop = 0.02f},
      {.cabinRear = -1.0f,
       .cabinTop = 0.45f,
       .pillar = 0.3f,
       .screenFoot = 0.55f,
       .noseDrop = 0.05f,
       .openTop = true,
       .spareWheel = true},
      {.cabinRear = -2.05f, .pillar = 1.2f, .screenFoot = 1.75f, .taper = 0.05f, .noseDrop = 0.05f},
  };
  return car(kStyles[index]);
}

// The missions game's three cars, in its car order, without their wheels (each wheel turns as a
// prop of its own): a hatchback with its cabin to the tail and a leaning hatch, a low saloon with
// a boot behind its sloping rear window, and a pickup with a short upright cab and an open bed.
Model missionsCar(int index) {
  static constexpr CarStyle kStyles[] = {
      {.cabinRear = -2.1f,
       .pillar = 0.0f,
       .screenFoot = 0.85f,
       .taper = 0.18f,
       .noseDrop = 0.22f,
       .rearScreen = 0.3f},
      {.cabinRear = -1.25f,
       .cabinTop = 0.4f,
       .pillar = 0.15f,
       .screenFoot = 1.05f,
       .taper = 0.2f,
       .noseDrop = 0.15f,
       .rearScreen = 0.5f},
      {.cabinRear = -0.5f,
       .pillar = 0.35f,
       .screenFoot = 0.9f,
       .taper = 0.06f,
       .noseDrop = 0.04f,
       .bed = true},
  };
  Model shell = car(kStyles[index]);
  shell.wheel.clear();
  shell.wheelCentres.clear();
  return shell;
}

// A wheel in a 0.3 x 0.7 x 0.7 box, its hub in the wheel's material colour.
Model wheel() {
  Model made{{0.3f, 0.7f, 0.7f}, wheelParts("Wheel", nullptr), false};
  made.followsWheel = true;
  return made;
}

}  // namespace

engine::MeshPtr blobShadow() {
  Shape disc;
  disc.disc({0, 0, 0}, 0.5f, 0.5f, 20);
  return std::move(disc).mesh("Blob Shadow");
}

RoadMarkings roadMarkings(const engine::Mesh& surface, float halfWidth) {
  constexpr float kLift = 0.05f;                // over the road, under every wheel and hull
  constexpr float kLineWidth = 0.4f;            // each edge line
  constexpr float kLineInset = 0.6f;            // from the wall's foot
  constexpr float kSquare = 1.2f;               // the chequer's squares, two rows of them
  constexpr float kBendCurvature = 1.0f / 220;  // a bend tighter than a 220 m radius gets kerbs
  Shape lines, dark, kerbs, kerbLight;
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
    // Kerbs between the edge lines and the walls where the road bends, red and white in turn.
    for (std::size_t k = 0; k < sections; ++k) {
      const std::size_t p = (k + sections - 1) % sections, n = (k + 1) % sections;
      const vec3 in = v[3 * k + 1] - v[3 * p + 1], out = v[3 * n + 1] - v[3 * k + 1];
      const float span = (glm::length(in) + glm::length(out)) / 2;
      if (span <= 0 || glm::length(in) <= 0 || glm::length(out) <= 0) continue;
      const float turn =
          std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f));
      if (turn / span < kBendCurvature) continue;
      for (float side : {-1.0f, 1.0f})
        (k % 2 == 0 ? kerbs : kerbLight)
            .quad(across(k, side * outer), across(n, side * outer), across(n, side * halfWidth),
                  across(k, side * halfWidth));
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
  return {std::move(lines).mesh("Road Lines"), std::move(dark).mesh("Road Chequer"),
          std::move(kerbs).mesh("Road Kerbs"), std::move(kerbLight).mesh("Road Kerb Light")};
}

ProceduralModels::ProceduralModels() {
  const Model ships[] = {dart(), twin(), delta(), shell()};
  for (std::size_t i = 0; i < scenes::models::kHoverShips.size(); ++i)
    models_.emplace(std::string(scenes::models::kHoverShips[i]), ships[i]);
  models_.emplace(std::string(scenes::models::kCar), car());
  for (std::size_t i = 0; i < scenes::models::kCareerCars.size(); ++i)
    models_.emplace(std::string(scenes::models::kCareerCars[i]), careerCar(static_cast<int>(i)));
  for (std::size_t i = 0; i < scenes::models::kMissionsCars.size(); ++i)
    models_.emplace(std::string(scenes::models::kMissionsCars[i]), missionsCar(static_cast<int>(i)));
  models_.emplace(std::string(scenes::models::kWheel), wheel());
  addPropModels(models_);
}

const Model* ProceduralModels::find(std::string_view name) const {
  const auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

}  // namespace frontend
