/*
 * Checks AngleDeg's normalizing of a degree value into one turn. It also checks sinMinMax and
 * cosMinMax, which give the smallest and largest sine or cosine over the angle plus or minus an
 * error. Results are compared with local sine and cosine helpers. A bad error range must be
 * reported through a Reporter into a RecordingSink and must yield the whole range [-1, 1].
 */
#include "zanto/geometry/angle_deg.h"

#include "zanto/diagnostics/reporter.h"

#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace zanto {
namespace {

constexpr double PI = 3.14159265358979323846;

// Degree versions of std::sin and std::cos, used as the expected values at interval ends.
double sinDeg(double degree) {
  return std::sin(degree * PI / 180.0);
}
double cosDeg(double degree) {
  return std::cos(degree * PI / 180.0);
}

// Each pair is an input degree and its expected normalized value.
class NormalizeAngleTest : public ::testing::TestWithParam<std::pair<double, double>> {};

TEST_P(NormalizeAngleTest, BringsTheDirectionIntoRange) {
  EXPECT_DOUBLE_EQ(GetParam().second, AngleDeg::normalizeAngle(GetParam().first));
  EXPECT_DOUBLE_EQ(GetParam().second, AngleDeg(GetParam().first).degree());
}

// Results stay within [-180, 180] with both ends reachable: 180 and 540 stay at 180, while -180
// and -540 give -180; 359.5 wraps to -0.5 and 3600.25 to 0.25.
INSTANTIATE_TEST_SUITE_P(
    Table, NormalizeAngleTest,
    ::testing::Values(std::make_pair(190.0, -170.0), std::make_pair(-190.0, 170.0),
                      std::make_pair(180.0, 180.0), std::make_pair(-180.0, -180.0),
                      std::make_pair(725.0, 5.0), std::make_pair(-725.0, -5.0),
                      std::make_pair(540.0, 180.0), std::make_pair(-540.0, -180.0),
                      std::make_pair(360.0, 0.0), std::make_pair(-360.0, 0.0),
                      std::make_pair(359.5, -0.5), std::make_pair(45.0, 45.0),
                      std::make_pair(-200.0, 160.0), std::make_pair(3600.25, 0.25)));

struct BadErrorCase {
  double err;
  const char *text;
};

// One suite for the angle's ranges: bad error ranges run over a table of cases.
class AngleDegTest : public ::testing::TestWithParam<BadErrorCase> {};

TEST_F(AngleDegTest, SineRangeIncludesTheMaximumInsideTheInterval) {
  double min_sin = 0.0;
  double max_sin = 0.0;
  // The interval is [60, 100]; it holds 90, so the maximum is 1, and the minimum comes from the
  // end at 60.
  AngleDeg(80.0).sinMinMax(20.0, min_sin, max_sin);
  EXPECT_DOUBLE_EQ(1.0, max_sin);
  EXPECT_NEAR(sinDeg(60.0), min_sin, 1e-12);
}

TEST_F(AngleDegTest, SineRangeFindsTheMinimumAcrossTheWrap) {
  double min_sin = 0.0;
  double max_sin = 0.0;
  // [-100, -80] holds -90; [250, 290] is the same range seen from the other side.
  AngleDeg(-90.0).sinMinMax(10.0, min_sin, max_sin);
  EXPECT_DOUBLE_EQ(-1.0, min_sin);
  EXPECT_NEAR(sinDeg(-80.0), max_sin, 1e-12);
  AngleDeg(-170.0).sinMinMax(120.0, min_sin, max_sin); // [-290, -50] holds -270 and -90
  EXPECT_DOUBLE_EQ(-1.0, min_sin);
  EXPECT_DOUBLE_EQ(1.0, max_sin);
}

TEST_F(AngleDegTest, SineRangeWithoutExtremesUsesTheEnds) {
  double min_sin = 0.0;
  double max_sin = 0.0;
  // [-30, 30] holds neither 90 nor -90, so both results come from the ends; an error of 0
  // collapses the interval to one point.
  AngleDeg(0.0).sinMinMax(30.0, min_sin, max_sin);
  EXPECT_NEAR(-0.5, min_sin, 1e-12);
  EXPECT_NEAR(0.5, max_sin, 1e-12);
  AngleDeg(90.0).sinMinMax(0.0, min_sin, max_sin);
  EXPECT_DOUBLE_EQ(1.0, min_sin);
  EXPECT_DOUBLE_EQ(1.0, max_sin);
}

TEST_F(AngleDegTest, CosineRangeIncludesTheMinimumAt180) {
  double min_cos = 0.0;
  double max_cos = 0.0;
  // [150, 190] holds 180, so the minimum is -1 and the maximum comes from the end at 150; [-190,
  // -150] and [-10, 30] likewise hold -180 and 0.
  AngleDeg(170.0).cosMinMax(20.0, min_cos, max_cos);
  EXPECT_DOUBLE_EQ(-1.0, min_cos);
  EXPECT_NEAR(cosDeg(150.0), max_cos, 1e-12);
  AngleDeg(-170.0).cosMinMax(20.0, min_cos, max_cos);
  EXPECT_DOUBLE_EQ(-1.0, min_cos);
  AngleDeg(10.0).cosMinMax(20.0, min_cos, max_cos);
  EXPECT_DOUBLE_EQ(1.0, max_cos);
  EXPECT_NEAR(cosDeg(30.0), min_cos, 1e-12);
}

TEST_P(AngleDegTest, BadErrorRangeIsReportedAndGivesTheWholeRange) {
  double min_value = 0.0;
  double max_value = 0.0;
  zanto_test::RecordingSink sink;
  AngleDeg(80.0).sinMinMax(GetParam().err, min_value, max_value, Reporter(sink));
  EXPECT_EQ(-1.0, min_value);
  EXPECT_EQ(1.0, max_value);

  AngleDeg(80.0).cosMinMax(GetParam().err, min_value, max_value, Reporter(sink));
  // Each call adds one Error report, whose text ends with the error value as printed.
  ASSERT_EQ(2u, sink.reports.size());
  for (const Report &report : sink.reports) {
    EXPECT_EQ(Severity::Error, report.severity);
  }
  EXPECT_EQ((std::vector<std::string>{
                std::string("AngleDeg::sinMinMax() invalid error range. ") + GetParam().text,
                std::string("AngleDeg::cosMinMax() invalid error range. ") + GetParam().text}),
            sink.lines());
  EXPECT_EQ(-1.0, min_value);
  EXPECT_EQ(1.0, max_value);
}

// Errors below 0, above 180, and NaN are each refused; the text is how that value appears in the
// report.
INSTANTIATE_TEST_SUITE_P(BadErrorRange, AngleDegTest,
                         ::testing::Values(BadErrorCase{-1.0, "-1"}, BadErrorCase{181.0, "181"},
                                           BadErrorCase{std::numeric_limits<double>::quiet_NaN(),
                                                        "nan"}));

} // namespace
} // namespace zanto
