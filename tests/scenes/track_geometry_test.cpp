// The race tracks' centre lines and meshes: every level's loop is drivable by a hover ship
// (gentle enough bends, no part of the track near another), closed, and its meshes face the way
// the physics and the renderer expect.
#include "scenes/space/track_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "scenes/space/centre_line.hpp"
#include "scenes/space/race_levels.hpp"

namespace {

using engine::Vec3;
using scenes::space::CentreLine;
using scenes::space::TrackDimensions;
using scenes::space::TrackShape;
using scenes::space::TriangleMesh;

float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vec3 faceNormal(const TriangleMesh& mesh, std::size_t t) {
  const Vec3& a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[3 * t])];
  const Vec3& b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[3 * t + 1])];
  const Vec3& c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[3 * t + 2])];
  return engine::cross(b - a, c - a);
}

TEST(CentreLine, ACircleIsSampledEvenlyWithItsCurvatureAndFrames) {
  const CentreLine line(TrackShape{.radius = 200}, 5);
  EXPECT_NEAR(line.length(), 2 * engine::kPi * 200, 0.5f);
  EXPECT_NEAR(line.spacing() * static_cast<float>(line.size()), line.length(), 1e-2f);
  for (std::size_t i = 0; i < line.size(); ++i) {
    EXPECT_NEAR(engine::magnitude(line.point(i)), 200, 0.05f);
    EXPECT_NEAR(line.curvature(i), 1.0f / 200, 2e-4f);
    EXPECT_NEAR(engine::distance(line.point(i), line.point(i + 1)), line.spacing(), 0.01f);
  }
  // The circle runs the way the angle grows: from +x toward +z, turning left, so the driver's
  // right points away from the centre.
  const auto frame = line.at(123);
  EXPECT_NEAR(engine::dot(frame.forward, engine::normalized(frame.position)), 0, 0.01f);
  EXPECT_GT(engine::dot(frame.right, frame.position), 199);
  EXPECT_NEAR(frame.forward.y, 0, 1e-5f);
}

TEST(CentreLine, StartsOnTheStraightestStretchOfAnOval) {
  // Stretched along x: the straight-ish sides run along x at z = +-b, the bends are at x = +-a.
  const CentreLine line(TrackShape{.radius = 300, .stretchX = 1.6f, .stretchZ = 0.6f}, 4);
  const Vec3 start = line.point(0);
  EXPECT_LT(std::abs(start.x), 40);
  EXPECT_NEAR(std::abs(start.z), 180, 1);
  EXPECT_LT(line.maxCurvature(-60, 120), line.maxCurvature(0, line.length()) / 4);
}

TEST(CentreLine, FramesAndOffsetLinesWrapRoundTheLoop) {
  const CentreLine line(TrackShape{.radius = 150, .waves = {{3, 0.1f, 0}}, .hillHeight = 5, .hills = 2}, 4);
  const auto a = line.at(10);
  const auto b = line.at(10 + 3 * line.length());
  EXPECT_NEAR(engine::distance(a.position, b.position), 0, 1e-2f);
  const auto c = line.at(-5);
  EXPECT_NEAR(engine::distance(c.position, line.at(line.length() - 5).position), 0, 1e-2f);

  const auto lane = line.offsetLine(6, 1.5f);
  ASSERT_EQ(lane.size(), line.size());
  for (std::size_t i = 0; i < line.size(); i += 17) {
    const auto f = line.at(line.spacing() * static_cast<float>(i));
    EXPECT_NEAR(engine::distance(lane[i], f.position + f.right * 6.0f + Vec3(0, 1.5f, 0)), 0, 1e-3f);
  }
}

// Every level's loop must suit the ships: bends a ship can take near full speed, gentle slopes,
// a straight start, and no stretch of track running into another.
TEST(RaceLevelTracks, EveryLoopIsDrivable) {
  const TrackDimensions dims;
  for (const auto& level : scenes::space::raceLevels()) {
    SCOPED_TRACE(level.scene);
    const CentreLine line(level.shape, 4);
    EXPECT_GT(line.length(), 1500);
    EXPECT_LT(line.length(), 3200);
    EXPECT_GT(1 / line.maxCurvature(0, line.length()), 110) << "tightest bend radius";
    EXPECT_GT(1 / line.maxCurvature(-60, 120), 250) << "start straight";
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_LT(std::abs(line.point(i + 1).y - line.point(i).y) / line.spacing(), 0.1f) << "slope at " << i;
    }
    // Points more than a track width apart along the loop stay two full widths apart on the
    // ground, so walls and aprons never overlap.
    const float clearance = 2 * (dims.halfWidth + dims.wallThickness + dims.apron);
    const auto far = static_cast<std::size_t>(3 * clearance / line.spacing());
    float nearest = engine::kInfinity;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + far; j + far < n + i; ++j)
        nearest = std::min(nearest, flatDistance(line.point(i), line.point(j)));
    EXPECT_GT(nearest, 2 * clearance);
  }
}

