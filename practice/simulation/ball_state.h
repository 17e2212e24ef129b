#ifndef PRACTICE_SIMULATION_BALL_STATE_H
#define PRACTICE_SIMULATION_BALL_STATE_H

#include "practice/simulation/vec2.h"

namespace practice {

/// The ball on the pitch.
struct BallState {
  Vec2 pos;
  Vec2 vel;
};

} // namespace practice

#endif
