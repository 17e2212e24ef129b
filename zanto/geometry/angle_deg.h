#ifndef ZANTO_GEOMETRY_ANGLE_DEG_H
#define ZANTO_GEOMETRY_ANGLE_DEG_H

namespace zanto {

class Reporter;

/// A direction in degrees, kept within [-180, 180].
class AngleDeg {
public:
  /// Degrees to radians, the factor every trigonometric use applies.
  static constexpr double DEG2RAD = 0.017453292519943295;

  AngleDeg() = default;
  explicit AngleDeg(double degree) : degree_(normalizeAngle(degree)) {}

  double degree() const { return degree_; }

  /// Brings `degree` into [-180, 180]; both ends are kept as they are.
  static double normalizeAngle(double degree);

  /// The smallest and largest sine over [degree - err, degree + err]; an
  /// error outside [0, 180] is reported and gives the whole range [-1, 1].
  void sinMinMax(double err, double &min_sin, double &max_sin) const;
  /// The same for the cosine.
  void cosMinMax(double err, double &min_cos, double &max_cos) const;
  // The same, reporting to `reporter`: an angle is a plain value and holds none.
  void sinMinMax(double err, double &min_sin, double &max_sin, const Reporter &reporter) const;
  void cosMinMax(double err, double &min_cos, double &max_cos, const Reporter &reporter) const;

private:
  double degree_ = 0.0;
};

} // namespace zanto

#endif
