#ifndef PRACTICE_RECORDING_GAME_LOG_FORMAT_H
#define PRACTICE_RECORDING_GAME_LOG_FORMAT_H

#include "practice/simulation/team_names.h"
#include "practice/simulation/world.h"

#include <array>
#include <string>

namespace practice {

/// What one player did up to now, as the log players show it: per player the
/// counts of kick, dash, turn, catch, move, turn_neck, change_view, say,
/// tackle, pointto, attentionto and change_focus commands, and the state
/// flags of the current step.
struct LoggedPlayer {
  static constexpr int COUNT_KINDS = 12;
  enum Count { Kick = 0, Dash = 1, Turn = 2, Say = 7 };
  /// State flags of the monitor protocol.
  enum Flag : unsigned { Stand = 0x1, Kicked = 0x2, KickFault = 0x4, Goalie = 0x8 };

  std::array<long, COUNT_KINDS> counts{};
  unsigned flags = Stand;
};

/// The lines of the simulator's text game log (format ULG6), which the
/// field's monitors and log players read: the version line, the parameter
/// and player type lines, and per step the play mode, team and show lines.
class GameLogFormat {
public:
  static constexpr const char *VERSION_LINE = "ULG6";

  /// The log's play mode name for a referee text: goal texts lose their
  /// score ("goal_l_2" is the play mode "goal_l"); the others are the names.
  static std::string playMode(const std::string &referee_text);

  /// "(playmode T MODE)".
  static std::string playModeLine(long cycle, const std::string &mode);
  /// "(team T LEFT RIGHT SCORE_L SCORE_R)".
  static std::string teamLine(long cycle, const TeamNames &names, int score_left, int score_right);
  /// "(show T ((b) x y vx vy) ((l 1) TYPE STATE x y vx vy body neck (v h 90) (fp 0 0)
  /// (s stamina effort recovery capacity) (c counts...)) ...)": the ball, then
  /// left 1 to 11 and right 1 to 11; players holds one entry per player in
  /// that order.
  static std::string showLine(long cycle, const World &world,
                              const std::array<LoggedPlayer, World::PLAYER_COUNT> &players);

  /// A coordinate or speed with the log's four decimals, an angle with three.
  static std::string position(double value);
  static std::string angle(double value);
};

} // namespace practice

#endif