TEST(RaceLevelTracks, TheTenScenesAreNamedAndNumberedAsTheHangarOpensThem) {
  const auto& levels = scenes::space::raceLevels();
  const char* names[] = {"Marcury", "Marcury1", "Venus", "Venus1",  "Earth",
                         "Earth1",  "Mars",     "Mars1", "Jupiter", "Jupiter1"};
  ASSERT_EQ(levels.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(levels[static_cast<std::size_t>(i)].scene, names[i]);
    EXPECT_EQ(levels[static_cast<std::size_t>(i)].level, i + 1);
    EXPECT_EQ(levels[static_cast<std::size_t>(i)].planet, i / 2);
    EXPECT_EQ(scenes::space::findRaceLevel(names[i]), &levels[static_cast<std::size_t>(i)]);
    // Only the first levels of Venus and Earth race against the clock.
    EXPECT_EQ(levels[static_cast<std::size_t>(i)].timeLeft > 0, i == 2 || i == 4) << names[i];
  }
  EXPECT_EQ(scenes::space::findRaceLevel("Juipter1"), nullptr);
  EXPECT_EQ(scenes::space::findRaceLevel("loading"), nullptr);
}

TEST(TrackMeshes, TheSurfaceIsOneClosedUpFacingStripAcrossWallsAndAprons) {
  const CentreLine line(TrackShape{.radius = 200, .waves = {{2, 0.1f, 0}}}, 5);
  const TrackDimensions dims;
  const TriangleMesh surface = scenes::space::surfaceMesh(line, dims);
  ASSERT_EQ(surface.vertices.size(), 3 * line.size());
  ASSERT_EQ(surface.triangles.size(), 12 * line.size());
  std::set<int> used(surface.triangles.begin(), surface.triangles.end());
  EXPECT_EQ(used.size(), surface.vertices.size()) << "every vertex joined, the seam included";
  for (std::size_t t = 0; t < surface.triangles.size() / 3; ++t) EXPECT_GT(faceNormal(surface, t).y, 0) << t;
  const float reach = dims.halfWidth + dims.wallThickness + dims.apron;
  EXPECT_NEAR(engine::distance(surface.vertices[0], surface.vertices[2]), 2 * reach, 1e-3f);
}

TEST(TrackMeshes, WallsStandOnTheEdgesWithTheirInnerFacesTowardTheTrack) {
  const CentreLine line(TrackShape{.radius = 200}, 5);
  const TrackDimensions dims;
  for (int side : {1, -1}) {
    SCOPED_TRACE(side);
    const TriangleMesh wall = scenes::space::wallMesh(line, dims, side);
    ASSERT_EQ(wall.vertices.size(), 4 * line.size());
    ASSERT_EQ(wall.triangles.size(), 18 * line.size());
    const auto f = line.at(0);
    EXPECT_NEAR(engine::dot(wall.vertices[0] - f.position, f.right), side * dims.halfWidth, 1e-3f);
    EXPECT_NEAR(wall.vertices[1].y - wall.vertices[0].y, dims.wallHeight, 1e-4f);
    // Triangles 0 and 1 of each section are its inner face; their normals point at the centre.
    for (std::size_t k = 0; k < line.size(); k += 7) {
      const auto fk = line.at(line.spacing() * static_cast<float>(k));
      const Vec3 n = faceNormal(wall, 6 * k);
      EXPECT_LT(engine::dot(engine::normalized(n), fk.right) * static_cast<float>(side), -0.99f) << k;
      EXPECT_GT(faceNormal(wall, 6 * k + 2).y, 0) << "top at " << k;
    }
  }
}

TEST(TrackMeshes, EvenDistancesSpreadMarkersOverTheLap) {
  EXPECT_EQ(scenes::space::evenDistances(1000, 4, 100), (std::vector<float>{100, 325, 550, 775}));
  EXPECT_TRUE(scenes::space::evenDistances(1000, 0, 0).empty());
  EXPECT_TRUE(scenes::space::evenDistances(0, 3, 0).empty());
}

}  // namespace
