#ifndef ZANTO_COACH_CLOCK_PLAUSIBILITY_H
#define ZANTO_COACH_CLOCK_PLAUSIBILITY_H

#include <chrono>
#include <functional>
#include <utility>

namespace zanto {

/// Judges whether the cycle a message carries is one the server's clock can
/// have reached. A datagram that claims the server's address is easily
/// forged, and one far-future cycle taken at its word would make every real
/// message after it look old. So a message may run ahead of the coach's
/// clock only as far as the time since the last message it took allows, at
/// a generous multiple of the server's step, and by one more cycle for each
/// "(think)" since (synchronous mode steps faster than real time, but never
/// faster than its thinks). A further jump is taken once a later view
/// confirms it, at or beyond the cycle of the jump refused last: a long loss
/// on the link costs one view, never the real clock.
class ClockPlausibility {
public:
  using WallClock = std::function<std::chrono::steady_clock::time_point()>;

  /// Cycles a message may run ahead with no time passed: the next cycle, and
  /// one more for a view lost on the way.
  static constexpr long STEADY_REACH = 2;
  /// How many times faster than its step the server's clock may seem to run.
  static constexpr long STEP_MARGIN = 2;

  ClockPlausibility() : wall_clock_([] { return std::chrono::steady_clock::now(); }) {}
  explicit ClockPlausibility(WallClock wall_clock) : wall_clock_(std::move(wall_clock)) {}

  /// Where the time comes from from now on, for a test or a replay.
  void setWallClock(WallClock wall_clock) { wall_clock_ = std::move(wall_clock); }

  /// A message arrived now: it is judged at this moment. The clock is read
  /// only once a judgement needs it.
  void messageArrived() { arrival_read_ = false; }
  /// A "(think)" arrived: the server may step once more.
  void thinkArrived() { ++thinks_; }

  /// Whether a message of `cycle` may be taken while the coach's clock is at
  /// `clock_cycle`, with a server step of `step_msec`. Messages of the
  /// clock's cycle or earlier always may; so may the first message of all,
  /// since a coach may join a game at any time.
  bool plausible(long clock_cycle, long cycle, bool is_view, int step_msec) const;
  /// The message of `cycle` was taken while the clock was at `clock_cycle`.
  void taken(long clock_cycle, long cycle);
  /// The message of `cycle` was not plausible and is treated as not arrived.
  void refused(long cycle) { unconfirmed_ = cycle; }

private:
  std::chrono::steady_clock::time_point arrival() const;

  WallClock wall_clock_;
  mutable std::chrono::steady_clock::time_point arrival_{};
  mutable bool arrival_read_ = false;
  std::chrono::steady_clock::time_point last_taken_{};
  bool any_taken_ = false;
  long thinks_ = 0;
  /// The cycle of the last jump refused, -1 while none waits.
  long unconfirmed_ = -1;
};

} // namespace zanto

#endif
