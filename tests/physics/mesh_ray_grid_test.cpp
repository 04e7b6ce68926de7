// The engine's ray grid for triangle meshes against Bullet's own ray test on the same shape:
// a white-box test of a private part of engine/physics, so it reaches past the guard of
// engine/physics/detail on purpose.
#define TRIDRIVE_BUILDING_ENGINE 1
#include "engine/physics/detail/mesh_ray_grid.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/detail/mesh_shape_cache.hpp"
#include "physics_fixtures.hpp"

namespace {

using engine::detail::MeshShapeData;

struct Mesh {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  int vertex(btScalar x, btScalar y, btScalar z) {
    vertices.insert(vertices.end(), {x, y, z});
    return static_cast<int>(vertices.size() / 3 - 1);
  }
  void triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
};

// A flat field of n x n squares of `size` metres, each split along its diagonal, at height y.
Mesh field(int n, btScalar size, btScalar y) {
  Mesh mesh;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) mesh.vertex(i * size, y + btScalar(0.05) * ((i * 7 + j * 3) % 5), j * size);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const int a = i * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
      mesh.triangle(a, b, d);
      mesh.triangle(a, d, c);
    }
  return mesh;
}

// Every report a callback gets, bit for bit.
struct Report {
  const btCollisionObject* object;
  int part, triangle;
  std::uint32_t normal[3], fraction;
  bool operator==(const Report&) const = default;
};

// Bullet's closest-hit callback (or its all-hits one), keeping every report it takes.
struct Recorder : btCollisionWorld::RayResultCallback {
  explicit Recorder(bool all) : all(all) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    Report report{
        r.m_collisionObject, r.m_localShapeInfo->m_shapePart, r.m_localShapeInfo->m_triangleIndex, {}, 0};
    for (int i = 0; i < 3; ++i) report.normal[i] = std::bit_cast<std::uint32_t>(r.m_hitNormalLocal[i]);
    report.fraction = std::bit_cast<std::uint32_t>(r.m_hitFraction);
    reports.push_back(report);
    m_collisionObject = r.m_collisionObject;
    if (!all) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
  bool all;
  std::vector<Report> reports;
};

// One mesh as a collider would make it, on an object at a pose.
struct Placed {
  explicit Placed(Mesh mesh, const btTransform& pose = btTransform::getIdentity())
      : data(engine::detail::sharedMeshShape(std::move(mesh.vertices), std::move(mesh.indices))),
        shape(engine::detail::meshShapeOver(*data)) {
    object.setCollisionShape(shape.get());
    object.setWorldTransform(pose);
  }
  std::shared_ptr<const MeshShapeData> data;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  btCollisionObject object;
};

struct Outcome {
  std::vector<Report> bullet, grid;
  std::vector<Report> gridGivenSlab;  // the grid handed the world ray's slab set-up
  bool answered = false;
};

Outcome both(const Placed& placed, const btVector3& from, const btVector3& to, bool all = false) {
  Outcome out;
  Recorder bullet(all), grid(all), gridGivenSlab(all);
  btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
  a.setOrigin(from);
  b.setOrigin(to);
  auto* object = const_cast<btCollisionObject*>(&placed.object);
  btCollisionWorld::rayTestSingle(a, b, object, placed.shape.get(), placed.object.getWorldTransform(),
                                  bullet);
  std::vector<std::int32_t> scratch;
  const auto slab = engine::detail::MeshRayGrid::slabOf(from, to);
  out.answered = placed.data->rays && placed.data->rays->serves(*placed.shape) &&
                 placed.data->rays->rayTest(from, to, &placed.object, placed.object.getWorldTransform(), grid,
                                            scratch) &&
                 placed.data->rays->rayTest(from, to, &placed.object, placed.object.getWorldTransform(),
                                            gridGivenSlab, scratch, &slab);
  out.bullet = bullet.reports;
  out.grid = grid.reports;
  out.gridGivenSlab = gridGivenSlab.reports;
  return out;
}

