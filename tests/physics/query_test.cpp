/*
 * Checks what rays, sphere casts and overlap queries report about small scenes with known heights.
 * Each test builds its own world, so nothing carries over from one test to the next. Many of them
 * stand a Track in it, a column of trigger, wall and ground under one downward ray, so the name
 * and height of a hit tell which filter let it through. Some changes, such as a new layer or
 * position set by game code, reach the queries only after a frame has run or the poses are synced,
 * so the order of change, frame and query matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/layers.hpp"
#include "physics_fixtures.hpp"

namespace {

using engine::BoxCollider;
using engine::BoxColliderDef;
using engine::QueryTriggers;
using engine::Vec3;
using physics_test::addGround;
using physics_test::stepPerFrame;

// Ground on the "Ground" layer with a wall on the "Wall" layer standing on it at the origin,
// and a trigger above the wall.
struct Track {
  // Builds the column that the expected heights rest on. The ground's top is at y 0, the wall is 2
  // high around y 1 and so spans 0 to 2, and the marker is a default unit box around y 4, spanning
  // 3.5 to 4.5. The ground is created first, then the wall, then the marker, an order the overlap
  // test relies on.
  explicit Track(engine::World& world) {
    ground = &addGround(world, 0, core::layers::Ground);
    wall = &world.createObject("wall");
    wall->setLayer(core::layers::Wall);
    wall->transform().setPosition({0, 1, 0});
    wall->addComponent<BoxCollider>(BoxColliderDef{.size = {1, 2, 1}});
    marker = &world.createObject("marker");
    marker->transform().setPosition({0, 4, 0});
    marker->addComponent<BoxCollider>(BoxColliderDef{.isTrigger = true});
  }
  // Plain pointers to objects created in the world; Track frees nothing, so use them only while
  // the world and those objects exist.
  engine::GameObject* ground;
  engine::GameObject* wall;
  engine::GameObject* marker;
};

TEST(Raycast, SkipsTheWallLayerToReachTheGround) {
  engine::World world(stepPerFrame());
  Track track(world);
  auto& physics = world.physics();
  const Vec3 from{0, 10, 0}, down{0, -1, 0};

  // All layers are let in, yet the marker, higher up, must not be the answer: raycastSolid passes
  // through triggers and stops at the wall's top, y 2.
  auto solid = physics.raycastSolid(from, down, 20, engine::kAllLayers);
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->collider->gameObject().name(), "wall");
  EXPECT_NEAR(solid->point.y, 2, 1e-4f);

  // Both filters are needed. The mask takes out only the wall, and the marker is not on that
  // layer, so without Ignore the ray would stop on the trigger at y 4.5.
  auto ground = physics.raycast(from, down, 20, ~core::layers::mask({"Wall"}), QueryTriggers::Ignore);
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->collider->gameObject().name(), "ground");
  EXPECT_NEAR(ground->point.y, 0, 1e-4f);
  EXPECT_NEAR(ground->distance, 10, 1e-4f);
  EXPECT_NEAR(ground->normal.y, 1, 1e-5f);
  // The ground has a collider but no Rigidbody, so the hit carries none.
  EXPECT_EQ(ground->rigidbody, nullptr);
  EXPECT_EQ(ground->transform, &track.ground->transform());

  // The same through the ground mask the hover ships use.
  auto hover = physics.raycast(from, down, 20, core::layers::mask({"Ground"}));
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->collider->gameObject().name(), "ground");
  // Too short to reach.
  EXPECT_FALSE(physics.raycast(from, down, 9.5f, core::layers::mask({"Ground"})));
}

TEST(Raycast, HitsTriggersUnlessAskedNotTo) {
  engine::World world(stepPerFrame());
  Track track(world);
  auto& physics = world.physics();
  // With the default arguments triggers count as hits, so the ray stops at the marker's top face,
  // 4 + 0.5 = 4.5.
  auto first = physics.raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider->gameObject().name(), "marker");
  EXPECT_NEAR(first->point.y, 4.5f, 1e-4f);
  auto solid =
      physics.raycast({0, 10, 0}, {0, -1, 0}, 100, engine::kDefaultRaycastLayers, QueryTriggers::Ignore);
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->collider->gameObject().name(), "wall");
  // "Ignore Raycast" objects are skipped by the default mask only.
  track.marker->setLayer(core::layers::IgnoreRaycast);
  world.runFrame();  // the physics notices a layer change at its next step
  EXPECT_EQ(physics.raycast({0, 10, 0}, {0, -1, 0})->collider->gameObject().name(), "wall");
  EXPECT_EQ(physics.raycast({0, 10, 0}, {0, -1, 0}, 100, engine::kAllLayers)->collider->gameObject().name(),
            "marker");
}

TEST(Raycast, StaticCollidersMovedByGameCodeAreSeenAfterTheNextStep) {
  engine::World world(stepPerFrame());
  Track track(world);
  // Gives the physics a step with the wall at its first position, so the move below changes a
  // collider it already holds.
  world.runFrame();
  track.wall->transform().setPosition({5, 1, 0});
  // The transform already says x 5, but the query still sees the wall around x 0, so this ray
  // falls to the ground.
  EXPECT_EQ(world.physics().raycastSolid({5, 10, 0}, {0, -1, 0})->collider->gameObject().name(), "ground");
  world.runFrame();
  EXPECT_EQ(world.physics().raycastSolid({5, 10, 0}, {0, -1, 0})->collider->gameObject().name(), "wall");
  // The old place must be empty too: the wall has moved, not been duplicated.
  EXPECT_EQ(world.physics().raycastSolid({0, 10, 0}, {0, -1, 0})->collider->gameObject().name(), "ground");
}

// A ray asked again before the next step is answered from what the physics remembers of the
// first asking; every change the physics knows of in between must still show.
TEST(Raycast, TheSameRayAskedAgainSeesChangesMadeBetweenSteps) {
  // One change made between two identical rays, with the name and height the second ray must then
  // report.
  struct Case {
    const char* change;
    std::function<void(engine::World&, Track&)> apply;
    const char* hitName;
    float hitY;
  };
  const Case cases[] = {
      {"the wall grows",
       [](engine::World&, Track& t) {
         // The box grows about its centre at y 1, so a height of 4 spans -1 to 3 and the top rises
         // from 2 to 3.
         t.wall->getComponent<BoxCollider>()->setSize({1, 4, 1});
       },
       "wall", 3},
      {"the wall is switched off",
       [](engine::World&, Track& t) { t.wall->getComponent<BoxCollider>()->setEnabled(false); }, "ground", 0},
      {"a box is put on the wall",
       [](engine::World& w, Track&) {
         auto& box = w.createObject("box");
         box.transform().setPosition({0, 2.5f, 0});
         box.addComponent<BoxCollider>();
       },
       "box", 3},
      {"the wall is moved and the poses synced",
       [](engine::World& w, Track& t) {
         t.wall->transform().setPosition({5, 1, 0});
         // Brings the moved transform into the physics without a step, which a plain setPosition
         // does not do.
         w.physics().syncTransforms();
       },
       "ground", 0},
      {"the wall is moved and a step runs",
       [](engine::World& w, Track& t) {
         t.wall->transform().setPosition({5, 1, 0});
         w.runFrame();
       },
       "ground", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A fresh world for each case, so one change cannot affect the next.
    engine::World world(stepPerFrame());
    Track track(world);
    world.runFrame();
    const Vec3 from{0, 10, 0}, down{0, -1, 0};
    // Must use the same origin, direction and length as the later ray, or that one would not be a
    // repeat.
    auto before = world.physics().raycastSolid(from, down, 20);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->collider->gameObject().name(), "wall");
    c.apply(world, track);
    auto after = world.physics().raycastSolid(from, down, 20);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->collider->gameObject().name(), c.hitName);
    EXPECT_NEAR(after->point.y, c.hitY, 1e-4f);
  }
}

TEST(Raycast, AllHitsComeNearestFirst) {
  engine::World world(stepPerFrame());
  Track track(world);
  // The direction has length 2 on purpose. Distances still come out in world units: from y 10 to
  // the wall's top at 2 is 8, not 4.
  auto hits = world.physics().raycastAll({0, 10, 0}, {0, -2, 0}, 20);
  std::vector<std::string> names;
  for (const auto& hit : hits) names.push_back(hit.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"marker", "wall", "ground"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[1].distance, 8, 1e-4f);
}

TEST(Raycast, HitsAMovingBodyAndReportsIt) {
  engine::World world(stepPerFrame());
  // Without gravity the ball stays at y 5, so after 50 steps of 0.02 s at speed 2 it is at x 2
  // with its top at 5.5.
  auto& ball = physics_test::addBall(world, "ball", {0, 5, 0}, engine::RigidbodyDef{.useGravity = false});
  auto& body = *ball.getComponent<engine::Rigidbody>();
  body.setVelocity({2, 0, 0});
  world.runFrames(50);  // one second: the ball is at x = 2
  auto hit = world.physics().raycast({2, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, &body);
  EXPECT_EQ(hit->transform, &ball.transform());
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f);
  // Nothing is left where the ball started, and this world has no ground to catch the ray.
  EXPECT_FALSE(world.physics().raycast({0, 10, 0}, {0, -1, 0}));
}

TEST(Raycast, OnATriangleMeshGivesTheTriangleAndFacesTheRay) {
  engine::World world(stepPerFrame());
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
  physics_test::flatGrid(10, 4, 0, vertices, indices);
  auto& track = world.createObject("track");
  track.transform().setPosition({0, 1, 0});
  auto& mesh = track.addComponent<engine::MeshCollider>(vertices, indices);
  // 4 x 4 squares of two triangles each make 32.
  EXPECT_EQ(mesh.triangleCount(), 32u);
  for (float dir : {-1.0f, 1.0f}) {
    // Starts 5 units from the mesh on either side: y 6 going down, y -4 going up. The point (1, 1)
    // lies inside a triangle, clear of its edges, and the object's height of 1 must show in the
    // hit.
    auto hit = world.physics().raycast({1, 1 - 5 * dir, 1}, {0, dir, 0});
    ASSERT_TRUE(hit) << dir;
    EXPECT_NEAR(hit->point.y, 1, 1e-4f);
    EXPECT_NEAR(hit->normal.y, -dir, 1e-4f);  // against the ray, from either side
    EXPECT_GE(hit->triangleIndex, 0);
    EXPECT_LT(hit->triangleIndex, 32);
  }
}

TEST(Raycast, BadInputHitsNothing) {
  engine::World world(stepPerFrame());
  // With the Track in place, a valid ray down from here would hit, so an empty answer comes from
  // the bad input alone.
  Track track(world);
  auto& physics = world.physics();
  const float nan = std::nanf("");
  EXPECT_FALSE(physics.raycast({nan, 10, 0}, {0, -1, 0}));
  EXPECT_TRUE(
      world.log().contains("Physics: raycast with a non-finite origin, direction or distance; no hit"));
  EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, 0, 0}));
  EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, -1));
  EXPECT_TRUE(physics.raycastAll({0, 10, 0}, {nan, -1, 0}).empty());
  EXPECT_TRUE(physics.overlapSphere({0, 0, 0}, nan).empty());
}

TEST(MeshCollider, RefusesMeshesWithoutTriangles) {
  engine::World world(stepPerFrame());
  auto& track = world.createObject("track");
  auto& mesh = track.addComponent<engine::MeshCollider>();
  world.runFrame();
  EXPECT_TRUE(world.log().contains("MeshCollider on \"track\" has no triangles; it collides with nothing"));
  struct Case {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    const char* problem;
  };
  // Each row breaks one rule. In the third, three vertices allow indices 0 to 2, so 3 is the first
  // one out of range.
  const std::vector<Case> cases = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}, "it has no triangles"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, "2 indices is not a whole number of triangles"},
      {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}, "index 3 is out of range of 3 vertices"},
      {{{0, 0, 0}, {1, std::nanf(""), 0}, {0, 0, 1}}, {0, 1, 2}, "a vertex is not finite"},
  };
  for (const Case& c : cases) {
    // Clears earlier messages, so the text found below must come from this refusal.
    world.log().clearHistory();
    EXPECT_FALSE(mesh.setMesh(c.vertices, c.indices));
    EXPECT_TRUE(world.log().contains(c.problem, true)) << c.problem;
    EXPECT_EQ(mesh.triangleCount(), 0u);
  }
  // This ray would cross the triangle the rows describe, since 0.2 + 0.2 is less than 1, so a miss
  // shows that no refused mesh left geometry behind.
  EXPECT_FALSE(world.physics().raycast({0.2f, 5, 0.2f}, {0, -1, 0}));
  // A good mesh afterwards works.
  EXPECT_TRUE(mesh.setMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, -1}}, {0, 1, 2}));
  EXPECT_TRUE(world.physics().raycast({-0.5f, 5, -0.5f}, {0, -1, 0}));
}

TEST(SphereCast, StopsWhereTheSphereTouches) {
  engine::World world(stepPerFrame());
  Track track(world);
  // At y 1 with radius 0.5 the sphere clears the ground by 0.5, so the wall is the first thing it
  // can touch. The distance is how far its centre travels, from x 3 to 1.
  auto hit =
      world.physics().sphereCast({3, 1, 0}, 0.5f, {-1, 0, 0}, 10, engine::kAllLayers, QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "wall");
  EXPECT_NEAR(hit->distance, 2, 0.01f);  // the wall's face at x = 0.5, the sphere's centre stops at 1
  EXPECT_NEAR(hit->point.x, 0.5f, 0.01f);
  EXPECT_NEAR(hit->normal.x, 1, 1e-3f);
}

TEST(OverlapSphere, FindsCollidersInCreationOrder) {
  engine::World world(stepPerFrame());
  Track track(world);
  // Keeps the order of the results, so the comparisons below check the order as well as the
  // members.
  auto names = [&](const std::vector<engine::Collider*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->gameObject().name());
    return out;
  };
  // The sphere around the origin reaches both the ground's top and the wall's foot at y 0, but
  // stays far below the marker.
  EXPECT_EQ(names(world.physics().overlapSphere({0, 0, 0}, 0.5f)),
            (std::vector<std::string>{"ground", "wall"}));
  EXPECT_EQ(names(world.physics().overlapSphere({0, 0, 0}, 0.5f, core::layers::mask({"Wall"}))),
            (std::vector<std::string>{"wall"}));
  // This small sphere lies wholly inside the marker, so ignoring triggers leaves nothing, while
  // the default call below finds it.
  EXPECT_EQ(names(world.physics().overlapSphere({0, 4, 0}, 0.1f, engine::kAllLayers, QueryTriggers::Ignore)),
            (std::vector<std::string>{}));
  EXPECT_EQ(names(world.physics().overlapSphere({0, 4, 0}, 0.1f)), (std::vector<std::string>{"marker"}));
}

}  // namespace
