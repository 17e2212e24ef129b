#include "zanto/coach/clock_plausibility.h"

#include <algorithm>

namespace zanto {

bool ClockPlausibility::plausible(long clock_cycle, long cycle, bool is_view, int step_msec) const {
  if (cycle <= clock_cycle || !any_taken_) {
    return true;
  }
  if (is_view && unconfirmed_ > clock_cycle && cycle >= unconfirmed_) {
    return true;
  }
  const long waited_msec = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(arrival() - last_taken_).count());
  const long step = std::max(step_msec, 1);
  const long reach = STEADY_REACH + thinks_ + std::max(waited_msec, 0L) * STEP_MARGIN / step;
  return cycle - clock_cycle <= reach;
}

void ClockPlausibility::taken(long clock_cycle, long cycle) {
  any_taken_ = true;
  last_taken_ = arrival();
  thinks_ = 0;
  // Real messages went on from the clock: a jump refused before them is not
  // waiting for its confirmation any more.
  if (cycle > clock_cycle) {
    unconfirmed_ = -1;
  }
}

std::chrono::steady_clock::time_point ClockPlausibility::arrival() const {
  if (!arrival_read_) {
    arrival_ = wall_clock_();
    arrival_read_ = true;
  }
  return arrival_;
}

} // namespace zanto
