#ifndef ZANTO_GAME_SIDE_H
#define ZANTO_GAME_SIDE_H

namespace zanto {

/// The field side a team plays on; NEUTRAL where no side applies.
enum Side { LEFT = 1, NEUTRAL = 0, RIGHT = -1 };

inline Side oppositeSide(Side side) {
  return side == LEFT ? RIGHT : LEFT;
}

} // namespace zanto

#endif
