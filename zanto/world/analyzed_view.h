#ifndef ZANTO_WORLD_ANALYZED_VIEW_H
#define ZANTO_WORLD_ANALYZED_VIEW_H

#include "zanto/game/play_mode_state.h"
#include "zanto/game/side.h"
#include "zanto/game/sim_time.h"
#include "zanto/visual/seen_ball.h"
#include "zanto/visual/seen_player.h"

#include <vector>

namespace zanto {

/// One merged global view as every analysis judges it, its play mode mended
/// where the views contradicted the referee. The world model hands it in after
/// each view of a new time; the references hold for that call only.
struct AnalyzedView {
  using PlayerRefs = std::vector<const SeenPlayer *>;

  SimTime time;
  Side our_side;
  const PlayModeState &play_mode;
  const SeenBall &ball;
  /// Our players and theirs, in the order of the view.
  const PlayerRefs &ours;
  const PlayerRefs &theirs;
};

} // namespace zanto

#endif
