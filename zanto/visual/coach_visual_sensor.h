#ifndef ZANTO_VISUAL_COACH_VISUAL_SENSOR_H
#define ZANTO_VISUAL_COACH_VISUAL_SENSOR_H

#include "zanto/diagnostics/reporter.h"
#include "zanto/game/sim_time.h"
#include "zanto/visual/seen_ball.h"
#include "zanto/visual/seen_player.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace zanto {

class TeamTokens;
class TextScanner;

/// Reads the coach's global view (see_global) into the latest snapshot: its
/// time, the ball, every player in message order, and the two team names.
class CoachVisualSensor {
public:
  CoachVisualSensor();

  /// Parses a zero-terminated global view; `version` is the client protocol
  /// version, which selects the grammar. Problems are reported, and leave a
  /// partial snapshot (the time is always `current`).
  void parse(const char *message, double version, const SimTime &current);
  /// The same for a view whose name and time were read already: `rest` is
  /// the text after them.
  void parseAfterTime(const char *rest, double version, const SimTime &current);

  /// Where problems are reported; the standard error stream until then.
  void setReporter(const Reporter &reporter) { reporter_ = reporter; }

  const SimTime &time() const { return time_; }
  const std::string &leftTeamName() const { return left_team_name_; }
  const std::string &rightTeamName() const { return right_team_name_; }
  const SeenBall &ball() const { return ball_; }
  const std::vector<SeenPlayer> &players() const { return players_; }

  std::ostream &print(std::ostream &os) const;

private:
  struct Grammar;

  static const Grammar &grammarFor(double version);

  void parseFrom(TextScanner &scanner, double version, const SimTime &current);
  void reportInvalid(int line, int code, const char *text) const;

  bool readBall(TextScanner &scanner, const Grammar &grammar);
  void readPlayers(TextScanner scanner, const Grammar &grammar, TeamTokens &tokens);
  void storeTeamNames(const TeamTokens &tokens, const Grammar &grammar);

  Reporter reporter_;
  SimTime time_;
  std::string left_team_name_;
  std::string right_team_name_;
  SeenBall ball_;
  std::vector<SeenPlayer> players_;
};

} // namespace zanto

#endif
