/*
 * Vec2 length, direction and polar construction in degrees, with angles folded into (-180, 180].
 */
#include "practice/vec2.h"

#include <cmath>

namespace practice {

namespace {
constexpr double kDegToRad = M_PI / 180.0;
}

double Vec2::length() const {
  return std::hypot(x, y);
}

double Vec2::angleDeg() const {
  // atan2 is skipped for the zero vector, so it gets a fixed direction of 0.
  if (x == 0.0 && y == 0.0) {
    return 0.0;
  }
  return normalizeDegrees(std::atan2(y, x) / kDegToRad);
}

Vec2 Vec2::polar(double radius, double deg) {
  return Vec2(radius * std::cos(deg * kDegToRad), radius * std::sin(deg * kDegToRad));
}

double normalizeDegrees(double deg) {
  // NaN or infinite angles become 0 instead of going through fmod.
  if (!std::isfinite(deg)) {
    return 0.0;
  }
  double result = std::fmod(deg, 360.0);
  if (result > 180.0) {
    result -= 360.0;
  } else if (result <= -180.0) {
    result += 360.0;
  }
  return result;
}

} // namespace practice
