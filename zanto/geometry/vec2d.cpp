/*
 * Out-of-line Vec2D members: Euclidean length, distance as the square root of squaredDistance, and
 * stream output as (x, y).
 */
#include "zanto/geometry/vec2d.h"

#include <cmath>
#include <ostream>

namespace zanto {

double Vec2D::length() const {
  return std::sqrt(x * x + y * y);
}

double Vec2D::distance(const Vec2D &other) const {
  return std::sqrt(squaredDistance(other));
}

std::ostream &operator<<(std::ostream &os, const Vec2D &v) {
  return os << '(' << v.x << ", " << v.y << ')';
}

} // namespace zanto
