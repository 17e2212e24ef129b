/*
 * Turns the server's half times, given in seconds, into cycles and places a cycle within the
 * halves. fromServerParam clamps the seconds and divides them by the simulator step. The
 * constructor then clamps each count, so a half lasts at least one cycle and no more than
 * MAX_CYCLES, and the number of halves lies from 0 to 100. halfOf, cyclesLeftInHalf and
 * isHalfStart count normal halves first, then extra halves after normalTimeEnd.
 */
#include "zanto/world/match_periods.h"

#include "zanto/rules/server_param.h"

#include <algorithm>

namespace zanto {

namespace {

// Far beyond any game; keeps the products below within long.
const long MAX_CYCLES = 1000000000L;

long cyclesOf(long seconds, long step_msec) {
  // A step that is not positive falls back to 100 ms; 300 s at 100 ms gives 3000 cycles, and any
  // result of at least one cycle keeps the divisions below away from zero.
  const long step = step_msec > 0 ? step_msec : 100;
  return std::min(MAX_CYCLES, std::max(1L, seconds * 1000L / step));
}

} // namespace

MatchPeriods::MatchPeriods(long half_cycles, int normal_halves, long extra_half_cycles)
    : half_cycles_(std::min(MAX_CYCLES, std::max(1L, half_cycles))),
      normal_halves_(std::min(100, std::max(0, normal_halves))),
      extra_half_cycles_(std::min(MAX_CYCLES, std::max(1L, extra_half_cycles))) {}

MatchPeriods MatchPeriods::fromServerParam(const ServerParam &sp) {
  const long half_seconds = std::max(0L, std::min(MAX_CYCLES, static_cast<long>(sp.half_time())));
  const long extra_seconds =
      std::max(0L, std::min(MAX_CYCLES, static_cast<long>(sp.extra_half_time())));
  return MatchPeriods(cyclesOf(half_seconds, sp.simulator_step()), sp.nr_normal_halfs(),
                      cyclesOf(extra_seconds, sp.simulator_step()));
}

int MatchPeriods::halfOf(long cycle) const {
  if (cycle <= 0) {
    return 1;
  }
  if (cycle <= normalTimeEnd()) {
    // With 3000-cycle halves, cycle 3000 gives 2999/3000+1 = 1 and cycle 3001 gives half 2.
    return static_cast<int>((cycle - 1) / half_cycles_) + 1;
  }
  const long extra = (cycle - normalTimeEnd() - 1) / extra_half_cycles_;
  // After two 3000-cycle halves and 1000-cycle extra halves, cycle 6001 gives half 3 and cycle
  // 7001 gives half 4.
  return normal_halves_ + 1 + static_cast<int>(std::min(extra, 1000000L));
}

long MatchPeriods::cyclesLeftInHalf(long cycle) const {
  const int half = halfOf(cycle);
  // For cycle 3500 in half 2, the end is 2*3000 = 6000, which leaves 2500 cycles.
  const long end = half <= normal_halves_
                       ? half * half_cycles_
                       : normalTimeEnd() + (half - normal_halves_) * extra_half_cycles_;
  return std::max(0L, end - std::max(0L, cycle));
}

bool MatchPeriods::isHalfStart(long cycle) const {
  if (cycle < 0) {
    return false;
  }
  if (cycle <= normalTimeEnd()) {
    // Cycle 0 counts as a start, and so does the last normal cycle, such as 6000, where extra time
    // kicks off.
    return cycle % half_cycles_ == 0;
  }
  return (cycle - normalTimeEnd()) % extra_half_cycles_ == 0;
}

} // namespace zanto
