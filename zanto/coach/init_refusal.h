#ifndef ZANTO_COACH_INIT_REFUSAL_H
#define ZANTO_COACH_INIT_REFUSAL_H

#include <string>

namespace zanto {

/// The server's refusals of a coach's init, and what each means to the
/// person who started the coach.
class InitRefusal {
public:
  enum class Kind { None, NoSuchTeam, IllegalClientVersion, NoPlaceLeft, IllegalTeamName };

  /// The refusal an error message carries; None for any other text.
  static Kind read(const char *text);

  /// One plain sentence: what the refusal means and what to do about it.
  /// `retrying` says whether the coach sends its init again by itself.
  static std::string explain(Kind kind, const std::string &team_name, double version,
                             bool retrying);
};

} // namespace zanto

#endif
