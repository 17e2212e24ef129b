#ifndef ZANTO_VISUAL_COACH_VISUAL_SENSOR_H
#define ZANTO_VISUAL_COACH_VISUAL_SENSOR_H

#include "zanto/visual/seen_ball.h"
#include "zanto/visual/seen_player.h"
#include "zanto/game/sim_time.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace zanto {

class TextScanner;

/// Reads the coach's global view (see_global) into the latest snapshot: its
/// time, the ball, every player in message order, and the two team names.
class CoachVisualSensor {
public:
  CoachVisualSensor();

  /// Parses a zero-terminated global view; `version` is the client protocol
  /// version, which selects the grammar. Problems are reported on standard
  /// error and leave a partial snapshot (the time is always `current`).
  void parse(const char *message, double version, const SimTime &current);

  const SimTime &time() const { return time_; }
  const std::string &leftTeamName() const { return left_team_name_; }
  const std::string &rightTeamName() const { return right_team_name_; }
  const SeenBall &ball() const { return ball_; }
  const std::vector<SeenPlayer> &players() const { return players_; }

  std::ostream &print(std::ostream &os) const;

private:
  struct Grammar;
  struct TeamTokens;

  static const Grammar &grammarFor(double version);

  bool readBall(TextScanner &scanner, const Grammar &grammar);
  void readPlayers(TextScanner &scanner, const Grammar &grammar, TeamTokens &tokens);
  void storeTeamNames(const TeamTokens &tokens, const Grammar &grammar);

  SimTime time_;
  std::string left_team_name_;
  std::string right_team_name_;
  SeenBall ball_;
  std::vector<SeenPlayer> players_;
};

} // namespace zanto

#endif
