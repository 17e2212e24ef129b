#ifndef ZANTO_FORMATION_TEAM_SNAPSHOT_H
#define ZANTO_FORMATION_TEAM_SNAPSHOT_H

#include "zanto/game/uniform_number.h"
#include "zanto/geometry/vec2d.h"

#include <array>

namespace zanto {

/// One view of play as a team's formation analysis takes it, in the
/// server's pitch coordinates: the ball and the team's field players.
struct TeamSnapshot {
  long cycle = 0;
  Vec2D ball = INVALID_VECTOR;
  /// By uniform number less one; INVALID_VECTOR for a player not in the
  /// view, and for the goalie, who keeps no place in the lines.
  std::array<Vec2D, PLAYERS_PER_TEAM> players{};
  /// Their velocities, where the view shows them.
  std::array<Vec2D, PLAYERS_PER_TEAM> velocities{};

  TeamSnapshot() { players.fill(INVALID_VECTOR); }
};

} // namespace zanto

#endif
