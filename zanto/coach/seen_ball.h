#ifndef ZANTO_COACH_SEEN_BALL_H
#define ZANTO_COACH_SEEN_BALL_H

#include "zanto/geometry/vec2d.h"

namespace zanto {

/// The ball as one global view shows it.
struct SeenBall {
  Vec2D pos;
  Vec2D vel;
};

} // namespace zanto

#endif
