#ifndef PRACTICE_SIMULATION_PLAYER_STATE_H
#define PRACTICE_SIMULATION_PLAYER_STATE_H

#include "practice/simulation/vec2.h"
#include "zanto/game/side.h"

namespace practice {

/// One player on the pitch.
struct PlayerState {
  zanto::Side side = zanto::LEFT;
  int unum = 1;
  int type = 0;
  Vec2 pos;
  Vec2 vel;
  double body = 0.0; // degrees
  double stamina = 0.0;
  double effort = 1.0;
  double recovery = 1.0;
  /// Stamina the player can still recover in this half.
  double capacity = 0.0;

  bool goalie() const { return unum == 1; }
};

} // namespace practice

#endif
