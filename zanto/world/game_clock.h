#ifndef ZANTO_WORLD_GAME_CLOCK_H
#define ZANTO_WORLD_GAME_CLOCK_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/game/sim_time.h"

namespace zanto {

/// The coach's running time, moved on by every message that carries a cycle.
/// While the server's clock stands still, each global view of the same cycle
/// counts up the stopped part, so that every view becomes a new moment to
/// decide for.
class GameClock {
public:
  /// The time of the last message; (0, 0) before any.
  const SimTime &now() const { return now_; }

  /// Moves to a message of `cycle`. `stands_still` says whether the server's
  /// clock stands still in the current play mode. A message of an earlier
  /// cycle, held back on the way behind a later one, leaves the time as it is.
  void advance(long cycle, bool by_see_global, bool stands_still);
  /// Whether advance with the same arguments would make a new time.
  bool movesOn(long cycle, bool by_see_global, bool stands_still) const;
  /// The view just read turned out to be a further step of a standing
  /// clock, which the play mode did not foresee: the clock takes the time
  /// the view was given, if it is a later moment of the current cycle.
  void countStandingStep(const SimTime &step);

  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

private:
  void advanceStopped(long cycle, bool by_see_global);

  // The game starts before kick-off, at cycle 0.
  SimTime now_{0, 0};
  Reporter reporter_;
};

} // namespace zanto

#endif
