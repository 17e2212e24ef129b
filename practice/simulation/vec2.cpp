#include "practice/simulation/vec2.h"

#include <cmath>

namespace practice {

namespace {
constexpr double kDegToRad = M_PI / 180.0;
}

double directionDeg(const Vec2 &v) {
  if (v.x == 0.0 && v.y == 0.0) {
    return 0.0;
  }
  return normalizeDegrees(std::atan2(v.y, v.x) / kDegToRad);
}

Vec2 polar(double radius, double deg) {
  return Vec2(radius * std::cos(deg * kDegToRad), radius * std::sin(deg * kDegToRad));
}

double normalizeDegrees(double deg) {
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
