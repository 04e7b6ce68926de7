/*
 * Checks the exact text that ConvertTimeToString gives for a float number of seconds. A table of
 * inputs and expected strings feeds one parameterised test, and a separate test covers NaN and
 * infinity, which have no row in the table.
 */
#include "hover_race/race_order/race_time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hover_race {
namespace {

struct TimeCase {
  float seconds;
  const char* text;
};

class RaceTimeFormat : public testing::TestWithParam<TimeCase> {};

TEST_P(RaceTimeFormat, ReadsAsTheRaceShowsIt) {
  EXPECT_EQ(ConvertTimeToString(GetParam().seconds), GetParam().text);
}

// Minutes are cut towards zero and the remainder is printed to three decimals: -75.25 gives -1 and
// -15.25, and 1.0004 reads 01.000. From 100 minutes on, the first field grows to three digits.
INSTANTIATE_TEST_SUITE_P(Table, RaceTimeFormat,
                         testing::Values(TimeCase{83.5f, "01:23.500"}, TimeCase{150.25f, "02:30.250"},
                                         // the seconds round up to 60 while the minutes are cut
                                         TimeCase{59.9996f, "00:60.000"},
                                         // a negative remainder keeps its sign after the colon
                                         TimeCase{-0.5f, "00:-00.500"}, TimeCase{0.0f, "00:00.000"},
                                         TimeCase{60.0f, "01:00.000"}, TimeCase{599.999f, "09:59.999"},
                                         TimeCase{6000.0f, "100:00.000"}, TimeCase{-75.25f, "-01:-15.250"},
                                         TimeCase{1.0004f, "00:01.000"}));

TEST(RaceTimeFormat, NonFiniteSecondsReadAsZero) {
  EXPECT_EQ(ConvertTimeToString(std::numeric_limits<float>::quiet_NaN()), "00:00.000");
  EXPECT_EQ(ConvertTimeToString(std::numeric_limits<float>::infinity()), "00:00.000");
}

}  // namespace
}  // namespace hover_race
