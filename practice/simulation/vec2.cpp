/*
 * Degree-based angle helpers for pitch vectors, with every direction brought into (-180, 180] by
 * normalizeDegrees.
 */
#include "practice/simulation/vec2.h"

#include <cmath>

namespace practice {

namespace {
constexpr double DEG_TO_RAD = M_PI / 180.0;
}

double directionDeg(const Vec2 &v) {
  if (v.x == 0.0 && v.y == 0.0) {
    return 0.0;
  }
  return normalizeDegrees(std::atan2(v.y, v.x) / DEG_TO_RAD);
}

Vec2 polar(double radius, double deg) {
  return Vec2(radius * std::cos(deg * DEG_TO_RAD), radius * std::sin(deg * DEG_TO_RAD));
}

double normalizeDegrees(double deg) {
  if (!std::isfinite(deg)) {
    return 0.0;
  }
  // fmod keeps the sign of deg: -190 gives -190, which becomes 170, while 540 gives 180, which
  // stays.
  double result = std::fmod(deg, 360.0);
  if (result > 180.0) {
    result -= 360.0;
  } else if (result <= -180.0) {
    result += 360.0;
  }
  return result;
}

} // namespace practice
