/*
 * Keeps the coach's time from the cycles that messages carry. advance ignores older cycles. While
 * the clock stands still, each global view of the same cycle counts the stopped part up. A new
 * cycle resets the stopped part to 0. movesOn answers the same question without changing anything.
 * countStandingStep adopts a later stopped step of the current cycle.
 */
#include "zanto/world/game_clock.h"

#include "zanto/diagnostics/debug_logger.h"

namespace zanto {

void GameClock::advance(long cycle, bool by_see_global, bool stands_still) {
  // A message delayed behind a later one must not move the time back.
  if (cycle < now_.cycle) {
    return;
  }
  if (stands_still) {
    if (cycle == now_.cycle) {
      advanceStopped(cycle, by_see_global);
      return;
    }
    debug_logger.logText(DebugLogger::ALL,
                         "CYCLE %ld-0 -------------------- return from cycle stop", cycle);
    // Leaving a stop should land on the next cycle: from (100,3), cycle 101 passes quietly, while
    // 103 is reported but still taken as (103,0).
    if (cycle != now_.cycle + 1) {
      reporter_.error() << "coach: server cycle stopped mode:"
                        << " previous server time is incorrect?? " << now_ << " -> " << cycle;
      debug_logger.logText(DebugLogger::SYSTEM,
                           "server cycle stopped mode: previous server time is incorrect??"
                           "  (%ld, %ld) -> %ld",
                           now_.cycle, now_.stopped, cycle);
    }
  } else if (cycle != now_.cycle) {
    debug_logger.logText(DebugLogger::ALL,
                         "CYCLE %ld-0  -------------------------------------------------", cycle);
  }
  now_ = SimTime(cycle, 0);
}

bool GameClock::movesOn(long cycle, bool by_see_global, bool stands_still) const {
  if (cycle < now_.cycle) {
    return false;
  }
  // At the current cycle of a standing clock, only a global view makes a new moment, as
  // advanceStopped does.
  if (stands_still && cycle == now_.cycle) {
    return by_see_global;
  }
  return SimTime(cycle, 0) != now_;
}

void GameClock::countStandingStep(const SimTime &step) {
  // Only a later moment of the same cycle is taken: from (50,1), (50,2) is taken, while (50,1) and
  // (51,0) are ignored.
  if (step.cycle != now_.cycle || !(now_ < step)) {
    return;
  }
  debug_logger.logText(DebugLogger::ALL,
                       "CYCLE %ld-%ld -------------------- the clock stood still unannounced",
                       step.cycle, step.stopped);
  now_ = step;
}

void GameClock::advanceStopped(long cycle, bool by_see_global) {
  // Only a new global view makes a new moment while the clock stands still;
  // heard messages of the same cycle belong to the moment already counted.
  if (!by_see_global) {
    return;
  }
  debug_logger.logText(DebugLogger::ALL,
                       "CYCLE %ld-%ld -------------------- stopped time was updated by see_global",
                       cycle, now_.stopped + 1);
  ++now_.stopped;
}

} // namespace zanto
