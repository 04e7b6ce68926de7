#include "hover_race/ship/pid_controller.hpp"

#include <gtest/gtest.h>

namespace hover_race {
namespace {

constexpr float kStep = 0.02f;

TEST(PIDController, FirstStepWeighsErrorIntegralAndDerivative) {
  PIDController pid;
  // e = 0.5: 0.5*0.8 + (0.5*0.02)*0.0002 + (0.5/0.02)*0.2 = 0.4 + 0.000002 + 5 -> clamped to 1.
  EXPECT_FLOAT_EQ(pid.Seek(1.5f, 1.0f, kStep), 1.0f);
  EXPECT_FLOAT_EQ(pid.integral, 0.5f * kStep);
  EXPECT_FLOAT_EQ(pid.lastProportional, 0.5f);
  // Same error again: no derivative, only P and I remain.
  EXPECT_NEAR(pid.Seek(1.5f, 1.0f, kStep), 0.4f + 2 * 0.5f * kStep * 0.0002f, 1e-6f);
}

TEST(PIDController, OutputStaysWithinItsLimits) {
  struct Case {
    float seek, current, expected;
  };
  for (const Case& c : {Case{1.5f, 10.0f, -1.0f}, Case{1.5f, -10.0f, 1.0f}}) {
    PIDController pid;
    EXPECT_FLOAT_EQ(pid.Seek(c.seek, c.current, kStep), c.expected);
  }
  PIDController narrow;
  narrow.minimum = -0.25f;
  narrow.maximum = 0.25f;
  narrow.lastProportional = 2.0f;  // as if the ship had been far below last step
  EXPECT_FLOAT_EQ(narrow.Seek(3.0f, 1.0f, kStep), 0.25f);
}

TEST(PIDController, DerivativeOpposesAnErrorThatShrinks) {
  PIDController pid;
  pid.lastProportional = 0.6f;
  // e = 0.5 after 0.6: P 0.4, D (0.5-0.6)/0.02*0.2 = -1, sum -0.6 (integral negligible).
  EXPECT_NEAR(pid.Seek(1.5f, 1.0f, kStep), -0.6f, 1e-4f);
}

TEST(PIDController, IntegralAccumulatesAStandingError) {
  PIDController pid;
  pid.pCoeff = 0;
  pid.dCoeff = 0;
  pid.iCoeff = 1;
  float out = 0;
  for (int i = 0; i < 10; ++i) out = pid.Seek(1.0f, 0.0f, kStep);
  EXPECT_NEAR(out, 10 * kStep, 1e-6f);
}

}  // namespace
}  // namespace hover_race