void expectSame(const Placed& placed, const btVector3& from, const btVector3& to) {
  for (bool all : {false, true}) {
    const Outcome out = both(placed, from, to, all);
    ASSERT_TRUE(out.answered) << "ray from " << from.x() << "," << from.y() << "," << from.z();
    EXPECT_EQ(out.grid, out.bullet) << "ray from " << from.x() << "," << from.y() << "," << from.z() << " to "
                                    << to.x() << "," << to.y() << "," << to.z() << (all ? " (all hits)" : "");
    EXPECT_EQ(out.gridGivenSlab, out.bullet) << "with the world slab, ray from " << from.x() << ","
                                             << from.y() << "," << from.z() << (all ? " (all hits)" : "");
  }
}

TEST(MeshRayGrid, HitsTheNearerOfTwoTrianglesAsBulletDoes) {
  Mesh mesh;
  // The farther triangle first in the mesh, the nearer one above it.
  mesh.triangle(mesh.vertex(-5, 0, -5), mesh.vertex(5, 0, -5), mesh.vertex(0, 0, 5));
  mesh.triangle(mesh.vertex(-5, 1, -5), mesh.vertex(5, 1, -5), mesh.vertex(0, 1, 5));
  const Placed placed(mesh);
  const Outcome out = both(placed, {0, 5, 0}, {0, -5, 0});
  ASSERT_TRUE(out.answered);
  ASSERT_FALSE(out.bullet.empty());
  EXPECT_EQ(out.bullet.back().triangle, 1);
  EXPECT_EQ(out.grid, out.bullet);
  expectSame(placed, {0, 5, 0}, {0, -5, 0});
  expectSame(placed, {0, -5, 0}, {0, 5, 0});  // from below: the other one is nearer
}

TEST(MeshRayGrid, AnExactTieOnASharedEdgeKeepsBulletsWinner) {
  // A square split along its diagonal: a ray down onto the diagonal meets both halves at
  // the same fraction, and the first one in the tree's order wins.
  Mesh mesh;
  const int a = mesh.vertex(0, 0, 0), b = mesh.vertex(4, 0, 0), c = mesh.vertex(4, 0, 4),
            d = mesh.vertex(0, 0, 4);
  mesh.triangle(a, b, c);
  mesh.triangle(a, c, d);
  const Placed placed(mesh);
  const Outcome all = both(placed, {2, 3, 2}, {2, -3, 2}, true);
  ASSERT_EQ(all.bullet.size(), 2u) << "both halves meet the ray";
  EXPECT_EQ(all.bullet[0].fraction, all.bullet[1].fraction);
  EXPECT_EQ(all.grid, all.bullet);
  expectSame(placed, {2, 3, 2}, {2, -3, 2});
  expectSame(placed, {1, 3, 1}, {3, -3, 3});
}

TEST(MeshRayGrid, RaysAlongCellBordersAndThroughCellCornersMatchBullet) {
  // Cell borders fall on whole powers of two of the tree's quantized steps, whatever the grid
  // chose: rays through the points of such steps cross borders and corners of every size.
  const Placed placed(field(40, 10, 0));
  const btOptimizedBvh* tree = placed.shape->getOptimizedBvh();
  for (int step = 1 << 9; step <= 1 << 14; step <<= 1)
    for (int q = 0; q <= 0xffff; q += step) {
      const unsigned short at[3] = {static_cast<unsigned short>(q), 0,
                                    static_cast<unsigned short>(0xffff - q)};
      const btVector3 p = tree->unQuantize(at);
      expectSame(placed, {p.x(), 10, p.z()}, {p.x(), -10, p.z()});                    // down a corner
      expectSame(placed, {p.x(), 0.1f, -5}, {p.x(), 0.1f, 405});                      // along a border
      expectSame(placed, {-5, 0.1f, p.z()}, {405, 0.1f, p.z()});                      // along the other
      expectSame(placed, {p.x() - 30, 5, p.z() - 30}, {p.x() + 30, -5, p.z() + 30});  // across a corner
    }
}

TEST(MeshRayGrid, MatchesBulletOnAMovedAndTurnedMesh) {
  btTransform pose(btQuaternion(btVector3(0, 1, 0), btScalar(0.7)), btVector3(100, -2, 50));
  const Placed placed(field(30, 7, 0), pose);
  for (int i = 0; i < 400; ++i) {
    const btScalar x = btScalar(-50 + (i * 37) % 300), z = btScalar(-20 + (i * 53) % 320);
    const btScalar dx = btScalar((i * 11) % 9 - 4), dz = btScalar((i * 5) % 7 - 3);
    expectSame(placed, {x, 3, z}, {x + dx, -4, z + dz});
  }
}

