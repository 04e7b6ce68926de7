// The race's map: what each game's race scene gives it (its path and its racers) and where the
// map puts them in its rect.
#include "frontend/minimap.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "scenes/career/career_race_run.hpp"
#include "scenes/missions/missions_sweep.hpp"
#include "scenes/scenes.hpp"

namespace {

using frontend::MinimapScene;

TEST(Minimap, TheMapFitsThePathNorthUpInsideItsRectKeepingItsProportions) {
  // A track 200 m wide (x) and 100 m deep (z), a racer at its north-east corner.
  MinimapScene scene{.path = {{-100, 0, -50}, {100, 0, -50}, {100, 0, 50}, {-100, 0, 50}},
                     .closed = true,
                     .racers = {{{100, 5, 50}, true}}};
  const frontend::PixelRect rect{1000, 100, 1200, 300};
  const frontend::MinimapFit fit(scene, rect);
  const glm::vec2 centre = fit.toPixels({0, 0, 0});
  EXPECT_FLOAT_EQ(centre.x, 1100);
  EXPECT_FLOAT_EQ(centre.y, 200);
  // East is right, north is up; the wider side fills the rect but for its margins.
  const glm::vec2 corner = fit.toPixels(scene.racers[0].position);
  EXPECT_GT(corner.x, 1170);
  EXPECT_LT(corner.x, 1200);
  EXPECT_LT(corner.y, 200);
  EXPECT_NEAR(fit.scale(), (corner.x - centre.x) / 100, 1e-4f);
  EXPECT_NEAR(200 - corner.y, 50 * fit.scale(), 1e-3f);  // the same scale both ways
  // A racer off the path widens the map to keep it in.
  scene.racers.push_back({{300, 0, 0}, false});
  const frontend::MinimapFit wider(scene, rect);
  EXPECT_LT(wider.toPixels({300, 0, 0}).x, 1200);
  EXPECT_LT(wider.scale(), fit.scale());
}

struct MapOf {
  explicit MapOf(const std::string& scene) {
    scenes::registerAll(world);
    world.prefs().setString("SelectedShip", "Ship-1");
    if (scenes::career::isCareerRunScene(scene)) scenes::career::prepareCareerRace(world, scene);
    if (scene == "PlayArea_Final") scenes::missions::prepareMissionRun(world.prefs(), 1);
    EXPECT_TRUE(world.loadSceneNow(scene));
    world.runFrame();
    map = frontend::minimapOf(world);
  }
  int players() const {
    return static_cast<int>(
        std::count_if(map->racers.begin(), map->racers.end(), [](auto& r) { return r.player; }));
  }
  engine::World world;
  std::optional<MinimapScene> map;
};

TEST(Minimap, EachGamesRaceGivesItsPathAndEveryRacer) {
  struct Case {
    const char* scene;
    bool closed;  // a lap, or an open lane
    std::size_t leastPath;
    std::size_t racers;
  };
  const Case cases[] = {
      {"Marcury", true, 5, 5},          // the hover race's waypoints, the player and four AI ships
      {"Level1", true, 3, 6},           // the race manager's path nodes, the player and five opponents
      {"PlayArea_Final", false, 2, 1},  // the live track's lane and the car
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const MapOf race(c.scene);
    ASSERT_TRUE(race.map);
    EXPECT_EQ(race.map->closed, c.closed);
    EXPECT_GE(race.map->path.size(), c.leastPath);
    EXPECT_EQ(race.map->racers.size(), c.racers);
    EXPECT_EQ(race.players(), 1);
  }
  // Menus have no map.
  EXPECT_FALSE(MapOf("Launcher").map);
  EXPECT_FALSE(MapOf("CareerMenu").map);
}

}  // namespace
