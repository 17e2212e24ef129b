#ifndef PRACTICE_VEC2_H
#define PRACTICE_VEC2_H

namespace practice {

/// A point or velocity on the pitch: x along its length, y across it.
struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  Vec2() = default;
  Vec2(double x_, double y_) : x(x_), y(y_) {}

  Vec2 operator+(const Vec2 &o) const { return Vec2(x + o.x, y + o.y); }
  Vec2 operator-(const Vec2 &o) const { return Vec2(x - o.x, y - o.y); }
  Vec2 operator*(double f) const { return Vec2(x * f, y * f); }
  Vec2 &operator+=(const Vec2 &o) {
    x += o.x;
    y += o.y;
    return *this;
  }

  double length() const;
  /// Direction in degrees, (-180, 180].
  double angleDeg() const;
  double distanceTo(const Vec2 &o) const { return (*this - o).length(); }

  static Vec2 polar(double radius, double deg);
};

/// Brings an angle in degrees into (-180, 180].
double normalizeDegrees(double deg);

} // namespace practice

#endif
