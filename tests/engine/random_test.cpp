#include "engine/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace {

using engine::Random;

TEST(Random, SameSeedGivesTheSameSequence) {
  Random a(12345);
  Random b(12345);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(a.next(), b.next()) << i;
    ASSERT_EQ(a.range(-50, 50), b.range(-50, 50)) << i;
    ASSERT_EQ(a.range(-2.0f, 3.0f), b.range(-2.0f, 3.0f)) << i;
    ASSERT_EQ(a.onUnitSphere(), b.onUnitSphere()) << i;
  }
  // Reseeding restarts the sequence.
  Random c(99);
  std::vector<std::uint32_t> first;
  for (int i = 0; i < 16; ++i) first.push_back(c.next());
  c.seed(99);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(c.next(), first[i]) << i;
}

TEST(Random, DifferentSeedsGiveDifferentSequences) {
  // Neighbouring seeds, 0 included, must not share their sequences.
  std::vector<std::vector<std::uint32_t>> runs;
  for (std::uint64_t seed : {0ull, 1ull, 2ull, 1ull << 32, ~0ull}) {
    Random r(seed);
    std::vector<std::uint32_t> run;
    for (int i = 0; i < 8; ++i) run.push_back(r.next());
    for (const auto& other : runs) EXPECT_NE(run, other) << "seed " << seed;
    runs.push_back(run);
  }
}

TEST(Random, SeedZeroFollowsThePublishedGenerators) {
  // splitmix64 from state 0 yields 0xe220a8397b1dcdaf, 0x6e789e6aa1b965f4 (its reference
  // output); those words as the xoshiro128** state give these first outputs of the reference
  // xoshiro128**. Pinning them keeps saved seeds meaning the same on every platform.
  Random r(0);
  const std::array<std::uint32_t, 4> expected{3737715805u, 2584255861u, 2876756834u, 3286328325u};
  for (std::uint32_t e : expected) EXPECT_EQ(r.next(), e);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
  struct Case {
    int min, max;
  };
  for (const Case& c : std::vector<Case>{{0, 6}, {-3, 2}, {10, 11}, {-100, -90}}) {
    Random r(7);
    std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
    for (int i = 0; i < 200 * static_cast<int>(seen.size()); ++i) {
      const int v = r.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      ++seen[static_cast<std::size_t>(v - c.min)];
    }
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << c.min + static_cast<int>(i);
  }
}

TEST(Random, IntRangeEdgeCases) {
  Random r(3);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 3), 5);
  EXPECT_EQ(r.range(INT_MAX, INT_MIN), INT_MAX);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = r.range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  // value() maps the top 24 bits evenly onto [0, 1]: the lowest and highest draws are the ends.
  EXPECT_EQ(Random::unitFloat(0u), 0.0f);
  EXPECT_EQ(Random::unitFloat(0xffu), 0.0f);
  EXPECT_EQ(Random::unitFloat(0xffffffffu), 1.0f);
  EXPECT_LT(Random::unitFloat(0xfffffeffu), 1.0f);
  EXPECT_GT(Random::unitFloat(0x100u), 0.0f);

  Random r(11);
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
  float lo = 10.0f;
  float hi = -10.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.range(-1.5f, 4.0f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 4.0f);
    const float reversed = r.range(4.0f, -1.5f);
    ASSERT_GE(reversed, -1.5f);
    ASSERT_LE(reversed, 4.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float unit = r.value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
  EXPECT_LT(lo, -1.49f);
  EXPECT_GT(hi, 3.99f);
}

TEST(Random, DrawsAreRoughlyUniform) {
  // Chi-square over ten buckets; 27.9 is the 99.9% point for nine degrees of freedom, and the
  // fixed seed keeps the test from flaking.
  constexpr int kBuckets = 10;
  constexpr int kDraws = 100000;
  Random r(2024);
  std::array<int, kBuckets> ints{};
  std::array<int, kBuckets> floats{};
  double sum = 0.0;
  for (int i = 0; i < kDraws; ++i) {
    ++ints[static_cast<std::size_t>(r.range(0, kBuckets))];
    const float v = r.value();
    sum += v;
    ++floats[static_cast<std::size_t>(std::min(kBuckets - 1, static_cast<int>(v * kBuckets)))];
  }
  auto chiSquare = [](const std::array<int, kBuckets>& counts) {
    const double expected = double(kDraws) / kBuckets;
    double chi = 0.0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
  };
  EXPECT_LT(chiSquare(ints), 27.9);
  EXPECT_LT(chiSquare(floats), 27.9);
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
}

TEST(Random, PointsInAndOnTheUnitShapes) {
  constexpr int kDraws = 40000;
  Random r(5);
  int innerBall = 0;
  int innerDisc = 0;
  int highCap = 0;
  engine::Vec3 ballSum{0, 0, 0};
  engine::Vec3 sphereSum{0, 0, 0};
  for (int i = 0; i < kDraws; ++i) {
    const engine::Vec3 b = r.insideUnitSphere();
    ASSERT_LE(engine::sqrMagnitude(b), 1.0f);
    innerBall += engine::magnitude(b) < 0.5f;
    ballSum += b;

    const engine::Vec2 d = r.insideUnitCircle();
    ASSERT_LE(glm::dot(d, d), 1.0f);
    innerDisc += glm::length(d) < 0.5f;

    const engine::Vec3 s = r.onUnitSphere();
    ASSERT_NEAR(engine::magnitude(s), 1.0f, 1e-5f);
    highCap += s.y > 0.5f;
    sphereSum += s;
  }
  // Uniform by volume, area and surface: the inner half-radius ball holds 1/8, the inner disc
  // 1/4, and the cap above y = 0.5 holds 1/4 of the sphere's surface.
  EXPECT_NEAR(innerBall / double(kDraws), 0.125, 0.01);
  EXPECT_NEAR(innerDisc / double(kDraws), 0.25, 0.01);
  EXPECT_NEAR(highCap / double(kDraws), 0.25, 0.01);
  EXPECT_LT(engine::magnitude(ballSum / float(kDraws)), 0.02f);
  EXPECT_LT(engine::magnitude(sphereSum / float(kDraws)), 0.02f);
}

}  // namespace
