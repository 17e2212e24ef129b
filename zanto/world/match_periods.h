#ifndef ZANTO_WORLD_MATCH_PERIODS_H
#define ZANTO_WORLD_MATCH_PERIODS_H

namespace zanto {

class ServerParam;

/// The halves of a match in cycles, as the server counts them: half_time
/// and extra_half_time are seconds of simulated time, one cycle per
/// simulator_step milliseconds.
class MatchPeriods {
public:
  MatchPeriods(long half_cycles, int normal_halves, long extra_half_cycles);
  static MatchPeriods fromServerParam(const ServerParam &sp);

  long halfCycles() const { return half_cycles_; }
  int normalHalves() const { return normal_halves_; }
  /// The cycle at which normal time ends.
  long normalTimeEnd() const { return half_cycles_ * normal_halves_; }

  /// The 1-based half that `cycle` belongs to; the halves of extra time
  /// follow the normal ones. A cycle at the end of a half belongs to it.
  int halfOf(long cycle) const;
  /// Cycles from `cycle` to the end of its half.
  long cyclesLeftInHalf(long cycle) const;
  /// Whether a kick-off at `cycle` starts a half of normal time.
  bool isNormalTime(long cycle) const { return cycle < normalTimeEnd(); }
  /// Whether `cycle` is the first of a half (where its kick-off belongs).
  bool isHalfStart(long cycle) const;

private:
  long half_cycles_;
  int normal_halves_;
  long extra_half_cycles_;
};

} // namespace zanto

#endif
