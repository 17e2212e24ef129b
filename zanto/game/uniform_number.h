#ifndef ZANTO_GAME_UNIFORM_NUMBER_H
#define ZANTO_GAME_UNIFORM_NUMBER_H

#include "zanto/game/side.h"

namespace zanto {

/// The players of one team: uniform numbers 1 to PLAYERS_PER_TEAM.
constexpr int PLAYERS_PER_TEAM = 11;

/// Whether `unum` is a uniform number of a team.
constexpr bool isUnum(int unum) {
  return 1 <= unum && unum <= PLAYERS_PER_TEAM;
}

/// Whether side and number name one player on the field.
constexpr bool isPlayer(Side side, int unum) {
  return (side == LEFT || side == RIGHT) && isUnum(unum);
}

} // namespace zanto

#endif
