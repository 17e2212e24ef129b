#ifndef ZANTO_GEOMETRY_VEC2D_H
#define ZANTO_GEOMETRY_VEC2D_H

#include <iosfwd>
#include <limits>

namespace zanto {

/// Marks a missing value; also the start of a minimum search, since every
/// real distance is smaller.
inline constexpr double INVALID_VALUE = std::numeric_limits<double>::max();

/// A point or a velocity in field coordinates.
struct Vec2D {
  double x = 0.0;
  double y = 0.0;

  constexpr Vec2D() = default;
  constexpr Vec2D(double x_, double y_) : x(x_), y(y_) {}

  /// False for a missing position: either coordinate is the invalid value.
  constexpr bool isValid() const { return x != INVALID_VALUE && y != INVALID_VALUE; }

  double length() const;
  double squaredDistance(const Vec2D &other) const {
    const double dx = x - other.x;
    const double dy = y - other.y;
    return dx * dx + dy * dy;
  }
  double distance(const Vec2D &other) const;

  Vec2D &operator+=(const Vec2D &other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  Vec2D &operator-=(const Vec2D &other) {
    x -= other.x;
    y -= other.y;
    return *this;
  }
  Vec2D &operator*=(double scale) {
    x *= scale;
    y *= scale;
    return *this;
  }
};

/// Marks a missing position.
inline constexpr Vec2D INVALID_VECTOR{INVALID_VALUE, INVALID_VALUE};

inline Vec2D operator+(Vec2D lhs, const Vec2D &rhs) {
  return lhs += rhs;
}
inline Vec2D operator-(Vec2D lhs, const Vec2D &rhs) {
  return lhs -= rhs;
}
inline Vec2D operator*(Vec2D v, double scale) {
  return v *= scale;
}
inline Vec2D operator*(double scale, Vec2D v) {
  return v *= scale;
}
inline bool operator==(const Vec2D &lhs, const Vec2D &rhs) {
  return lhs.x == rhs.x && lhs.y == rhs.y;
}
inline bool operator!=(const Vec2D &lhs, const Vec2D &rhs) {
  return !(lhs == rhs);
}

/// "(x, y)" in the stream's current number format.
std::ostream &operator<<(std::ostream &os, const Vec2D &v);

} // namespace zanto

#endif
