#include "zanto/coach/internal/coach_agent_impl.h"

#include "zanto/diagnostics/debug_logger.h"

#include <iostream>

namespace zanto {

CoachAgentImpl::CoachAgentImpl()
    : think_received_(false),
      // The game starts before kick-off, where the server clock stands still.
      server_cycle_stopped_(true), last_decision_time_(-1, 0), current_time_(0, 0),
      tile_time_(-1, 0), tile_count_(0) {}

void CoachAgentImpl::advanceTime(long cycle, bool by_see_global) {
  if (server_cycle_stopped_) {
    if (cycle == current_time_.cycle) {
      advanceStoppedTime(cycle, by_see_global);
      return;
    }
    debug_logger.logText(DebugLogger::ALL,
                         "CYCLE %ld-0 -------------------- return from cycle stop", cycle);
    if (cycle != current_time_.cycle + 1) {
      std::cerr << "coach: server cycle stopped mode:"
                << " previous server time is incorrect?? " << current_time_ << " -> " << cycle
                << std::endl;
      debug_logger.logText(DebugLogger::SYSTEM,
                           "server cycle stopped mode: previous server time is incorrect??"
                           "  (%ld, %ld) -> %ld",
                           current_time_.cycle, current_time_.stopped, cycle);
    }
  } else if (cycle != current_time_.cycle) {
    debug_logger.logText(DebugLogger::ALL,
                         "CYCLE %ld-0  -------------------------------------------------", cycle);
  }
  current_time_ = SimTime(cycle, 0);
}

void CoachAgentImpl::advanceStoppedTime(long cycle, bool by_see_global) {
  // Only a new global view makes a new moment while the clock stands still;
  // heard messages of the same cycle belong to the moment already counted.
  if (!by_see_global) {
    return;
  }
  debug_logger.logText(DebugLogger::ALL,
                       "CYCLE %ld-%ld -------------------- stopped time was updated by see_global",
                       cycle, current_time_.stopped + 1);
  ++current_time_.stopped;
}

void CoachAgentImpl::refreshStoppedState() {
  server_cycle_stopped_ = play_mode_.isCycleStoppedMode();
}

int CoachAgentImpl::countTileSend() {
  if (tile_time_ != current_time_) {
    tile_count_ = 0;
  }
  tile_time_ = current_time_;
  return ++tile_count_;
}

} // namespace zanto