TEST(MeshRayGrid, RaysWithZeroCoordinatesAtTheIdentityMatchBullet) {
  // At the identity the grid takes the world ray as the local one, except where a coordinate is
  // zero (Bullet's transform may turn -0 into +0 there), where it transforms the ray as Bullet
  // does. Rays on the axes and through the origin, with either zero, down onto a field at the
  // origin and along its surface: both ways give Bullet's reports.
  const Placed placed(field(16, 2, 0));
  const btScalar zeros[] = {btScalar(0), -btScalar(0), btScalar(1e-30), btScalar(3.5)};
  for (const btScalar x : zeros)
    for (const btScalar z : zeros) {
      expectSame(placed, {x, 4, z}, {x, -4, z});
      expectSame(placed, {x, 4, z}, {x + 6, -4, z + 5});
      expectSame(placed, {x, btScalar(0.1), z}, {x + 20, btScalar(0.1), z});
      expectSame(placed, {x, 0, z}, {x, -1, z});  // starts on the surface
    }
}

TEST(MeshRayGrid, ARayMissingEverythingReportsNothing) {
  const Placed placed(field(20, 5, 0));
  for (const auto& [from, to] : std::vector<std::pair<btVector3, btVector3>>{
           {{50, 10, 50}, {50, 2, 50}},           // stops above the ground
           {{-10, 5, -10}, {-10, -5, -10}},       // beside the field
           {{-10, 0.1f, -10}, {200, 0.1f, -10}},  // along it, outside
           {{50, -1, 50}, {60, -1, 70}}}) {       // under it
    const Outcome out = both(placed, from, to);
    ASSERT_TRUE(out.answered);
    EXPECT_TRUE(out.bullet.empty());
    EXPECT_TRUE(out.grid.empty());
    EXPECT_TRUE(out.gridGivenSlab.empty());
  }
}

TEST(MeshRayGrid, LeavesToBulletWhatItCannotAnswer) {
  // A tree without quantized boxes has no grid.
  Mesh mesh = field(4, 1, 0);
  btTriangleIndexVertexArray array(static_cast<int>(mesh.indices.size() / 3), mesh.indices.data(),
                                   3 * static_cast<int>(sizeof(int)),
                                   static_cast<int>(mesh.vertices.size() / 3), mesh.vertices.data(),
                                   3 * static_cast<int>(sizeof(btScalar)));
  btBvhTriangleMeshShape plain(&array, false, true);
  EXPECT_EQ(engine::detail::MeshRayGrid::build(plain, mesh.vertices, mesh.indices), nullptr);

  // A shape over another tree, or a scaled one, is not served.
  Placed placed(field(4, 1, 0));
  ASSERT_NE(placed.data->rays, nullptr);
  EXPECT_TRUE(placed.data->rays->serves(*placed.shape));
  EXPECT_FALSE(placed.data->rays->serves(plain));

  // A ray too short to have a direction is not answered (and nothing is reported).
  std::vector<std::int32_t> scratch;
  Recorder none(false);
  EXPECT_FALSE(placed.data->rays->rayTest({1, 0, 1}, {1, 0, 1}, &placed.object,
                                          placed.object.getWorldTransform(), none, scratch));
  EXPECT_TRUE(none.reports.empty());
  placed.shape->setLocalScaling({2, 2, 2});
  EXPECT_FALSE(placed.data->rays->serves(*placed.shape));
}

using physics_test::Vec3;

// The same rays through a world's ray test, where several meshes and bodies meet one ray.
struct TwoDecks {
  explicit TwoDecks(bool upperFirst) {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int deck = 0; deck < 2; ++deck) {
      const bool upper = (deck == 0) == upperFirst;
      physics_test::flatGrid(20, 8, upper ? 2.0f : 0.0f, vertices, indices);
      auto& object = world.createObject(upper ? "upper" : "lower");
      (upper ? this->upper : lower) = &object.addComponent<engine::MeshCollider>(vertices, indices);
    }
  }
  engine::World world{physics_test::stepPerFrame()};
  engine::MeshCollider* upper = nullptr;
  engine::MeshCollider* lower = nullptr;
};

