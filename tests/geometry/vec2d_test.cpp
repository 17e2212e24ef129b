/*
 * Checks Vec2D's invalid marker, its validity test, arithmetic, distances and stream output.
 */
#include "zanto/geometry/vec2d.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zanto {
namespace {

TEST(Vec2DTest, InvalidValueIsTheLargestFiniteDouble) {
  // The hexadecimal literal is the largest finite double, which INVALID_VALUE and both coordinates
  // of INVALID_VECTOR must equal.
  EXPECT_EQ(0x1.fffffffffffffp+1023, INVALID_VALUE);
  EXPECT_EQ(INVALID_VALUE, INVALID_VECTOR.x);
  EXPECT_EQ(INVALID_VALUE, INVALID_VECTOR.y);
}

TEST(Vec2DTest, ValidityFailsWhenEitherCoordinateIsInvalid) {
  EXPECT_FALSE(INVALID_VECTOR.isValid());
  EXPECT_FALSE(Vec2D(INVALID_VALUE, 0.0).isValid());
  EXPECT_FALSE(Vec2D(0.0, INVALID_VALUE).isValid());
  // Only the marker value makes a vector invalid; the default (0, 0) is valid.
  EXPECT_TRUE(Vec2D().isValid());
  EXPECT_TRUE(Vec2D(52.5, -34.0).isValid());
}

TEST(Vec2DTest, ArithmeticAndDistances) {
  const Vec2D a(1.0, 2.0);
  const Vec2D b(4.0, -2.0);
  EXPECT_EQ(Vec2D(5.0, 0.0), a + b);
  EXPECT_EQ(Vec2D(-3.0, 4.0), a - b);
  EXPECT_EQ(Vec2D(2.0, 4.0), a * 2.0);
  EXPECT_EQ(Vec2D(-0.5, -1.0), -0.5 * a);
  // a - b is (-3, 4), a 3-4-5 triangle, so the length is 5 and the squared distance 25.
  EXPECT_DOUBLE_EQ(5.0, (a - b).length());
  EXPECT_DOUBLE_EQ(25.0, a.squaredDistance(b));
  EXPECT_DOUBLE_EQ(5.0, b.distance(a));
  EXPECT_EQ(Vec2D(0.0, 0.0), Vec2D());
}

TEST(Vec2DTest, PrintsBothCoordinatesInParentheses) {
  std::ostringstream out;
  out << Vec2D(-50.0, 0.25);
  EXPECT_EQ("(-50, 0.25)", out.str());
}

} // namespace
} // namespace zanto
