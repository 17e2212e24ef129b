#ifndef ZANTO_WORLD_SEEN_STEP_H
#define ZANTO_WORLD_SEEN_STEP_H

#include "zanto/game/side.h"
#include "zanto/game/sim_time.h"
#include "zanto/visual/seen_player.h"
#include "zanto/world/team_state.h"

#include <vector>

namespace zanto {

/// One step of the players as a global view shows it, before the world
/// model merges the view. The references hold for one call only.
struct SeenStep {
  SimTime time;
  /// The players as the view lists them.
  const std::vector<SeenPlayer> &players;
  Side our_side;
  const TeamState &left;
  const TeamState &right;
};

} // namespace zanto

#endif
