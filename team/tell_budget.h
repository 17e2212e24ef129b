#ifndef ZANTO_TEAM_TELL_BUDGET_H
#define ZANTO_TEAM_TELL_BUDGET_H

namespace zanto {
class ServerParam;
}

/// How many freeform messages the coach may spend now. The server allows
/// say_coach_cnt_max in normal time and as many again once extra time
/// begins; the budget counts them itself, whatever the library's allowance
/// says, and keeps back a reserve in proportion to the time still to play in
/// the period, so that the second half, the end of the game and the extra
/// time still have messages.
class TellBudget {
public:
  /// count_max: negative for no limit. normal_end: the cycle normal time
  /// ends at; extra_length: the cycles of all extra halves; sent: the
  /// messages sent so far.
  TellBudget(int count_max, long normal_end, long extra_length, int sent = 0);
  static TellBudget fromServerParam(const zanto::ServerParam &sp, int sent);

  /// The share of the count kept back for the rest of the period.
  static constexpr double RESERVE_SHARE = 0.75;

  /// Messages the server still takes at `cycle`: the budget's own count and
  /// the library's (`library_left`, negative without a limit), whichever is
  /// fewer; negative without any limit.
  int left(long cycle, int library_left) const;
  /// Messages beyond the reserve at `cycle`; a large number without a limit.
  int spendable(long cycle, int library_left) const;
  /// The messages the reserve keeps back at `cycle`.
  int reserve(long cycle) const;

private:
  int allowance(long cycle) const;

  int count_max_;
  long normal_end_;
  long extra_length_;
  int sent_;
};

#endif