TEST(MeshRayGridInAWorld, TheNearestOfTwoMeshesWinsWhicheverTheRayMeetsFirst) {
  for (const bool upperFirst : {true, false}) {
    TwoDecks decks(upperFirst);
    auto& physics = decks.world.physics();
    for (const float x : {-7.3f, 0.4f, 5.1f}) {
      const auto down = physics.raycast({x, 10, 1.7f}, {0, -1, 0});
      ASSERT_TRUE(down);
      EXPECT_EQ(down->collider, decks.upper) << upperFirst;
      EXPECT_NEAR(down->distance, 8, 1e-4f);
      const auto up = physics.raycast({x, -3, 1.7f}, {0, 1, 0});
      ASSERT_TRUE(up);
      EXPECT_EQ(up->collider, decks.lower) << upperFirst;
      const auto all = physics.raycastAll({x, 10, 1.7f}, {0, -1, 0});
      ASSERT_EQ(all.size(), 2u);
      EXPECT_EQ(all[0].collider, decks.upper);
      EXPECT_EQ(all[1].collider, decks.lower);
      // A ray stopping between the decks meets the upper one only.
      const auto short_ = physics.raycastAll({x, 10, 1.7f}, {0, -1, 0}, 9);
      ASSERT_EQ(short_.size(), 1u);
      EXPECT_EQ(short_[0].collider, decks.upper);
    }
  }
}

TEST(MeshRayGridInAWorld, TwoMeshesOnTheSamePlaceTieAndTheRayKeepsOneOfThem) {
  // Which of the two wins is the one Bullet's broadphase walk reaches first, and that walk's
  // order changes as the broadphase settles its trees between steps; whichever it is, the hit
  // is that mesh's own, at the distance both share.
  engine::World world(physics_test::stepPerFrame());
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
  physics_test::flatGrid(20, 8, 1, vertices, indices);
  auto& a = world.createObject("a").addComponent<engine::MeshCollider>(vertices, indices);
  auto& b = world.createObject("b").addComponent<engine::MeshCollider>(vertices, indices);
  auto& physics = world.physics();
  for (int i = 0; i < 4; ++i) {
    const auto all = physics.raycastAll({3.3f, 6, -2.1f}, {0, -1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0].collider, all[1].collider);
    EXPECT_EQ(all[0].distance, all[1].distance);
    const auto hit = physics.raycast({3.3f, 6, -2.1f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->collider == &a || hit->collider == &b);
    EXPECT_EQ(hit->distance, all[0].distance);
    EXPECT_EQ(hit->triangleIndex,
              all[0].collider == hit->collider ? all[0].triangleIndex : all[1].triangleIndex);
    world.runFrame();
  }
}

TEST(MeshRayGridInAWorld, AMeshLeavingAndJoiningTheWorldIsMissedAndHitAgain) {
  TwoDecks decks(true);
  auto& physics = decks.world.physics();
  decks.upper->gameObject().setActive(false);
  auto hit = physics.raycast({1.1f, 10, 2.3f}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, decks.lower);
  decks.upper->gameObject().setActive(true);
  hit = physics.raycast({1.1f, 10, 2.3f}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, decks.upper);
  decks.world.destroy(decks.upper->gameObject());
  decks.world.runFrame();
  hit = physics.raycast({1.1f, 10, 2.3f}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, decks.lower);
}

TEST(MeshRayGridInAWorld, RaysEndingJustShortOfOrJustInsideABoxAnswerByTheBoxItself) {
  // Objects whose bounds are far from the ray's own are passed over before the slab test; ones
  // just at its end still get the exact tests.
  engine::World world(physics_test::stepPerFrame());
  auto& box = world.createObject("box");
  box.transform().setPosition({30, 0.5f, 40});
  box.addComponent<engine::BoxCollider>();  // a unit box: faces at x 29.5 and 30.5
  auto& physics = world.physics();
  struct Case {
    float length;
    bool hits;
  };
  for (const Case c :
       {Case{9.4f, false}, Case{9.49f, false}, Case{9.51f, true}, Case{9.6f, true}, Case{5.0f, false}}) {
    const auto hit = physics.raycast({20, 0.5f, 40}, {1, 0, 0}, c.length);
    EXPECT_EQ(hit.has_value(), c.hits) << c.length;
    if (hit) {
      EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    }
  }
}

}  // namespace
