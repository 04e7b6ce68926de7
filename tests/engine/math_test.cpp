/*
 * Checks the engine's scalar, damping, vector, rotation and noise functions against values worked
 * by hand and against properties that must hold over many inputs. Small tables of cases feed most
 * of the exact checks, while loops over frames or grids look for overshoot, broken ranges and
 * jumps. Three helpers carry the comparisons: one for vectors by distance, one for rotations by
 * their effect, and one for angles modulo 360. Exact equality is used on purpose where a function
 * must hand back its input, its target or a fixed fallback, so loosening those checks would lose
 * part of what they test.
 */
#include "engine/math.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::kForward;
using engine::kRight;
using engine::kUp;
using engine::Quat;
using engine::Vec3;

constexpr float kTol = 1e-5f;
// The sine and cosine of 45 degrees, about 0.7071. It is const and not constexpr because std::sqrt
// is not portably usable in constant expressions.
const float kHalfRoot2 = std::sqrt(0.5f);

::testing::AssertionResult vecNear(Vec3 actual, Vec3 expected, float tol = kTol) {
  // The tolerance applies to the length of the difference, not to each component. A NaN anywhere
  // makes the comparison false and so counts as a failure.
  if (engine::distance(actual, expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
         << expected.y << ", " << expected.z << ")";
}

// Two quaternions are the same rotation when they move every basis vector alike.
::testing::AssertionResult sameRotation(Quat a, Quat b, float tol = 1e-4f) {
  // Components cannot be compared directly, because q and -q are the same rotation with every sign
  // reversed.
  for (Vec3 axis : {kRight, kUp, kForward}) {
    auto r = vecNear(engine::rotate(a, axis), engine::rotate(b, axis), tol);
    // Adds the axis to the failure made by vecNear, so the message shows both the vectors and
    // which basis vector went wrong.
    if (!r) return r << " for axis (" << axis.x << ", " << axis.y << ", " << axis.z << ")";
  }
  return ::testing::AssertionSuccess();
}

// Angles equal modulo 360.
::testing::AssertionResult angleNear(float actual, float expected, float tol = 1e-3f) {
  // Taking the short turn first lets 359.9995 and 0 count as 0.0005 apart.
  if (std::abs(engine::deltaAngle(actual, expected)) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not " << expected << " (mod 360)";
}

// ---------------------------------------------------------------------------------------------
// Scalars

TEST(MathScalars, ClampLerpAndInverseLerp) {
  EXPECT_EQ(engine::clamp(5, 0, 3), 3);
  EXPECT_EQ(engine::clamp(-2, 0, 3), 0);
  EXPECT_EQ(engine::clamp(2.5f, 0.0f, 3.0f), 2.5f);
  EXPECT_EQ(engine::clamp01(1.5f), 1.0f);
  EXPECT_EQ(engine::clamp01(-0.5f), 0.0f);

  struct Case {
    float a, b, t, clamped, unclamped;
  };
  // The last row shows both rules: from 4 to -4 at t = 2, clamping t to 1 gives -4, while the free
  // form gives 4 + (-8) * 2 = -12.
  for (const Case& c : std::vector<Case>{{0, 10, 0.25f, 2.5f, 2.5f},
                                         {0, 10, 1.5f, 10, 15},
                                         {0, 10, -1, 0, -10},
                                         {4, -4, 0.5f, 0, 0},
                                         {4, -4, 2, -4, -12}}) {
    EXPECT_FLOAT_EQ(engine::lerp(c.a, c.b, c.t), c.clamped) << c.a << " " << c.b << " " << c.t;
    EXPECT_FLOAT_EQ(engine::lerpUnclamped(c.a, c.b, c.t), c.unclamped) << c.a << " " << c.b << " " << c.t;
  }
  EXPECT_TRUE(vecNear(engine::lerp(Vec3{0, 0, 0}, Vec3{2, 4, -6}, 0.5f), Vec3{1, 2, -3}));
  EXPECT_TRUE(vecNear(engine::lerp(Vec3{0, 0, 0}, Vec3{2, 4, -6}, 3.0f), Vec3{2, 4, -6}));
  EXPECT_TRUE(vecNear(engine::lerpUnclamped(Vec3{0, 0, 0}, Vec3{2, 4, -6}, -1.0f), Vec3{-2, -4, 6}));

  EXPECT_FLOAT_EQ(engine::inverseLerp(10, 20, 15), 0.5f);
  // A descending range works as well: (12 - 20) / (10 - 20) = 0.8.
  EXPECT_FLOAT_EQ(engine::inverseLerp(20, 10, 12), 0.8f);
  EXPECT_FLOAT_EQ(engine::inverseLerp(10, 20, 30), 1.0f);
  EXPECT_FLOAT_EQ(engine::inverseLerp(10, 20, 0), 0.0f);
  // An empty range has no width to divide by. The answer is 0 whether the value lies on the point
  // or away from it.
  EXPECT_EQ(engine::inverseLerp(3, 3, 3), 0.0f);
  EXPECT_EQ(engine::inverseLerp(3, 3, 9), 0.0f);
}

TEST(MathScalars, MoveTowardsStopsOnTheTarget) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // The last row has a negative step, which moves away from the target: from 0 toward 10 by -2
  // gives -2.
  for (const Case& c : std::vector<Case>{
           {0, 10, 3, 3}, {0, 10, 30, 10}, {0, -10, 3, -3}, {5, 5, 1, 5}, {9, 10, 1, 10}, {0, 10, -2, -2}}) {
    EXPECT_FLOAT_EQ(engine::moveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
  // The vector form limits the length of the move. The target is 5 away, so a step of 2.5 covers
  // half of each component.
  EXPECT_TRUE(vecNear(engine::moveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 2.5f), Vec3{1.5f, 2, 0}));
  // Exact equality, because a target within reach must be returned itself and not rebuilt by
  // arithmetic that could miss by a rounding error.
  EXPECT_EQ(engine::moveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 5.0f), (Vec3{3, 4, 0}));
  // With no distance left there is no direction to divide out, so this case must not yield NaN.
  EXPECT_EQ(engine::moveTowards(Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0.0f), (Vec3{1, 1, 1}));
}

TEST(MathScalars, DeltaAngleIsTheShortSignedTurn) {
  struct Case {
    float current, target, expected;
  };
  // The result lies above -180 and up to and including 180, so a half turn comes out as +180. From
  // 0 to 270 the short way is 270 - 360 = -90, and whole laps drop out: -720 to 45 gives 45.
  for (const Case& c : std::vector<Case>{{0, 90, 90},
                                         {90, 0, -90},
                                         {350, 10, 20},
                                         {10, 350, -20},
                                         {0, 180, 180},
                                         {0, 270, -90},
                                         {-720, 45, 45},
                                         {0, 1080 + 30, 30},
                                         {170, -170, 20},
                                         {45, 45, 0}}) {
    const float d = engine::deltaAngle(c.current, c.target);
    EXPECT_NEAR(d, c.expected, 1e-4f) << c.current << " -> " << c.target;
    EXPECT_GT(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }
}

TEST(MathScalars, AnglesTakeTheShortWayRound) {
  // The result is not wrapped: from 350 the short way to 10 is +20, and half of it gives 360, not
  // 0.
  EXPECT_NEAR(engine::lerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(engine::lerpAngle(10, 350, 0.25f), 5.0f, 1e-4f);
  // The fraction is clamped to 1, so a value of 2 stops at the target.
  EXPECT_NEAR(engine::lerpAngle(0, 90, 2.0f), 90.0f, 1e-4f);
  EXPECT_NEAR(engine::moveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  EXPECT_NEAR(engine::moveTowardsAngle(10, 350, 5), 5.0f, 1e-4f);
  // Within reach the target itself comes back, as given (not wrapped).
  EXPECT_EQ(engine::moveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(MathScalars, RepeatAndPingPong) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Negative input wraps upward, so -1 in 3 repeats to 2. Ping-pong has a period of twice the
  // length: 4 in 3 is on its way back at 6 - 4 = 2, and -1 is the same as 5, giving 1.
  for (const Case& c : std::vector<Case>{{0, 3, 0, 0},
                                         {1, 3, 1, 1},
                                         {3, 3, 0, 3},
                                         {4, 3, 1, 2},
                                         {6, 3, 0, 0},
                                         {7.5f, 3, 1.5f, 1.5f},
                                         {-1, 3, 2, 1},
                                         {-4, 3, 2, 2},
                                         {725, 360, 5, 5}}) {
    EXPECT_NEAR(engine::repeat(c.t, c.length), c.repeat, 1e-4f) << c.t << " in " << c.length;
    EXPECT_NEAR(engine::pingPong(c.t, c.length), c.pingPong, 1e-4f) << c.t << " in " << c.length;
  }
  // Just below a multiple must not round up to the length itself.
  const float below = std::nextafter(-0.0f, -1.0f);
  // The input is the smallest negative float, and adding 360 to it rounds to exactly 360, which
  // lies outside the half-open range.
  EXPECT_LT(engine::repeat(below, 360.0f), 360.0f);
  EXPECT_GE(engine::repeat(below, 360.0f), 0.0f);
  // A length of zero or less has no lap to wrap into, so both functions answer 0 and avoid a
  // division by zero.
  EXPECT_EQ(engine::repeat(5.0f, 0.0f), 0.0f);
  EXPECT_EQ(engine::pingPong(5.0f, -1.0f), 0.0f);
}

// Within the first lap a distance comes back bit for bit, up to the float just below the length
// (whose quotient must not round to one lap); a zero of either sign comes back as +0.
TEST(MathScalars, RepeatWithinTheFirstLapIsTheValueItself) {
  for (const float length : {1.5f, 3.0f, 360.0f, 2048.0f, 8191.37f, 1e7f}) {
    for (const float t : {std::numeric_limits<float>::denorm_min(), 1e-30f, length * 0.25f, length * 0.999f,
                          std::nextafter(length, 0.0f)}) {
      // Bits are compared because a tolerance would hide a lost last digit. The smallest denormal
      // and the float just below the length are the inputs most easily damaged by a division and
      // multiplication.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(engine::repeat(t, length)), std::bit_cast<std::uint32_t>(t))
          << t << " in " << length;
    }
    // Ordinary equality treats -0 and +0 as the same, so the sign bit has to be read.
    EXPECT_FALSE(std::signbit(engine::repeat(-0.0f, length))) << length;
    EXPECT_FALSE(std::signbit(engine::repeat(0.0f, length))) << length;
  }
}

TEST(MathScalars, ApproximatelyAndSign) {
  EXPECT_TRUE(engine::approximately(1.0f, 1.0f + 1e-7f));
  // The tolerance grows with the values: 0.5 is a small fraction of a million. Around zero it
  // shrinks so far that 1e-6 already counts as different.
  EXPECT_TRUE(engine::approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(engine::approximately(1.0f, 1.001f));
  EXPECT_TRUE(engine::approximately(0.0f, 0.0f));
  EXPECT_FALSE(engine::approximately(0.0f, 1e-6f));
  // Zero counts as positive, so the result is never 0 and can be used as a factor, as the damping
  // tests below do.
  EXPECT_EQ(engine::sign(0.0f), 1.0f);
  EXPECT_EQ(engine::sign(3.0f), 1.0f);
  EXPECT_EQ(engine::sign(-0.5f), -1.0f);
  EXPECT_NEAR(180.0f * engine::kDegToRad, engine::kPi, 1e-6f);
  EXPECT_NEAR(engine::kPi * engine::kRadToDeg, 180.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Smooth damping

TEST(MathSmoothDamp, ConvergesWithoutOvershoot) {
  // Multiplying by the target's sign turns the negative run into the same check as the positive
  // one, so one set of comparisons serves both directions.
  for (float target : {100.0f, -40.0f}) {
    float velocity = 0.0f;
    float current = 0.0f;
    float previous = current;
    // 600 frames of 1/60 s make 10 seconds, or 20 times the smoothing time, which leaves ample
    // room to settle.
    for (int frame = 0; frame < 600; ++frame) {
      // The velocity is passed by reference and updated by the call. It has to be kept between
      // frames, as each step continues from the speed left by the previous one.
      current = engine::smoothDamp(current, target, velocity, 0.5f, 1.0f / 60.0f);
      // Monotone toward the target and never beyond it.
      EXPECT_GE((current - previous) * engine::sign(target), 0.0f) << "frame " << frame;
      EXPECT_LE(current * engine::sign(target), std::abs(target)) << "frame " << frame;
      previous = current;
    }
    EXPECT_NEAR(current, target, 1e-3f);
  }
}

TEST(MathSmoothDamp, StopsOnTheTargetWhenArrivingFast) {
  // Already rushing toward the target, the spring would carry past it; it lands on it instead.
  struct Case {
    float current, target, velocity, smoothTime, deltaTime;
  };
  // The first two cases start with far too much speed in either direction. The third starts at
  // rest but takes a step of 0.5 s, ten times the smoothing time, so a single frame covers nearly
  // the whole motion.
  for (const Case& c : std::vector<Case>{
           {0, 1, 40, 0.3f, 1.0f / 60.0f}, {0, -1, -40, 0.3f, 1.0f / 60.0f}, {0, 10, 0, 0.05f, 0.5f}}) {
    float velocity = c.velocity;
    float current = c.current;
    for (int frame = 0; frame < 120; ++frame) {
      current = engine::smoothDamp(current, c.target, velocity, c.smoothTime, c.deltaTime);
      // The sign comes from the starting side, so the product stays at or below zero until the
      // target is passed, whichever way the motion runs.
      ASSERT_LE((current - c.target) * engine::sign(c.target - c.current), 0.0f)
          << "passed the target at frame " << frame << " from " << c.current;
    }
    EXPECT_EQ(current, c.target);
    // The speed must be cleared on arrival. If any were left, the next frame would start by moving
    // away from the target again.
    EXPECT_EQ(velocity, 0.0f);
  }
}

TEST(MathSmoothDamp, IsACriticallyDampedSpringOfTheGivenTime) {
  // From rest a critically damped spring with omega = 2 / smoothTime keeps (1 + 2) e^-2 of the
  // distance after smoothTime seconds.
  float velocity = 0.0f;
  float current = 0.0f;
  for (int frame = 0; frame < 60; ++frame)
    current = engine::smoothDamp(current, 1.0f, velocity, 1.0f, 1.0f / 60.0f);
  // The remaining share is 3 * 0.1353, about 0.406, so the value stands near 0.594 after one
  // second. The margin of 0.01 allows for working in 60 discrete steps.
  EXPECT_NEAR(1.0f - current, 3.0f * std::exp(-2.0f), 0.01f);
  EXPECT_GT(velocity, 0.0f);
}

TEST(MathSmoothDamp, RespectsMaxSpeed) {
  const float dt = 1.0f / 60.0f;
  const float maxSpeed = 10.0f;
  float velocity = 0.0f;
  float current = 0.0f;
  float fastest = 0.0f;
  // 100 units at 10 per second need at least 10 seconds, so 20 seconds are run to leave time for
  // slowing down and settling.
  for (int frame = 0; frame < 1200; ++frame) {
    const float next = engine::smoothDamp(current, 100.0f, velocity, 1.0f, dt, maxSpeed);
    // The speed is measured from the distance actually covered, not read from the velocity
    // variable, which might say something different.
    fastest = std::max(fastest, (next - current) / dt);
    current = next;
  }
  EXPECT_LE(fastest, maxSpeed * 1.001f);
  // The limit is the one that binds: unlimited, the spring would cover the first 100 units at
  // far more than 10 per second.
  EXPECT_GT(fastest, maxSpeed * 0.95f);
  EXPECT_NEAR(current, 100.0f, 1e-3f);
}

TEST(MathSmoothDamp, ZeroStepLeavesEverythingAlone) {
  float velocity = 3.0f;
  // Standing on the target with a step of zero is the risky case: a speed worked out as distance
  // over time would be 0 / 0. The stored velocity must also survive, so that a paused frame does
  // not stop the motion.
  EXPECT_EQ(engine::smoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
  EXPECT_EQ(engine::smoothDamp(5.0f, 9.0f, velocity, 0.3f, 0.0f), 5.0f);
  EXPECT_EQ(velocity, 3.0f);
  Vec3 v{1, 2, 3};
  EXPECT_EQ(engine::smoothDamp(Vec3{1, 1, 1}, Vec3{1, 1, 1}, v, 0.3f, 0.0f), (Vec3{1, 1, 1}));
  EXPECT_EQ(v, (Vec3{1, 2, 3}));
}

TEST(MathSmoothDamp, AngleTakesTheShortWayRound) {
  float velocity = 0.0f;
  float current = 350.0f;
  for (int frame = 0; frame < 600; ++frame) {
    const float next = engine::smoothDampAngle(current, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    // The short way climbs from 350 toward 370, so the value may only rise. The long way down
    // through 180 would fail on the first frame.
    EXPECT_GE(next, current) << "went the long way at frame " << frame;
    current = next;
  }
  // The value settles near 370, not 10, so it has to be compared modulo 360.
  EXPECT_TRUE(angleNear(current, 10.0f));
}

TEST(MathSmoothDamp, VectorConvergesAlongTheLineAndRespectsMaxSpeed) {
  const float dt = 1.0f / 60.0f;
  // The target is 50 units away along a slanted line. Limiting each axis to 20 separately would
  // let the combined speed exceed 20, which the measured distance per frame would reveal.
  const Vec3 target{30, -40, 0};
  Vec3 velocity{0, 0, 0};
  Vec3 current{0, 0, 0};
  float fastest = 0.0f;
  for (int frame = 0; frame < 1200; ++frame) {
    const Vec3 next = engine::smoothDamp(current, target, velocity, 0.5f, dt, 20.0f);
    fastest = std::max(fastest, engine::distance(current, next) / dt);
    // Never past the target along the line to it.
    EXPECT_LE(engine::dot(next, target), engine::dot(target, target) + 1e-3f);
    current = next;
  }
  EXPECT_LE(fastest, 20.0f * 1.001f);
  EXPECT_GT(fastest, 20.0f * 0.95f);
  EXPECT_TRUE(vecNear(current, target, 1e-3f));
}

// ---------------------------------------------------------------------------------------------
// Vectors

TEST(MathVectors, LengthsAndProjections) {
  // 9 + 16 + 144 = 169, whose root is 13.
  EXPECT_FLOAT_EQ(engine::magnitude(Vec3{3, 4, 12}), 13.0f);
  EXPECT_FLOAT_EQ(engine::sqrMagnitude(Vec3{3, 4, 12}), 169.0f);
  EXPECT_FLOAT_EQ(engine::distance(Vec3{1, 1, 1}, Vec3{4, 5, 1}), 5.0f);
  EXPECT_TRUE(vecNear(engine::normalized(Vec3{0, 0, -7}), Vec3{0, 0, -1}));
  EXPECT_EQ(engine::normalized(Vec3{0, 0, 0}), (Vec3{0, 0, 0}));
  // Very short vectors are treated as zero, so that rounding noise is not blown up into a unit
  // direction.
  EXPECT_EQ(engine::normalized(Vec3{1e-7f, 0, 0}), (Vec3{0, 0, 0}));
  // Left-handed reading of the cross product: up x forward is right.
  EXPECT_EQ(engine::cross(kUp, kForward), kRight);
  EXPECT_EQ(engine::cross(kForward, kRight), kUp);
  // The plane normal has length 2, so the projection must divide by its squared length: 10 / 4 * 2
  // removes exactly the 5 in y.
  EXPECT_TRUE(vecNear(engine::projectOnPlane(Vec3{3, 5, -2}, Vec3{0, 2, 0}), Vec3{3, 0, -2}));
  EXPECT_TRUE(vecNear(engine::projectOnPlane(Vec3{1, 1, 0}, Vec3{1, 1, 0}), Vec3{0, 0, 0}));
  // A zero normal describes no plane, and the vector comes back unchanged.
  EXPECT_EQ(engine::projectOnPlane(Vec3{3, 5, -2}, Vec3{0, 0, 0}), (Vec3{3, 5, -2}));
  // The vector has length 10, so limiting it to 5 halves each component. One already short enough
  // is returned exactly.
  EXPECT_TRUE(vecNear(engine::clampMagnitude(Vec3{6, 8, 0}, 5.0f), Vec3{3, 4, 0}));
  EXPECT_EQ(engine::clampMagnitude(Vec3{0.3f, 0.4f, 0}, 5.0f), (Vec3{0.3f, 0.4f, 0}));
}

TEST(MathVectors, AnglesBetweenVectors) {
  struct Case {
    Vec3 a, b;
    float expected;
  };
  // The last row is an angle of 0.0001 radians, about 0.0057 degrees. Its cosine rounds to 1 in a
  // float, so an arc cosine would return 0 and miss by more than the tolerance. A zero vector has
  // no direction and gives 0.
  for (const Case& c : std::vector<Case>{{kForward, kRight, 90},
                                         {kForward, -kForward, 180},
                                         {kForward, kForward * 5.0f, 0},
                                         {Vec3{1, 1, 0}, kRight, 45},
                                         {Vec3{0, 0, 0}, kRight, 0},
                                         {Vec3{1, 0, 0}, Vec3{1, 1e-4f, 0}, 1e-4f * engine::kRadToDeg}}) {
    EXPECT_NEAR(engine::angle(c.a, c.b), c.expected, 1e-4f);
  }
  // Reversing either the destination or the axis flips the sign, as the next two checks show.
  EXPECT_NEAR(engine::signedAngle(kForward, kRight, kUp), 90.0f, 1e-4f);
  EXPECT_NEAR(engine::signedAngle(kForward, -kRight, kUp), -90.0f, 1e-4f);
  EXPECT_NEAR(engine::signedAngle(kForward, kRight, -kUp), -90.0f, 1e-4f);
  EXPECT_NEAR(engine::signedAngle(kRight, kUp, kForward), 90.0f, 1e-4f);
  // signedAngle agrees with the rotation convention: turning by it about the axis lands on `to`.
  const Vec3 to = engine::normalized(Vec3{-1, 0, -1});
  const float turn = engine::signedAngle(kForward, to, kUp);
  // The destination points backward and to the left. Left is the negative side about up, so the
  // turn is 90 + 45 degrees with a minus sign.
  EXPECT_NEAR(turn, -135.0f, 1e-3f);
  EXPECT_TRUE(vecNear(engine::rotate(engine::angleAxis(turn, kUp), kForward), to));
}

// ---------------------------------------------------------------------------------------------
// Rotations

TEST(MathRotations, AxisConventionsAreLeftHanded) {
  struct Case {
    Vec3 axis;
    float degrees;
    Vec3 input, expected;
  };
  for (const Case& c : std::vector<Case>{
           {kUp, 90, kForward, kRight},    // yaw right
           {kUp, 90, kRight, -kForward},   //
           {kUp, -90, kForward, -kRight},  // yaw left
           {kRight, 90, kForward, -kUp},   // pitch down
           {kRight, 90, kUp, kForward},    //
           {kForward, 90, kRight, kUp},    // roll: right toward up
           {kForward, 90, kUp, -kRight},   //
           {kUp, 45, kForward, Vec3{kHalfRoot2, 0, kHalfRoot2}},
           {kRight, 180, kForward, -kForward},
           {Vec3{0, 5, 0}, 90, kForward, kRight},  // the axis need not be unit
       }) {
    EXPECT_TRUE(vecNear(engine::rotate(engine::angleAxis(c.degrees, c.axis), c.input), c.expected))
        << c.degrees << " deg about (" << c.axis.x << ", " << c.axis.y << ", " << c.axis.z << ")";
  }
  // Components (w, x, y, z) of a quarter turn about up: (cos 45, 0, sin 45, 0).
  const Quat yaw = engine::angleAxis(90, kUp);
  EXPECT_NEAR(yaw.w, kHalfRoot2, 1e-6f);
  EXPECT_NEAR(yaw.x, 0.0f, 1e-6f);
  EXPECT_NEAR(yaw.y, kHalfRoot2, 1e-6f);
  EXPECT_NEAR(yaw.z, 0.0f, 1e-6f);
  // A zero axis cannot be normalised, so the result is no turn at all instead of NaN.
  EXPECT_TRUE(sameRotation(engine::angleAxis(30, Vec3{0, 0, 0}), engine::kIdentity));
}

// A turn worked out once gives the very bits of angleAxis by its angle, about any axis.
TEST(MathRotations, AFixedTurnIsBitForBitAngleAxis) {
  // Covers zero, both signs, fractions, and angles beyond a half turn and a full lap. The axes
  // below add unnormalised ones with very uneven components, and the zero axis.
  const float degrees[] = {0, 30, -30, 90, -90, 45.5f, 179.9f, -270, 720};
  const Vec3 axes[] = {kUp, -kUp, kRight, {0.3f, 0.9f, -0.1f}, {1e-3f, 2, 5e4f}, {0, 0, 0}};
  for (const float d : degrees) {
    // Built once per angle and then reused for each axis, which is the way such a turn is meant to
    // save work.
    const engine::AxisTurn turn = engine::axisTurn(d);
    for (const Vec3& axis : axes) {
      // Comparing bits also tells -0 from +0, which ordinary equality would let through.
      auto bits = [](const Quat& q) {
        return std::array{std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(q.x),
                          std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z)};
      };
      EXPECT_EQ(bits(engine::angleAxis(d, axis)), bits(engine::angleAxis(turn, axis)))
          << d << " degrees about " << axis.x << ", " << axis.y << ", " << axis.z;
    }
  }
}

TEST(MathRotations, EulerAppliesZThenXThenY) {
  // Worked by hand: apply the z turn to the vector first, then x, then y.
  struct Case {
    Vec3 euler;
    Vec3 right, up, forward;  // images of the basis vectors
  };
  // For the first row, right is untouched by the x turn and the y turn takes it to -forward.
  // Forward goes to -up under the x turn and stays there, because y turns about that line.
  for (const Case& c : std::vector<Case>{
           {{90, 90, 0}, -kForward, kRight, -kUp},
           {{0, 90, 90}, kUp, kForward, kRight},
           {{90, 0, 90}, kForward, -kRight, -kUp},
           {{0, 180, 0}, -kRight, kUp, -kForward},
           {{45, 0, 0}, kRight, Vec3{0, kHalfRoot2, kHalfRoot2}, Vec3{0, -kHalfRoot2, kHalfRoot2}},
           {{0, 0, -90}, -kUp, kRight, kForward},
           {{90, 90, 90}, kRight, kForward, -kUp},  // at pitch 90, yaw and roll cancel
       }) {
    const Quat q = engine::fromEuler(c.euler);
    const std::string name = "euler (" + std::to_string(c.euler.x) + ", " + std::to_string(c.euler.y) + ", " +
                             std::to_string(c.euler.z) + ")";
    EXPECT_TRUE(vecNear(engine::rotate(q, kRight), c.right)) << name << " right";
    EXPECT_TRUE(vecNear(engine::rotate(q, kUp), c.up)) << name << " up";
    EXPECT_TRUE(vecNear(engine::rotate(q, kForward), c.forward)) << name << " forward";
  }
  // In a quaternion product the rightmost factor acts first, so y * x * z applies z, then x, then
  // y.
  EXPECT_TRUE(sameRotation(
      engine::fromEuler(10, 20, 30),
      engine::angleAxis(20, kUp) * engine::angleAxis(10, kRight) * engine::angleAxis(30, kForward)));
}

TEST(MathRotations, ToEulerReadsHandWorkedRotations) {
  struct Case {
    Quat q;
    Vec3 expected;
  };
  // Angles are read in the range from 0 up to 360, so a pitch of -30 comes back as 330. Looking
  // downward is a positive pitch, which is why the last row reads 45.
  for (const Case& c : std::vector<Case>{{engine::kIdentity, {0, 0, 0}},
                                         {engine::angleAxis(-30, kRight), {330, 0, 0}},
                                         {engine::angleAxis(-90, kUp), {0, 270, 0}},
                                         {engine::angleAxis(45, kForward), {0, 0, 45}},
                                         {engine::fromEuler(90, 90, 0), {90, 90, 0}},
                                         {engine::fromEuler(0, 90, 90), {0, 90, 90}},
                                         {engine::lookRotation(Vec3{0, -1, 1}), {45, 0, 0}}}) {
    const Vec3 e = engine::toEuler(c.q);
    EXPECT_TRUE(angleNear(e.x, c.expected.x)) << "x";
    EXPECT_TRUE(angleNear(e.y, c.expected.y)) << "y";
    EXPECT_TRUE(angleNear(e.z, c.expected.z)) << "z";
  }
}

TEST(MathRotations, ToEulerRoundTripsWithinRange) {
  std::vector<Vec3> eulers{{0, 0, 0},           {30, 60, 90},   {-30, -60, -90}, {89, 350, 10},
                           {-89.5f, 720, -720}, {10, 190, 370}, {45, -45, 45},   {0.001f, 0, 0},
                           {-0.001f, 0, 0},     {60, 0, 180}};
  // Pitch stays within 85 degrees either way because a triple beyond 90 has a twin inside the
  // range: (120, 0, 0) is the same rotation as (60, 180, 180), and the reading could not return
  // the original numbers. Cases close to the pole, such as 89 and -89.5, are listed by hand above.
  for (float x = -85; x <= 85; x += 17)
    for (float y = -350; y <= 350; y += 70)
      for (float z = -350; z <= 350; z += 70) eulers.push_back({x, y, z});
  for (const Vec3& in : eulers) {
    const Vec3 out = engine::toEuler(engine::fromEuler(in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], 0.0f);
      // The upper end is excluded, and inputs just below zero are the ones that could wrap and
      // round up to 360 itself.
      EXPECT_LT(out[i], 360.0f);
      EXPECT_TRUE(angleNear(out[i], in[i], 2e-3f))
          << "axis " << i << " of (" << in.x << ", " << in.y << ", " << in.z << ")";
    }
  }
}

TEST(MathRotations, ToEulerAtThePolesFoldsRollIntoYaw) {
  // At a pitch of 90 or -90 the yaw and roll axes fall on one line, so only a combination of the
  // two can be recovered. For (90, 30, 40) that is a yaw of 30 - 40 = -10, read as 350, and for
  // (-90, 30, 40) it is 30 + 40 = 70.
  for (const Vec3 in : {Vec3{90, 30, 40}, Vec3{-90, 30, 40}, Vec3{90, 0, 0}, Vec3{-90, 200, -15}}) {
    const Quat q = engine::fromEuler(in);
    const Vec3 out = engine::toEuler(q);
    EXPECT_TRUE(angleNear(out.x, in.x)) << out.x;
    EXPECT_EQ(out.z, 0.0f);
    // Yaw and roll differ from the input here, so the rebuilt rotation is compared, not the
    // numbers.
    EXPECT_TRUE(sameRotation(engine::fromEuler(out), q));
  }
}

TEST(MathRotations, LookRotation) {
  struct Case {
    Vec3 forward, up;
    Vec3 expectedEuler;
  };
  // Forward need not be unit length, nor up perpendicular to it: an up of (0, 3, 0.5) still gives
  // no turn. An up pointing right makes the object roll, read as 270.
  for (const Case& c : std::vector<Case>{{kForward, kUp, {0, 0, 0}},
                                         {kRight, kUp, {0, 90, 0}},
                                         {-kForward, kUp, {0, 180, 0}},
                                         {Vec3{-3, 0, 0}, kUp, {0, 270, 0}},
                                         {Vec3{0, -1, 1}, kUp, {45, 0, 0}},
                                         {Vec3{0, 1, 1}, kUp, {315, 0, 0}},
                                         {kForward, kRight, {0, 0, 270}},
                                         {kForward, Vec3{0, 3, 0.5f}, {0, 0, 0}}}) {
    const Quat q = engine::lookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_TRUE(vecNear(engine::rotate(q, kForward), engine::normalized(c.forward)));
    // The rotated up stays in the plane of forward and the wanted up, on the up side.
    const Vec3 up = engine::rotate(q, kUp);
    EXPECT_NEAR(engine::dot(up, engine::normalized(c.forward)), 0.0f, 1e-5f);
    // Without this, a result rolled upside down would pass the two plane checks around it.
    EXPECT_GE(engine::dot(up, c.up), 0.0f);
    // The cross product is the normal of the plane through forward and the wanted up, so a zero
    // dot means the rotated up leans to neither side.
    EXPECT_NEAR(engine::dot(up, engine::cross(c.forward, c.up)), 0.0f, 1e-5f);
    const Vec3 e = engine::toEuler(q);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(angleNear(e[i], c.expectedEuler[i])) << "axis " << i;
  }
}

TEST(MathRotations, LookRotationDegenerateInputs) {
  // No direction to look in gives no turn, whatever the up vector says.
  EXPECT_TRUE(sameRotation(engine::lookRotation(Vec3{0, 0, 0}), engine::kIdentity));
  EXPECT_TRUE(sameRotation(engine::lookRotation(Vec3{0, 0, 0}, kRight), engine::kIdentity));
  // With forward along the up line, the cross product that would give the sideways axis vanishes.
  // The roll is then not fixed by the input, so only unit length and the forward direction are
  // checked.
  for (const Vec3 forward : {kUp, -kUp, Vec3{0, 4, 0}}) {
    const Quat q = engine::lookRotation(forward, kUp);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_TRUE(vecNear(engine::rotate(q, kForward), engine::normalized(forward)));
  }
  // A zero up cannot pick a roll; the forward still holds.
  EXPECT_TRUE(vecNear(engine::rotate(engine::lookRotation(kRight, Vec3{0, 0, 0}), kForward), kRight));
}

TEST(MathRotations, FromToRotation) {
  struct Case {
    Vec3 from, to;
  };
  // Opposite directions are the hard rows: their cross product is zero although the turn is 180
  // degrees, so an axis has to be chosen. The pairs of differing length show that only direction
  // counts.
  for (const Case& c : std::vector<Case>{{kForward, kRight},
                                         {kForward, -kForward},
                                         {kUp, -kUp},
                                         {kRight, -kRight},
                                         {Vec3{1, 2, 3}, Vec3{-2, 0.5f, 1}},
                                         {Vec3{1, 2, 3}, Vec3{2, 4, 6}},
                                         {Vec3{0, 0, 2}, Vec3{0, 0, -0.5f}}}) {
    const Quat q = engine::fromToRotation(c.from, c.to);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_TRUE(vecNear(engine::rotate(q, engine::normalized(c.from)), engine::normalized(c.to)));
    // The smallest such turn: its angle is the angle between the directions.
    EXPECT_NEAR(engine::angle(engine::kIdentity, q), engine::angle(c.from, c.to), 1e-3f);
  }
  // Forward to back is a yaw that keeps up.
  EXPECT_TRUE(vecNear(engine::rotate(engine::fromToRotation(kForward, -kForward), kUp), kUp));
  // The angle alone would not tell left from right, so a quarter turn is also compared with a
  // known yaw.
  EXPECT_TRUE(sameRotation(engine::fromToRotation(kForward, kRight), engine::angleAxis(90, kUp)));
  EXPECT_TRUE(sameRotation(engine::fromToRotation(Vec3{0, 0, 0}, kRight), engine::kIdentity));
}

TEST(MathRotations, SlerpRotateTowardsAndAngle) {
  const Quat yaw90 = engine::angleAxis(90, kUp);
  EXPECT_TRUE(sameRotation(engine::slerp(engine::kIdentity, yaw90, 0.5f), engine::angleAxis(45, kUp)));
  // The fraction is clamped, so 2 gives the end rotation and -1 the start.
  EXPECT_TRUE(sameRotation(engine::slerp(engine::kIdentity, yaw90, 2.0f), yaw90));
  EXPECT_TRUE(sameRotation(engine::slerp(engine::kIdentity, yaw90, -1.0f), engine::kIdentity));
  // -q is the same rotation; the short way is still 45 degrees, not 135.
  EXPECT_TRUE(sameRotation(engine::slerp(engine::kIdentity, -yaw90, 0.5f), engine::angleAxis(45, kUp)));
  const Quat pitch60 = engine::angleAxis(60, kRight);
  // Equal ends have no angle between them, and a formula dividing by its sine would produce NaN.
  EXPECT_TRUE(sameRotation(engine::slerp(pitch60, pitch60, 0.3f), pitch60));

  EXPECT_NEAR(engine::angle(engine::kIdentity, yaw90), 90.0f, 1e-4f);
  EXPECT_NEAR(engine::angle(yaw90, -yaw90), 0.0f, 1e-4f);
  // A yaw of 270 is the same as 90 the other way, and the smaller turn is what is reported.
  EXPECT_NEAR(engine::angle(engine::kIdentity, engine::angleAxis(270, kUp)), 90.0f, 1e-3f);
  // For so small a turn the cosine of the half angle rounds to 1 in a float, so an arc cosine
  // would answer 0 and fail this tolerance.
  EXPECT_NEAR(engine::angle(engine::kIdentity, engine::angleAxis(0.01f, kRight)), 0.01f, 1e-5f);
  // The two axes are perpendicular, so the cosine of half the combined angle is the product cos 45
  // * cos 30, about 0.612. Twice its arc cosine is roughly 104.5 degrees.
  EXPECT_NEAR(engine::angle(pitch60, yaw90),
              2.0f * std::acos(kHalfRoot2 * std::cos(30 * engine::kDegToRad)) * engine::kRadToDeg, 1e-3f);

  EXPECT_TRUE(sameRotation(engine::rotateTowards(engine::kIdentity, yaw90, 30), engine::angleAxis(30, kUp)));
  EXPECT_TRUE(sameRotation(engine::rotateTowards(engine::kIdentity, yaw90, 200), yaw90));
  // A negative step turns away from the target, here to a yaw of -30.
  EXPECT_TRUE(
      sameRotation(engine::rotateTowards(engine::kIdentity, yaw90, -30), engine::angleAxis(-30, kUp)));
  // Turning away stops at the opposite rotation.
  EXPECT_NEAR(engine::angle(engine::rotateTowards(engine::kIdentity, yaw90, -500), yaw90), 180.0f, 1e-2f);
  // Already at the target there is no arc to take a fraction of, so the rotation must come back
  // without a division by a zero angle.
  EXPECT_TRUE(sameRotation(engine::rotateTowards(yaw90, yaw90, 5), yaw90));

  EXPECT_TRUE(sameRotation(engine::inverse(yaw90) * yaw90, engine::kIdentity));
  // The yaw takes forward to right, so its inverse must bring right back to forward.
  EXPECT_TRUE(vecNear(engine::rotate(engine::inverse(yaw90), kRight), kForward));
}

// ---------------------------------------------------------------------------------------------
// Noise

TEST(MathNoise, StaysInRangeAndUsesIt) {
  // The bounds start at the opposite ends of the range, so that the first sample replaces both.
  float lo = 1.0f;
  float hi = 0.0f;
  double sum = 0.0;
  int n = 0;
  // The uneven strides do not divide a cell evenly, so roughly 194,000 samples land at many
  // different places inside the cells. Whole-number strides would meet only lattice points, where
  // the value is one half.
  for (float x = -40.0f; x < 40.0f; x += 0.173f) {
    for (float y = -40.0f; y < 40.0f; y += 0.191f) {
      const float v = engine::perlinNoise(x, y);
      ASSERT_GE(v, 0.0f) << x << ", " << y;
      ASSERT_LE(v, 1.0f) << x << ", " << y;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
      ++n;
    }
  }
  // Staying in range is not enough, since a constant 0.5 would do that. These bounds and the
  // average require the noise to spread widely and stay centred.
  EXPECT_LT(lo, 0.15f);
  EXPECT_GT(hi, 0.85f);
  EXPECT_NEAR(sum / n, 0.5, 0.05);
}

TEST(MathNoise, HalfAtLatticePointsAndDeterministic) {
  // At a lattice point the offset to that corner is zero, so its gradient contributes nothing and
  // the middle value is left. The negative and very large coordinates test how the cell is found.
  for (float x : {-300.0f, -1.0f, 0.0f, 3.0f, 255.0f, 1e6f})
    for (float y : {-7.0f, 0.0f, 12.0f}) EXPECT_FLOAT_EQ(engine::perlinNoise(x, y), 0.5f) << x << ", " << y;
  EXPECT_EQ(engine::perlinNoise(1.37f, -4.2f), engine::perlinNoise(1.37f, -4.2f));
  // The lattice repeats every 256 units.
  EXPECT_NEAR(engine::perlinNoise(1.25f, 2.5f), engine::perlinNoise(1.25f + 256.0f, 2.5f - 256.0f), 1e-4f);
  // Not a constant: neighbouring cells differ.
  EXPECT_NE(engine::perlinNoise(0.5f, 0.5f), engine::perlinNoise(1.5f, 0.5f));
  // NaN and infinity lie in no cell, and converting them to an integer index would be undefined
  // behaviour. The middle value is expected instead.
  EXPECT_EQ(engine::perlinNoise(std::nanf(""), 1.0f), 0.5f);
  EXPECT_EQ(engine::perlinNoise(1.0f, engine::kInfinity), 0.5f);
}

TEST(MathNoise, IsContinuous) {
  // Walking lines in small steps, across cell edges and the origin, gives small changes only;
  // the slope of this noise stays well below 4 per unit.
  struct Line {
    engine::Vec2 from, to;
  };
  const float h = 1e-3f;
  for (const Line& line : std::vector<Line>{
           {{-3.0f, 0.37f}, {3.0f, 2.1f}}, {{0.25f, -2.9f}, {-1.3f, 3.2f}}, {{-2.0f, -2.0f}, {2.5f, 2.5f}}}) {
    // The direction is made unit length before scaling, so each step covers h however long the
    // line is and the same bound applies to all three lines.
    const engine::Vec2 step = glm::normalize(line.to - line.from) * h;
    // The first line is about 6.24 units long, which gives some 6,240 steps.
    const int steps = static_cast<int>(glm::length(line.to - line.from) / h);
    engine::Vec2 p = line.from;
    float previous = engine::perlinNoise(p.x, p.y);
    for (int i = 0; i < steps; ++i) {
      p += step;
      const float v = engine::perlinNoise(p.x, p.y);
      // At a slope of 4 per unit, a step of 0.001 may change the value by at most 0.004. A
      // mismatch between neighbouring cells would show up as a larger jump.
      ASSERT_LE(std::abs(v - previous), 4.0f * h) << "at " << p.x << ", " << p.y;
      previous = v;
    }
  }
  // The two points lie on either side of x = 0, where the cell index goes from -1 to 0. Rounding
  // toward zero instead of down would put both in cell 0 and break the join.
  EXPECT_NEAR(engine::perlinNoise(-1e-4f, 0.3f), engine::perlinNoise(1e-4f, 0.3f), 1e-3f);
}

}  // namespace
