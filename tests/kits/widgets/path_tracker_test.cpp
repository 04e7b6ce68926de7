// The path tracker: finding the vehicle's place near its last one, pursuit, bends ahead and the
// progress watch.
#include "kits/widgets/path_tracker.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vec3;
using kits::widgets::PathTracker;
using kits::widgets::ProgressWatchSettings;

// A hairpin with a node every 10 units: out along x at z = 0, back along x at z = 6 (612 units
// round).
PathTracker hairpin() {
  std::vector<Vec3> nodes;
  for (int x = 0; x <= 300; x += 10) nodes.push_back({static_cast<float>(x), 0, 0});
  for (int x = 300; x >= 10; x -= 10) nodes.push_back({static_cast<float>(x), 0, 6});
  return PathTracker(std::move(nodes), {.searchWindow = 60, .lostDistance = 40});
}

TEST(PathTracker, AVehicleIsFoundNearItsLastPlaceUntilItIsLost) {
  PathTracker t = hairpin();
  EXPECT_EQ(t.along(), -1);
  EXPECT_NEAR(t.locate({150, 0, 0}), 150, 1e-3f);
  // Nearer the way back, but the way out is where it was a moment ago.
  EXPECT_NEAR(t.locate({152, 0, 3.2f}), 152, 1e-3f);
  // A fresh search takes the nearest leg.
  t.forget();
  EXPECT_NEAR(t.locate({152, 0, 3.2f}), 306 + 148, 1e-3f);
  // Far from anything near its last place, it is looked for everywhere.
  t.forget();
  t.locate({150, 0, 0});
  EXPECT_NEAR(t.locate({280, 0, 6.5f}), 306 + 20, 1e-3f);
}

TEST(PathTracker, PursuitAngleSaysWhichWayAndHowFarToTurn) {
  PathTracker t = hairpin();
  t.locate({20, 0, 0});
  const float look = 10;
  struct Case {
    Vec3 forward;
    float angle;
  };
  // Aim at (30, 0, 0) from (20, 0, 0).
  const Case cases[] = {
      {{1, 0, 0}, 0},
      {{1, 0, 1}, std::atan(1.0f)},    // nose to the left of the aim: turn right
      {{1, 0, -1}, -std::atan(1.0f)},  // nose to the right: turn left
      {{1, 5, 0}, 0},                  // pitch does not count
  };
  for (const Case& c : cases) {
    const auto p = t.pursue({20, 0, 0}, c.forward, look);
    EXPECT_NEAR(p.angle, c.angle, 1e-4f) << c.forward.x << "," << c.forward.y << "," << c.forward.z;
    EXPECT_NEAR(p.aim.x, 10, 1e-4f);
  }
}

TEST(PathTracker, SharpestBendAheadLooksOnlyAsFarAsAsked) {
  // A straight node at (50, 0, 0), a right angle at (100, 0, 0).
  PathTracker t({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
  EXPECT_FLOAT_EQ(t.bends()[1], 0);
  const float corner = (3.14159265f / 2) / 75;  // a right angle over sides of 50 and 100
  EXPECT_NEAR(t.bends()[2], corner, 1e-5f);
  t.locate({55, 0, 0});
  EXPECT_FLOAT_EQ(t.sharpestBendAhead(40, 5), 0);
  EXPECT_NEAR(t.sharpestBendAhead(50, 5), corner, 1e-5f);
}

TEST(PathTracker, AVehicleThatStopsGainingRecoversForAWhile) {
  PathTracker t = hairpin();
  const ProgressWatchSettings watch{.distance = 4, .seconds = 1.5f, .recoverSeconds = 1};
  EXPECT_FALSE(t.watchProgress(0, watch)) << "no place found yet";
  float now = 0;
  // Driving on, over the end of the loop too: never stuck.
  for (float d = 0; d < 1000; d += 5, now += 0.5f) {
    t.locate(t.path().pointAt(d));
    EXPECT_FALSE(t.watchProgress(now, watch)) << d;
  }
  // Standing still: stuck 1.5 s after the last mark (the last step that gained 4 units), then
  // recovering for 1 s.
  const float lastMark = now - 0.5f;
  float recoveringFrom = -1, recoveringTo = -1;
  for (; now < lastMark + 2.9f; now += 0.1f) {
    if (!t.watchProgress(now, watch)) continue;
    if (recoveringFrom < 0) recoveringFrom = now;
    recoveringTo = now;
  }
  EXPECT_NEAR(recoveringFrom - lastMark, 1.6f, 0.05f);
  EXPECT_NEAR(recoveringTo - recoveringFrom, 1.0f, 0.11f);
  // Gaining again, it stays out of recovery.
  const float from = t.along();
  for (float d = from; d < from + 100; d += 5, now += 0.5f) {
    t.locate(t.path().pointAt(d));
    EXPECT_FALSE(t.watchProgress(now, watch)) << d;
  }
}

}  // namespace
