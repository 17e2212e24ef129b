#ifndef ZANTO_WORLD_VIEW_ANALYSIS_H
#define ZANTO_WORLD_VIEW_ANALYSIS_H

#include "zanto/game/play_mode_state.h"
#include "zanto/game/side.h"
#include "zanto/world/analyzed_view.h"
#include "zanto/world/game_event.h"
#include "zanto/world/seen_step.h"

#include <vector>

namespace zanto {

/// One analysis of the global views. The world model holds an ordered list
/// of them (the library's opponent type analyzer, stamina tracker and
/// formation tracker first, then those a program adds) and feeds each, in
/// that order, the same view. What they find reaches the program's
/// onGameEvent, in order.
class ViewAnalysis {
public:
  using Findings = std::vector<GameEvent>;

  virtual ~ViewAnalysis();

  /// A view of a new time, merged into the model, its play mode mended where
  /// the views contradicted the referee. Adds what it found out in the view
  /// to `findings`, at the view's time.
  virtual void analyze(const AnalyzedView &view, Findings &findings) = 0;

  /// Every view the server sent, before it is merged, a further view of the
  /// same time too: its players made a step. The teams' types are those
  /// known before the view.
  virtual void stepSeen(const SeenStep & /*step*/) {}
  /// The model recorded `type` for player `unum` of `side`; -1 for an
  /// opponent whose substitution the server told but not its type.
  virtual void typeRecorded(Side /*side*/, int /*unum*/, int /*type*/, Side /*our_side*/) {}
  /// The play mode changed from `before` to `after` at `cycle`.
  virtual void playModeChanged(PlayModeKind /*before*/, PlayModeKind /*after*/, long /*cycle*/) {}
};

} // namespace zanto

#endif
