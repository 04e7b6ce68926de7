// The window's procedural models: every model a scene builder names exists, fits the box it is
// stretched from, and shows what a player looks for (a glow under each ship, wheels on the
// ground, lights at both ends of a car).
#include "frontend/procedural_models.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/world.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/scenes.hpp"

namespace {

engine::Bounds boundsOf(const frontend::Model& model) {
  engine::Bounds all;
  bool first = true;
  for (const frontend::ModelPart& part : model.parts) {
    for (const glm::vec3& v : part.mesh->vertices()) {
      if (first) all = {v, {0, 0, 0}};
      all.encapsulate(v);
      first = false;
    }
  }
  return all;
}

TEST(ProceduralModelsTest, EveryModelFitsItsDesignBoxAndHasABodyPartInTheGamesColour) {
  const frontend::ProceduralModels models;
  for (const auto& [name, model] : models.all()) {
    ASSERT_FALSE(model.parts.empty()) << name;
    bool hasBody = false;
    for (const frontend::ModelPart& part : model.parts) {
      ASSERT_TRUE(part.mesh) << name;
      EXPECT_FALSE(part.mesh->triangles().empty()) << name << " " << part.mesh->name;
      hasBody = hasBody || part.bodyColour;
    }
    EXPECT_TRUE(hasBody) << name << " would not show the colour the game sets";
    // Within the box, but for a glow pad just under it.
    const engine::Bounds b = boundsOf(model);
    const glm::vec3 half = model.size / 2.0f + 0.001f;
    EXPECT_LE(b.max().x, half.x) << name;
    EXPECT_GE(b.min().x, -half.x) << name;
    EXPECT_LE(b.max().y, half.y) << name;
    EXPECT_GE(b.min().y, -half.y - 0.1f) << name;
    EXPECT_LE(b.max().z, half.z) << name;
    EXPECT_GE(b.min().z, -half.z) << name;
  }
}

TEST(ProceduralModelsTest, EachShipHasItsOwnSilhouetteAndAGlowUnderIt) {
  const frontend::ProceduralModels models;
  std::set<std::vector<float>> outlines;
  for (std::string_view name : scenes::models::kHoverShips) {
    const frontend::Model* ship = models.find(name);
    ASSERT_TRUE(ship) << name;
    const frontend::ModelPart* glow = nullptr;
    float lowestHull = 1e9f;
    std::vector<float> outline;
    for (const frontend::ModelPart& part : ship->parts) {
      if (part.glow && part.color.a < 1) glow = &part;
      if (!part.bodyColour) continue;
      lowestHull = std::min(lowestHull, part.mesh->bounds().min().y);
      const glm::vec3 s = part.mesh->bounds().size();
      outline.insert(outline.end(), {s.x, s.y, s.z, static_cast<float>(part.mesh->triangles().size())});
    }
    ASSERT_TRUE(glow) << name << " has no see-through hover glow";
    EXPECT_LT(glow->mesh->bounds().max().y, lowestHull) << name << ": the glow is not under the hull";
    EXPECT_TRUE(outlines.insert(outline).second) << name << " looks like another ship";
  }
}

TEST(ProceduralModelsTest, TheCarStandsOnFourWheelsWithLightsAtBothEnds) {
  const frontend::ProceduralModels models;
  const frontend::Model* car = models.find(scenes::models::kCar);
  ASSERT_TRUE(car);
  // Four wheels on the ground at the bottom of the box, on both sides and at both axles.
  ASSERT_EQ(car->wheelCentres.size(), 4u);
  ASSERT_FALSE(car->wheel.empty());
  engine::Bounds wheels{car->wheelCentres.front(), {0, 0, 0}};
  for (const glm::vec3& centre : car->wheelCentres) {
    EXPECT_NEAR(centre.y - car->wheelRadius, -car->size.y / 2, 0.01f);
    wheels.encapsulate(centre);
  }
  EXPECT_GT(wheels.size().x + 2 * 0.14f, car->size.x * 0.8f);
  EXPECT_GT(wheels.size().z + 2 * car->wheelRadius, car->size.z * 0.6f);
  // The wheel is as round as its radius says, round its own centre.
  float across = 0;
  for (const frontend::ModelPart& part : car->wheel) {
    across = std::max(across, part.mesh->bounds().size().y);
    EXPECT_NEAR(glm::length(part.mesh->bounds().center), 0, 0.01f) << part.mesh->name;
  }
  EXPECT_NEAR(across, 2 * car->wheelRadius, 0.01f);
  int lamps = 0;
  for (const frontend::ModelPart& part : car->parts) {
    const engine::Bounds b = part.mesh->bounds();
    if (part.glow) {
      ++lamps;
      EXPECT_GT(std::abs(b.center.z), car->size.z / 2 - 0.1f) << part.mesh->name << " is not at an end";
    }
  }
  EXPECT_EQ(lamps, 2);  // head- and tail lights
}

// The car's side view: the highest point of its body and cabin in each fifth of its length.
std::vector<float> sideProfile(const frontend::Model& car) {
  std::vector<float> top(5, -1e9f);
  for (const frontend::ModelPart& part : car.parts)
    for (const glm::vec3& v : part.mesh->vertices()) {
      const float along = (v.z + car.size.z / 2) / car.size.z * 5;
      const auto bin = static_cast<std::size_t>(std::clamp(along, 0.0f, 4.999f));
      top[bin] = std::max(top[bin], v.y);
    }
  return top;
}

// Each of the missions game's cars has a body of its own: their side views differ by a clear
// step somewhere along the car, and the pickup's open bed sits below its cab.
TEST(ProceduralModelsTest, TheMissionsCarsEachHaveTheirOwnBodyWithLightsAndNoWheelsOfTheirOwn) {
  const frontend::ProceduralModels models;
  std::vector<std::vector<float>> profiles;
  for (std::string_view name : scenes::models::kMissionsCars) {
    const frontend::Model* car = models.find(name);
    ASSERT_TRUE(car) << name;
    EXPECT_TRUE(car->paintable) << name;
    EXPECT_TRUE(car->wheelCentres.empty()) << name << ": its wheels are props of their own";
    int lamps = 0;
    for (const frontend::ModelPart& part : car->parts) lamps += part.glow ? 1 : 0;
    EXPECT_EQ(lamps, 2) << name;
    profiles.push_back(sideProfile(*car));
  }
  for (std::size_t a = 0; a < profiles.size(); ++a)
    for (std::size_t b = a + 1; b < profiles.size(); ++b) {
      float step = 0;
      for (std::size_t k = 0; k < profiles[a].size(); ++k)
        step = std::max(step, std::abs(profiles[a][k] - profiles[b][k]));
      EXPECT_GT(step, 0.05f) << scenes::models::kMissionsCars[a] << " looks like "
                             << scenes::models::kMissionsCars[b];
    }
  // Hatchback: roof over the tail; saloon: a low boot at the tail; pickup: the bed at the tail
  // stands lower than the cab.
  const std::vector<float>&hatch = profiles[0], &saloon = profiles[1], &pickup = profiles[2];
  EXPECT_GT(hatch[0], saloon[0] + 0.15f);
  EXPECT_GT(pickup[2], pickup[0] + 0.05f);
  EXPECT_GT(pickup[0], saloon[0]);
}

// The garage shows each car with its own body, and the level drives the body of the car chosen.
TEST(ProceduralModelsTest, TheMissionsLevelDrawsTheBodyOfTheChosenCar) {
  for (int chosen = 1; chosen <= 3; ++chosen) {
    engine::World world;
    scenes::registerAll(world);
    world.prefs().setInt("SELECTED_CAR_INDEX", chosen);
    world.loadSceneNow("PlayArea_Final");
    world.runFrame();
    std::set<std::string_view> cars;
    for (engine::MeshFilter* filter : world.findObjectsOfType<engine::MeshFilter>(true))
      if (filter->model.starts_with("Car ")) cars.insert(filter->model);
    EXPECT_EQ(cars,
              std::set<std::string_view>{scenes::models::kMissionsCars[static_cast<std::size_t>(chosen - 1)]})
        << chosen;
  }
}

// What the scene builders name must be there to draw, or the window falls back to a box.
TEST(ProceduralModelsTest, TheRaceScenesNameOnlyModelsThatExistAndEveryShipAndCarHasOne) {
  const frontend::ProceduralModels models;
  for (const auto& [scene, expected] : std::map<std::string, std::set<std::string_view>>{
           {"Marcury",
            {scenes::models::kHoverShips[0], scenes::models::kHoverShips[1], scenes::models::kHoverShips[2],
             scenes::models::kHoverShips[3], scenes::models::kCrystal, scenes::models::kDiamond,
             scenes::models::kAlien, scenes::models::kHazardBlock, scenes::models::kShieldBubble}},
           {"Level1",
            {scenes::models::kCar, scenes::models::kTree, scenes::models::kPole, scenes::models::kSpectator,
             scenes::models::kCrocodile, scenes::models::kNitroCharge, scenes::models::kSpeedBump}},
           {"PlayArea_Final",
            {scenes::models::kMissionsCars[0], scenes::models::kWheel, scenes::models::kCoin}},
           {"Splash",
            {scenes::models::kMissionsCars[0], scenes::models::kMissionsCars[1],
             scenes::models::kMissionsCars[2], scenes::models::kWheel}},
           {"Hangar", {scenes::models::kRingedPlanet, scenes::models::kTurntable}}}) {
    engine::World world;
    scenes::registerAll(world);
    world.prefs().setString("SelectedShip", "Ship-1");
    world.loadSceneNow(scene);
    for (int i = 0; i < 5; ++i) world.runFrame();
    std::set<std::string_view> named;
    for (engine::MeshFilter* filter : world.findObjectsOfType<engine::MeshFilter>(true)) {
      if (filter->model.empty() || filter->model.starts_with(scenes::models::kRoadPrefix) ||
          filter->model == scenes::models::kAsphalt)
        continue;
      EXPECT_TRUE(models.find(filter->model)) << scene << ": " << filter->model;
      named.insert(filter->model);
    }
    for (std::string_view name : expected) EXPECT_TRUE(named.contains(name)) << scene << " lacks " << name;
  }
}

// A ring road of radius 50 round the origin, 24 m from edge to edge (three vertices a section).
engine::Mesh ringSurface(int sections, float reach) {
  std::vector<glm::vec3> vertices;
  for (int k = 0; k < sections; ++k) {
    const float a = 2 * 3.14159265f * static_cast<float>(k) / static_cast<float>(sections);
    const glm::vec3 centre(50 * std::cos(a), 0, 50 * std::sin(a)), out(std::cos(a), 0, std::sin(a));
    vertices.insert(vertices.end(), {centre - out * reach, centre, centre + out * reach});
  }
  engine::Mesh mesh;
  mesh.setVertices(std::move(vertices));
  return mesh;
}

TEST(RoadMarkingsTest, EdgeLinesRunJustInsideTheWallsAndTheChequerSpansTheStartLine) {
  const engine::Mesh surface = ringSurface(64, 12);
  const frontend::RoadMarkings paint = frontend::roadMarkings(surface, 9);
  ASSERT_TRUE(paint.lines && paint.dark);
  ASSERT_FALSE(paint.lines->triangles().empty());
  ASSERT_FALSE(paint.dark->triangles().empty());
  // Every line vertex away from the start lies 0.6 to 1 m inside a wall, on the road, just above it.
  int onEdges = 0;
  for (const glm::vec3& v : paint.lines->vertices()) {
    EXPECT_GT(v.y, 0);
    EXPECT_LT(v.y, 0.1f);
    const float fromCentre = std::abs(glm::length(glm::vec2(v.x, v.z)) - 50);
    EXPECT_LE(fromCentre, 9.001f);
    if (std::abs(v.z) > 3) {
      EXPECT_NEAR(fromCentre, 8.2f, 0.21f);
      ++onEdges;
    }
  }
  EXPECT_GT(onEdges, 64 * 4);
  // The dark squares lie across the first section (at x = 50, z = 0), from wall to wall.
  const engine::Bounds chequer = paint.dark->bounds();
  EXPECT_NEAR(chequer.center.x, 50, 1.5f);
  EXPECT_LT(std::abs(chequer.center.z), 1.5f);
  EXPECT_GT(chequer.size().x, 16);
  EXPECT_LT(chequer.size().x, 18.2f);  // the rows lean a little along the curve
}

TEST(RoadMarkingsTest, KerbsLineTheBendsBetweenTheEdgeLinesAndTheWallsAndNotTheStraights) {
  // A ring of radius 50 bends all the way round: red and white kerbs on both edges.
  const frontend::RoadMarkings ring = frontend::roadMarkings(ringSurface(64, 12), 9);
  ASSERT_TRUE(ring.kerbs && ring.kerbLight);
  EXPECT_EQ(ring.kerbs->triangles().size(), 32u * 2 * 6);
  EXPECT_EQ(ring.kerbLight->triangles().size(), 32u * 2 * 6);
  for (const glm::vec3& v : ring.kerbs->vertices()) {
    const float fromCentre = std::abs(glm::length(glm::vec2(v.x, v.z)) - 50);
    EXPECT_GE(fromCentre, 8.39f);
    EXPECT_LE(fromCentre, 9.001f);
  }
  // A ring of radius 400 is a gentle sweep: none.
  std::vector<glm::vec3> wide;
  for (int k = 0; k < 256; ++k) {
    const float a = 2 * 3.14159265f * static_cast<float>(k) / 256;
    const glm::vec3 centre(400 * std::cos(a), 0, 400 * std::sin(a)), out(std::cos(a), 0, std::sin(a));
    wide.insert(wide.end(), {centre - out * 12.0f, centre, centre + out * 12.0f});
  }
  engine::Mesh sweep;
  sweep.setVertices(std::move(wide));
  const frontend::RoadMarkings gentle = frontend::roadMarkings(sweep, 9);
  EXPECT_TRUE(gentle.kerbs->triangles().empty());
  EXPECT_FALSE(gentle.lines->triangles().empty());
}

TEST(RoadMarkingsTest, ASurfaceOfAnotherShapeGetsNoMarkings) {
  engine::Mesh box = *engine::Mesh::box();  // 24 vertices: not sections of three along a loop
  box.setVertices(std::vector<glm::vec3>(box.vertices().begin(), box.vertices().begin() + 4));
  const frontend::RoadMarkings paint = frontend::roadMarkings(box, 9);
  EXPECT_TRUE(paint.lines->triangles().empty());
  EXPECT_TRUE(paint.dark->triangles().empty());
  // A road too narrow for its lines gets none either.
  EXPECT_TRUE(frontend::roadMarkings(ringSurface(16, 2), 0.8f).lines->triangles().empty());
}

}  // namespace
