#ifndef PRACTICE_PARAMETERS_TEAM_STYLE_H
#define PRACTICE_PARAMETERS_TEAM_STYLE_H

#include <optional>
#include <string>

namespace practice {

/// How a simulated team plays.
enum class TeamStyle {
  /// The players keep their places and only the nearest chase the ball
  /// (PlayerPolicy).
  Spread,
  /// Every player turns to the ball and dashes at full power every cycle,
  /// and kicks hard when it can: one crowd that pushes all game.
  Swarm,
  /// The players turn round now and then and run to their places and at the
  /// ball backwards and sideways as much as forwards (dashes with a
  /// direction), always at full power.
  Backward,
};

/// The style of a name on the command line ("spread", "swarm", "backward").
std::optional<TeamStyle> teamStyleNamed(const std::string &name);
const char *teamStyleName(TeamStyle style);

} // namespace practice

#endif
