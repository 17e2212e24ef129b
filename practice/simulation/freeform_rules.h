#ifndef PRACTICE_SIMULATION_FREEFORM_RULES_H
#define PRACTICE_SIMULATION_FREEFORM_RULES_H

#include <string>

namespace practice {

/// The limits on a coach's freeform messages, from the server parameters.
struct FreeformLimits {
  int msg_size = 128;     // say_coach_msg_size
  int count_max = 128;    // say_coach_cnt_max; negative: no limit
  long wait_period = 600; // freeform_wait_period
  long send_period = 20;  // freeform_send_period
  /// The cycle normal time ends at: extra time brings count_max more
  /// messages. Negative: no extra time.
  long normal_end = -1;
};

/// Judges a coach's freeform message as a real server does: a text of 1 to
/// say_coach_msg_size characters of the team-message alphabet, at most
/// say_coach_cnt_max messages (as many again once extra time begins), and
/// during play on only in the windows that open freeform_send_period cycles
/// long every freeform_wait_period cycles.
class FreeformRules {
public:
  enum class Verdict { Accepted, CouldNotParse, WhilePlayOn, TooMany };

  explicit FreeformRules(const FreeformLimits &limits) : limits_(limits) {}

  /// The text of '(say (freeform "TEXT"))'; false for any other shape.
  static bool extractText(const std::string &command, std::string &text);

  /// sent: how many freeform messages this coach had accepted before.
  Verdict judge(const std::string &text, bool play_on, long cycle, long play_on_start,
                int sent) const;
  /// Whether a freeform message may be said during play on at this cycle.
  bool windowOpen(long cycle, long play_on_start) const;

  /// The server's answer to the verdict.
  static std::string reply(Verdict verdict);

private:
  FreeformLimits limits_;
};

} // namespace practice

#endif
