/*
 * Keeps angles within [-180, 180] and bounds the sine or cosine over an angle plus or minus an
 * error. Each bound first takes the function's values at the two ends of the range. It then widens
 * to -1 or 1 where a turning point of the function lies strictly inside. An error outside [0, 180]
 * is reported and gives the full range.
 */
#include "zanto/geometry/angle_deg.h"

#include "zanto/diagnostics/reporter.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {

bool insideOpen(double lo, double angle, double hi) {
  return lo < angle && angle < hi;
}

// Written so that a NaN error is refused as well.
bool isValidErrorRange(double err) {
  return err >= 0.0 && err <= 180.0;
}

} // namespace

double AngleDeg::normalizeAngle(double degree) {
  if (degree < -360.0 || degree > 360.0) {
    // fmod keeps the sign, so 725 becomes 5 and -540 becomes -180; the two steps below then bring
    // 200 to -160.
    degree = std::fmod(degree, 360.0);
  }
  if (degree < -180.0) {
    degree += 360.0;
  }
  if (degree > 180.0) {
    degree -= 360.0;
  }
  return degree;
}

void AngleDeg::sinMinMax(double err, double &min_sin, double &max_sin) const {
  sinMinMax(err, min_sin, max_sin, Reporter());
}

void AngleDeg::sinMinMax(double err, double &min_sin, double &max_sin,
                         const Reporter &reporter) const {
  if (!isValidErrorRange(err)) {
    reporter.error() << "AngleDeg::sinMinMax() invalid error range. " << err;
    min_sin = -1.0;
    max_sin = 1.0;
    return;
  }
  // The degree is normalised and err at most 180, so both ends lie within
  // [-360, 360] and only these extremes can fall between them.
  const double lo = degree_ - err;
  const double hi = degree_ + err;
  const double at_lo = std::sin(lo * DEG2RAD);
  const double at_hi = std::sin(hi * DEG2RAD);
  min_sin = std::min(at_lo, at_hi);
  max_sin = std::max(at_lo, at_hi);
  // With degree 80 and err 20 the range is 60 to 100. The ends give 0.87 and 0.98, and 90 lies
  // inside, so max_sin becomes 1.
  if (insideOpen(lo, -90.0, hi) || insideOpen(lo, 270.0, hi)) {
    min_sin = -1.0;
  }
  if (insideOpen(lo, 90.0, hi) || insideOpen(lo, -270.0, hi)) {
    max_sin = 1.0;
  }
}

void AngleDeg::cosMinMax(double err, double &min_cos, double &max_cos) const {
  cosMinMax(err, min_cos, max_cos, Reporter());
}

void AngleDeg::cosMinMax(double err, double &min_cos, double &max_cos,
                         const Reporter &reporter) const {
  if (!isValidErrorRange(err)) {
    reporter.error() << "AngleDeg::cosMinMax() invalid error range. " << err;
    min_cos = -1.0;
    max_cos = 1.0;
    return;
  }
  const double lo = degree_ - err;
  const double hi = degree_ + err;
  const double at_lo = std::cos(lo * DEG2RAD);
  const double at_hi = std::cos(hi * DEG2RAD);
  min_cos = std::min(at_lo, at_hi);
  max_cos = std::max(at_lo, at_hi);
  // Cosine is lowest at ±180 and highest at 0. A turning point exactly at an end already gives its
  // value through at_lo or at_hi.
  if (insideOpen(lo, -180.0, hi) || insideOpen(lo, 180.0, hi)) {
    min_cos = -1.0;
  }
  if (insideOpen(lo, 0.0, hi)) {
    max_cos = 1.0;
  }
}

} // namespace zanto
