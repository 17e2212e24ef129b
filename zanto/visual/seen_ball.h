#ifndef ZANTO_VISUAL_SEEN_BALL_H
#define ZANTO_VISUAL_SEEN_BALL_H

#include "zanto/geometry/vec2d.h"

namespace zanto {

/// The ball as one global view shows it.
struct SeenBall {
  Vec2D pos;
  Vec2D vel;
};

} // namespace zanto

#endif
