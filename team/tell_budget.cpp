/*
 * Counts the coach's freeform messages against the server's allowance, which doubles once normal
 * time ends, and holds back a reserve in proportion to the cycles still to play in the current
 * period. fromServerParam derives the period lengths from the server parameters, and spendable
 * combines what is left with that reserve.
 */
#include "team/tell_budget.h"

#include "zanto/rules/server_param.h"
#include "zanto/world/match_periods.h"

#include <algorithm>
#include <cmath>

namespace {

/// What spendable() gives where nothing limits the count.
const int NO_LIMIT_SPENDABLE = 1000000;

} // namespace

// Both lengths are clamped to at least one cycle, so reserve never divides by zero.
TellBudget::TellBudget(int count_max, long normal_end, long extra_length, int sent)
    : count_max_(count_max), normal_end_(std::max(1L, normal_end)),
      extra_length_(std::max(1L, extra_length)), sent_(sent) {}

TellBudget TellBudget::fromServerParam(const zanto::ServerParam &sp, int sent) {
  const zanto::MatchPeriods periods = zanto::MatchPeriods::fromServerParam(sp);
  const long normal_end = periods.normalTimeEnd();
  // The first extra half's length: the cycles left in it from its first cycle, and that one.
  const long extra_half = periods.cyclesLeftInHalf(normal_end + 1) + 1;
  return TellBudget(sp.say_coach_cnt_max(), normal_end,
                    extra_half * std::max(0, sp.nr_extra_halfs()), sent);
}

int TellBudget::allowance(long cycle) const {
  return cycle > normal_end_ ? 2 * count_max_ : count_max_;
}

int TellBudget::left(long cycle, int library_left) const {
  if (count_max_ < 0) {
    return library_left;
  }
  const int own = std::max(0, allowance(cycle) - sent_);
  return library_left < 0 ? own : std::min(own, library_left);
}

int TellBudget::reserve(long cycle) const {
  if (count_max_ < 0) {
    return 0;
  }
  const bool extra = cycle > normal_end_;
  const long length = extra ? extra_length_ : normal_end_;
  const long end = extra ? normal_end_ + extra_length_ : normal_end_;
  // Example: with normal_end 6000 and count_max 128 at cycle 3000, to_play is 3000 and share is
  // 0.5, so the reserve is floor(0.75 * 128 * 0.5) = 48.
  const long to_play = std::max(0L, std::min(length, end - std::max(0L, cycle)));
  const double share = static_cast<double>(to_play) / static_cast<double>(length);
  return static_cast<int>(std::floor(RESERVE_SHARE * count_max_ * share));
}

int TellBudget::spendable(long cycle, int library_left) const {
  const int now_left = left(cycle, library_left);
  // left is negative only when both count_max_ and library_left are negative, so neither count
  // sets a limit and any plan may go.
  if (now_left < 0) {
    return NO_LIMIT_SPENDABLE;
  }
  return std::max(0, now_left - reserve(cycle));
}
