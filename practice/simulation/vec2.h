#ifndef PRACTICE_SIMULATION_VEC2_H
#define PRACTICE_SIMULATION_VEC2_H

#include "zanto/geometry/vec2d.h"

namespace practice {

/// A point or velocity on the pitch: x along its length, y across it.
using Vec2 = zanto::Vec2D;

/// Direction of v in degrees, (-180, 180]; 0 for the zero vector.
double directionDeg(const Vec2 &v);

/// The vector of the given length pointing along deg.
Vec2 polar(double radius, double deg);

/// Brings an angle in degrees into (-180, 180], the range the server prints.
double normalizeDegrees(double deg);

} // namespace practice

#endif
