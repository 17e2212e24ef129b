#ifndef ZANTO_COACH_INIT_REFUSAL_H
#define ZANTO_COACH_INIT_REFUSAL_H

#include <string>

namespace zanto {

/// The server's refusals of a coach's init, and what each means to the
/// person who started the coach.
class InitRefusal {
public:
  enum class Kind {
    None,
    NoSuchTeam,
    IllegalClientVersion,
    NoPlaceLeft,
    IllegalTeamName,
    /// The server has an online coach for this side already.
    CoachAlreadyConnected
  };

  /// The refusal an error message carries; None for any other text.
  static Kind read(const char *text);

  /// One plain sentence: what the refusal means and what to do about it.
  /// `retrying` says whether the coach sends its init again by itself.
  static std::string explain(Kind kind, const std::string &team_name, double version,
                             bool retrying);

  /// Whether the coach stops at once: waiting can bring nothing but the same
  /// refusal, and the person who started it is better told now.
  static bool endsTheRun(Kind kind) { return kind == Kind::CoachAlreadyConnected; }
};

} // namespace zanto

#endif
