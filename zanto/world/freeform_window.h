#ifndef ZANTO_WORLD_FREEFORM_WINDOW_H
#define ZANTO_WORLD_FREEFORM_WINDOW_H

namespace zanto {

/// When the server takes a freeform message of the coach: at most the
/// allowance per game (negative: no limit), and during play on only in the
/// send windows that open each `freeform_wait_period` cycles after play on
/// began, for `freeform_send_period` cycles. The periods and the allowance
/// come from the server's parameters as they are when asked.
class FreeformWindow {
public:
  /// The allowance of the server's parameters as they are now.
  FreeformWindow();

  /// The server's parameters arrived: their allowance counts from now on.
  void resetAllowance();
  /// Before the kick-off at `cycle`: each new pair of normal halves brings a
  /// fresh allowance. True when it did.
  bool renewBeforeKickOff(long cycle);
  void countSent() { ++sent_; }

  /// The referee announced play on at `cycle`.
  void playOnFrom(long cycle);
  /// The views showed play on that began at a cycle from `earliest` to
  /// `latest`, its announcement lost.
  void playOnWithin(long earliest, long latest);

  /// A message may go at `cycle`: the allowance is not spent and, when the
  /// game may be in play on, the window is open for every cycle at which
  /// play on may have begun.
  bool allowsAt(long cycle, bool may_be_play_on) const;
  /// How many messages may still go this game; negative without a limit.
  int remaining() const;

  int allowance() const { return allowance_; }
  int sent() const { return sent_; }
  int playOnStart() const { return play_on_start_; }
  /// The earliest cycle play on may have begun at: playOnStart() unless
  /// the views told of play on after its announcement was lost.
  int playOnEarliestStart() const { return play_on_earliest_start_; }

private:
  bool playOnWindowOpen(long cycle) const;
  static bool openSince(long start, long cycle);

  int allowance_;
  int sent_ = 0;
  int play_on_start_ = 0;
  int play_on_earliest_start_ = 0;
};

} // namespace zanto

#endif
