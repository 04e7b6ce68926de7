// The window's procedural models: every model a scene builder names exists, fits the box it is
// stretched from, and shows what a player looks for (a glow under each ship, wheels on the
// ground, lights at both ends of a car).
#include "frontend/procedural_models.hpp"

#include <gtest/gtest.h>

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
  int lamps = 0;
  for (const frontend::ModelPart& part : car->parts) {
    const engine::Bounds b = part.mesh->bounds();
    if (part.mesh->name == "Car Tyres") {
      // On the ground at the bottom of the box, on both sides and at both axles.
      EXPECT_NEAR(b.min().y, -car->size.y / 2, 0.01f);
      EXPECT_GT(b.size().x, car->size.x * 0.8f);
      EXPECT_GT(b.size().z, car->size.z * 0.6f);
    }
    if (part.glow) {
      ++lamps;
      EXPECT_GT(std::abs(b.center.z), car->size.z / 2 - 0.1f) << part.mesh->name << " is not at an end";
    }
  }
  EXPECT_EQ(lamps, 2);  // head- and tail lights
}

// What the scene builders name must be there to draw, or the window falls back to a box.
TEST(ProceduralModelsTest, TheRaceScenesNameOnlyModelsThatExistAndEveryShipAndCarHasOne) {
  const frontend::ProceduralModels models;
  for (const auto& [scene, expected] : std::map<std::string, std::set<std::string_view>>{
           {"Marcury", {scenes::models::kHoverShips.begin(), scenes::models::kHoverShips.end()}},
           {"Level1", {scenes::models::kCar}}}) {
    engine::World world;
    scenes::registerAll(world);
    world.prefs().setString("SelectedShip", "Ship-1");
    world.loadSceneNow(scene);
    for (int i = 0; i < 5; ++i) world.runFrame();
    std::set<std::string_view> named;
    for (engine::MeshFilter* filter : world.findObjectsOfType<engine::MeshFilter>(true)) {
      if (filter->model.empty()) continue;
      EXPECT_TRUE(models.find(filter->model)) << scene << ": " << filter->model;
      named.insert(filter->model);
    }
    for (std::string_view name : expected) EXPECT_TRUE(named.contains(name)) << scene << " lacks " << name;
  }
}

}  // namespace
